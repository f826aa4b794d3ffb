// Random menus travel through the clipboard unchanged at every depth, colours aside.

#include "menu/MenuClipboard.h"
#include "support/MenuCompare.h"
#include "support/RandomWidget.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace
{
QApplication& App()
{
    static int argc = 1;
    static char name[] = "reliability_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* pApp = new QApplication(argc, argv); // lives until exit, past Qt's own teardown
    return *pApp;
}

TEST(ClipboardRoundTrip, RandomMenusPasteEqualAtEveryDepth)
{
    App();
    std::mt19937 rng(31337);
    int nTried = 0;
    for (int i = 0; i < 60; ++i)
    {
        CQuorvexExtension source;
        testsupport::Randomize(source, rng);
        if (source.m_Items.IsEmpty())
            continue; // an empty menu pastes nothing, which the clipboard tests cover
        ++nTried;
        ASSERT_EQ(CopyMenuItemsToClipboard(source.m_Items), 1);
        CQuorvexExtension target;
        ASSERT_TRUE(PasteMenuItemsFromClipboard(target.m_Items)) << "menu " << i;
        testsupport::ExpectSameWithoutColour(source.m_Items, target.m_Items, "menu " + std::to_string(i));
    }
    EXPECT_GT(nTried, 40);
}
} // namespace
