// The link table after the properties sheet changed the menu's shape: the index built before the
// sheet opened must not outlive it.

#include "SheetDriver.h"

namespace
{
CString LinkOf(const CMenuItem& item)
{
    return L"./" + item.m_strText + L".html";
}

TEST(LinkIndexSheet, LinksFollowTheMenuTheSheetLeaves)
{
    UiTestApp();
    ClearUserSettings();
    CQuorvexExtension ext;
    for (int i = 0; i < ext.GetURLCount(); ++i) // builds the index over the sample menu
        ext.SetURL(i, L"");
    for (CMenuItem& item : ext.m_Items)
    {
        item.m_strURL = LinkOf(item);
        for (CMenuItem& sub : item.m_SubItems)
            sub.m_strURL = LinkOf(sub);
    }

    RunSheet(
        ext,
        [](QWidget* pSheet) {
            SelectNode(pSheet, "ABOUT");
            Click(ShowPage(pSheet, 0), 1243); // ">>": ABOUT becomes WORK's last sub-item
        },
        true);
    ASSERT_EQ(DumpItems(ext.m_Items), "HOME,BLOG(Design,HTML,CSS,JavaScript),WORK(Web Design,Typography,"
                                      "Applications,ABOUT)");

    const char* const kLinkOrder[] = {"HOME", "BLOG",       "Design",     "HTML",         "CSS",  "JavaScript",
                                      "WORK", "Web Design", "Typography", "Applications", "ABOUT"};
    ASSERT_EQ(ext.GetURL(10), L"./ABOUT.html"); // read before the host counts again
    ASSERT_EQ(ext.GetURLCount(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(ext.GetURL(i), L"./" + text::FromUtf8(kLinkOrder[i]) + L".html") << i;
    ext.SetURL(10, L"./about-us.html");
    EXPECT_EQ(ext.m_Items[2].m_SubItems[3].m_strURL, L"./about-us.html");
}
} // namespace
