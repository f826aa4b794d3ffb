// The editor with its live page, where the web engine can start: an item clicked in the page is
// selected in the outline, and a keystroke in the inspector reaches the page, for the sample and for
// a widget of 40,000 items (how long each takes is recorded with the test's results).

#include "DesignerFixture.h"
#include "design/DesignWindow.h"
#include "design/Inspector.h"
#include "design/Outline.h"
#include "design/OutlineView.h"
#include "design/PageRepublisher.h"
#include "design/PageView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>

namespace
{
using namespace designtest;

class EditorLivePage : public CDesignerFixture
{
protected:
    // The window on the file, with the page open at 1280 px; false when the engine cannot start.
    bool Open(const QString& strFile)
    {
        CDesignSetup setup = Setup();
        setup.engineFolders = {QFileInfo(QStringLiteral(TIERVANE_HOST_PATH)).path()};
        m_pWindow = std::make_unique<CDesignWindow>(*m_pCtx, setup);
        if (!m_pWindow->Page().IsLive())
            return false;
        m_pWindow->resize(1440, 900);
        m_pWindow->OpenFile(strFile, true);
        m_pWindow->show();
        m_pWindow->SetMenuOpen(true);
        return true;
    }

    // Waits until the page stands still after the change just made.
    bool Shown(int nMs = 120000)
    {
        return WaitFor([&] { return m_pWindow->LastChangeToPageMilliseconds() >= 0 && m_pWindow->Page().IsSettled(); },
                       nMs);
    }

    // One keystroke at the end of the selected item's label; how long until the page shows it.
    qint64 KeystrokeToPage()
    {
        auto* pLabel = m_pWindow->Inspector().findChild<QLineEdit*>(QStringLiteral("inspectorLabel"));
        EXPECT_NE(pLabel, nullptr);
        if (!pLabel)
            return -1;
        pLabel->setFocus();
        QTest::keyClick(pLabel, Qt::Key_End);
        // Timed from the key, by the test's own clock: the edit itself, the pause before the page
        // is published anew, the publish, the page's load and its menu's opening.
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(pLabel, Qt::Key_X);
        return Shown() ? clock.elapsed() : -1;
    }

    QString NewWidget(int nTopItems, int nSubItemsEach)
    {
        const QString strFile = m_dir.filePath(QStringLiteral("menu-%1.json").arg(nTopItems * (nSubItemsEach + 1)));
        QJsonArray items;
        for (int nTop = 0; nTop < nTopItems; ++nTop)
        {
            QJsonArray subItems;
            for (int n = 0; n < nSubItemsEach; ++n)
                subItems.append(QJsonObject{{QStringLiteral("m_strText"), QStringLiteral("Page %1").arg(n)},
                                            {QStringLiteral("m_strURL"), QStringLiteral("https://example.test/%1").arg(n)}});
            items.append(QJsonObject{{QStringLiteral("m_strText"), QStringLiteral("Part %1").arg(nTop)},
                                     {QStringLiteral("m_crColor"), QStringLiteral("#CCE5FF")},
                                     {QStringLiteral("m_SubItems"), subItems}});
        }
        QFile file(strFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("m_Items"), items}}).toJson(QJsonDocument::Compact));
        return strFile;
    }

};

TEST_F(EditorLivePage, AnItemClickedInThePageIsSelectedInTheOutline)
{
    // Four columns: two with three sub-items, one without, one with two.
    const QString strFile = m_dir.filePath(QStringLiteral("clicks.json"));
    {
        const auto item = [](const QString& strText, int nSubItems) {
            QJsonArray subItems;
            for (int n = 0; n < nSubItems; ++n)
                subItems.append(QJsonObject{{QStringLiteral("m_strText"), QStringLiteral("%1.%2").arg(strText).arg(n)},
                                            {QStringLiteral("m_strURL"), QStringLiteral("https://example.test/%1").arg(n)}});
            return QJsonObject{{QStringLiteral("m_strText"), strText},
                               {QStringLiteral("m_strURL"), QStringLiteral("https://example.test/")},
                               {QStringLiteral("m_crColor"), QStringLiteral("#CCE5FF")},
                               {QStringLiteral("m_SubItems"), subItems}};
        };
        QFile file(strFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QJsonArray items{item(QStringLiteral("Red"), 3), item(QStringLiteral("Green"), 3),
                               item(QStringLiteral("Blue"), 0), item(QStringLiteral("Grey"), 2)};
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("m_Items"), items}}).toJson(QJsonDocument::Compact));
    }
    if (!Open(strFile))
        GTEST_SKIP() << "the web engine cannot start here: " << m_pWindow->Page().Problem().toStdString();
    ASSERT_TRUE(Shown());
    // The engine draws into the innermost wide widget of the view.
    QWidget* pTarget = nullptr;
    for (QWidget* pChild : m_pWindow->Page().findChildren<QWidget*>())
        if (pChild->isVisible() && pChild->width() > m_pWindow->Page().width() / 2 && !pChild->findChild<QWidget*>())
            pTarget = pChild;
    ASSERT_NE(pTarget, nullptr) << "no surface to click";
    const auto click = [&](const QPoint& at, const ItemPath& expected, bool bUnfolded) {
        QTest::mouseClick(pTarget, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_TRUE(WaitFor([&] { return m_pWindow->Outline().Current() == expected; }, 10000))
            << "selected instead: " << ::testing::PrintToString(m_pWindow->Outline().Current());
        EXPECT_EQ(m_pWindow->Inspector().Shown(), expected);
        if (bUnfolded)
        {
            EXPECT_TRUE(m_pWindow->Outline().View().isExpanded(m_pWindow->Outline().View().currentIndex()))
                << "an item with sub-items is shown unfolded";
        }
    };

    // The page just opened stands as a visitor sees it after a click: four columns of equal width,
    // nothing lit, and a click in the middle of the second lands on it.
    {
        SCOPED_TRACE("second column of the page just opened");
        click(QPoint(pTarget->width() * 3 / 8, pTarget->height() / 2), ItemPath{1}, true);
    }
    // Then items where the page draws them, each after the one before has unfolded its column.
    const struct
    {
        ItemPath clicked;
        bool bUnfolded; // it has sub-items
    } clicks[] = {
        {{1, 2}, false}, {{3}, true}, {{3, 0}, false}, {{3, 1}, false}, {{0}, true},
        {{0, 1}, false}, {{2}, false}, {{1}, true},    {{1, 0}, false},
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(::testing::PrintToString(c.clicked));
        QRect box;
        bool bAnswered = false;
        m_pWindow->Page().ItemBox(c.clicked, [&](const QRect& shown) {
            box = shown;
            bAnswered = true;
        });
        ASSERT_TRUE(WaitFor([&] { return bAnswered; }, 10000));
        ASSERT_FALSE(box.isEmpty()) << "the page does not show the item";
        click(pTarget->mapFrom(&m_pWindow->Page(), box.center()), c.clicked, c.bUnfolded);
    }
}

TEST_F(EditorLivePage, AKeystrokeInTheInspectorReachesThePage)
{
    const struct
    {
        const char* pszName;
        int nTop, nEach;
    } cases[] = {{"sample", 4, 3}, {"40000", 40, 999}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        if (!Open(NewWidget(c.nTop, c.nEach)))
            GTEST_SKIP() << "the web engine cannot start here: " << m_pWindow->Page().Problem().toStdString();
        ASSERT_TRUE(Shown());
        // How long the menu took to open, and the keystroke to show, are recorded, not bounded: on
        // a machine shared by many builds they vary severalfold. The opening is the page's load and
        // the menu's opening on it, after the publish.
        const qint64 nPublishMs = m_pWindow->Republisher().LastMilliseconds();
        const qint64 nLoadMs = m_pWindow->Page().LastLoadMilliseconds();
        const qint64 nOpenMs = m_pWindow->Page().LastSettleMilliseconds();
        m_pWindow->Outline().Select({0});
        const qint64 nMs = KeystrokeToPage();
        ASSERT_GE(nMs, 0) << "the keystroke never reached the page";
        RecordProperty(std::string("keystroke_to_page_ms_") + c.pszName, std::to_string(nMs));
        RecordProperty(std::string("publish_ms_") + c.pszName, std::to_string(nPublishMs));
        RecordProperty(std::string("page_load_ms_") + c.pszName, std::to_string(nLoadMs));
        RecordProperty(std::string("menu_opening_ms_") + c.pszName, std::to_string(nOpenMs));
        std::printf("%s items: publish %lld ms, then the page's load %lld ms and menu opening %lld ms in all; "
                    "a keystroke to the live page %lld ms\n",
                    c.pszName, (long long)nPublishMs, (long long)nLoadMs, (long long)nOpenMs, (long long)nMs);
        m_pWindow.reset();
    }
}
} // namespace
