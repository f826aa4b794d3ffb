// The designer window as a user drives it: edits through the real properties sheet are re-published
// and undone byte for byte, saves are atomic, unsaved changes are asked about, dropped files open;
// and the window photographed with the menu open on the live page.

#include "DesignerFixture.h"
#include "design/CheckPanel.h"
#include "design/DesignWindow.h"
#include "design/Inspector.h"
#include "design/Outline.h"
#include "design/OutlineView.h"
#include "design/PageRepublisher.h"
#include "design/PageView.h"
#include "widget/WidgetJson.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// The button's rule as a 40x40 widget with the id "menu" publishes it, written out: the page's
// placeholders are filled in, and none is left.
bool PlaceholdersFilledIn(const QString& strPage)
{
    // The match is exact down to the indent, the blank after the semicolon and the CR LF line
    // ends. It therefore needs the page as it lies on disk, which ReadFile gives by opening
    // without text translation.
    return strPage.contains(QStringLiteral("#menu-button\r\n{\r\n")) &&
           strPage.contains(QStringLiteral("   height: 40px; \r\n")) && strPage.contains(QStringLiteral("   width: 40px; \r\n")) &&
           !strPage.contains(QStringLiteral("$ID$")) && !strPage.contains(QStringLiteral("$WIDTH$")) &&
           !strPage.contains(QStringLiteral("$HEIGHT$"));
}

using namespace designtest;

// The main font size chosen on the sheet's Style page, then OK or Cancel.
void ChooseFontSize(QWidget* pSheet, const QString& strSize, bool bOK)
{
    auto* pTabs = pSheet->findChild<QTabWidget*>();
    ASSERT_NE(pTabs, nullptr);
    pTabs->setCurrentIndex(1);
    // The combo box is looked up by its object name below the second tab's page, not in the whole
    // sheet, so a control of the same name on another page cannot be picked.
    auto* pCombo = pTabs->widget(1)->findChild<QComboBox*>(QStringLiteral("5042"));
    ASSERT_NE(pCombo, nullptr);
    const int nIndex = pCombo->findText(strSize);
    ASSERT_GE(nIndex, 0);
    pCombo->setCurrentIndex(nIndex);
    // Qt sends activated when a user picks an entry, not when code sets the index. Without this
    // line, a handler tied to that signal would never hear of the choice.
    emit pCombo->activated(nIndex);
    auto* pBox = pSheet->findChild<QDialogButtonBox*>();
    ASSERT_NE(pBox, nullptr);
    QTest::mouseClick(pBox->button(bOK ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
}

// Has to be called before the step that opens the box, because that step does not return until the
// box is answered.
void AnswerMessageBox(QMessageBox::StandardButton answer)
{
    OnNextModal([answer](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        ASSERT_NE(pBox, nullptr) << "a message box was expected";
        // The name tells the question about unsaved changes from other message boxes, which a
        // click on the same standard button might also close.
        EXPECT_EQ(pBox->objectName(), QStringLiteral("unsavedChanges"));
        QTest::mouseClick(pBox->button(answer), Qt::LeftButton);
    });
}

// Reads the size out of a stored record rather than from a control or the live object, so the
// tests judge what would end up in the file.
int FontSize(const std::vector<unsigned char>& record)
{
    return widgetjson::FromRecord(record, "record")["m_nFontSizeMain"].get<int>();
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the bytes, so the result may outlive the record it was made from, even a temporary one.
QByteArray Bytes(const std::vector<unsigned char>& record)
{
    return QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
}

// Gives each test a window with a freshly saved new widget open in it. The file and the document
// start out equal, which the tests on undo, saving and the modified mark build on.
class DesignWindowTest : public CDesignerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines below work with its directory and context.
        CDesignerFixture::SetUp();
        m_strFile = m_dir.filePath(QStringLiteral("menu.qvx"));
        m_pCtx->SaveWidget(m_pCtx->NewObject().get(), m_strFile.toStdString());

        m_pWindow = std::make_unique<CDesignWindow>(*m_pCtx, Setup()); // no live page: the files are what count
        ASSERT_TRUE(m_pWindow->OpenFile(m_strFile, true));
        m_pWindow->show();
    }

    // Waits until the republisher has finished a publish after the nBefore-th one.
    ::testing::AssertionResult Republished(int nBefore)
    {
        CPageRepublisher& r = m_pWindow->Republisher();
        // Both conditions are needed. The count rules out a publish that was finished before the
        // change, and the busy flag keeps the wait going while another one is still under way.
        // With nBefore at 1, the wait ends once the second publish is done and nothing runs.
        if (!WaitFor([&] { return !r.IsBusy() && r.FinishedCount() > nBefore; }))
            return ::testing::AssertionFailure() << "no publish finished";
        return ::testing::AssertionSuccess();
    }

    // Reads the file anew at each call, so it can be polled while a publish is under way.
    QString PageText() const { return QString::fromUtf8(ReadFile(m_pWindow->Republisher().PageFile())); }

    // Whether the published page carries the widget's stylesheet as the widget now gives it.
    bool PageShowsTheWidget() const
    {
        // The stylesheet comes from the live object with its placeholders still in it. They are
        // filled in here with the id and size that the page is expected to carry, so that the text
        // can be searched for as a whole.
        QString strCss = QString::fromStdString(text::ToUtf8(m_pWindow->Document().Object()->GetCSS()));
        strCss.replace(QStringLiteral("$ID$"), QStringLiteral("menu"))
            .replace(QStringLiteral("$WIDTH$"), QStringLiteral("40"))
            .replace(QStringLiteral("$HEIGHT$"), QStringLiteral("40"));
        // The second check does not depend on the replacement above: it looks for text written out
        // by hand, and it searches the whole page, so a placeholder left outside the stylesheet is
        // found too.
        return PageText().contains(strCss) && PlaceholdersFilledIn(PageText());
    }

    void EditFontSize(const QString& strSize, bool bOK)
    {
        // The answer is set up first, because the sheet is modal and holds up EditProperties until
        // it is closed. The lambda runs later and captures by value, so it keeps its own copy of
        // the size.
        OnNextModal([=](QWidget* pSheet) { ChooseFontSize(pSheet, strSize, bOK); });
        m_pWindow->EditProperties();
    }

    QString m_strFile;
};

TEST_F(DesignWindowTest, AnEditThroughTheSheetChangesTheRecordAndRepublishesThePage)
{
    // Opening the file has already asked for a publish. Waiting for it here keeps it from being
    // taken for the one that the edit causes.
    ASSERT_TRUE(Republished(0));
    const auto before = m_pWindow->Document().CurrentRecord();
    ASSERT_EQ(FontSize(before), 28);
    EXPECT_TRUE(PageShowsTheWidget());
    const QString strBefore = PageText();

    // Read before the edit: the new publish may finish at any moment afterwards, and a count taken
    // later could already include it.
    const int nPublished = m_pWindow->Republisher().FinishedCount();
    EditFontSize(QStringLiteral("36"), true);
    EXPECT_EQ(FontSize(m_pWindow->Document().CurrentRecord()), 36);
    // The document's current record and the live object must agree; undo and saving depend on the
    // one, the page on the other.
    EXPECT_EQ(m_pWindow->Document().CurrentRecord(), StoreRecord(m_pWindow->Document().Object()));
    EXPECT_TRUE(m_pWindow->Document().IsModified());
    EXPECT_TRUE(m_pWindow->isWindowModified());
    ASSERT_TRUE(Republished(nPublished));
    EXPECT_TRUE(PageShowsTheWidget());
    EXPECT_NE(PageText(), strBefore);

    // Cancel after a change on the sheet: nothing happened.
    EditFontSize(QStringLiteral("12"), false);
    // The size is still 36 and not the 12 chosen before Cancel. Undo stays enabled because the
    // first edit is still in the history.
    EXPECT_EQ(FontSize(m_pWindow->Document().CurrentRecord()), 36);
    EXPECT_TRUE(m_pWindow->Action("undo")->isEnabled());
}

TEST_F(DesignWindowTest, UndoRestoresTheRecordByteForByteAndRedoRepeatsTheChange)
{
    const auto original = m_pWindow->Document().CurrentRecord();
    // The starting record is the file byte for byte, so a return to it below is also a return to
    // the saved state.
    EXPECT_EQ(Bytes(original), ReadFile(m_strFile));
    EditFontSize(QStringLiteral("36"), true);
    EditFontSize(QStringLiteral("48"), true);
    const auto edited = StoreRecord(m_pWindow->Document().Object());

    m_pWindow->Action("undo")->trigger();
    // The sizes go 28, 36, 48, so the first undo must give 36 and the second the original. The
    // record is stored afresh from the live object, which shows that the widget itself went back
    // and not just the history.
    EXPECT_EQ(FontSize(StoreRecord(m_pWindow->Document().Object())), 36);
    m_pWindow->Action("undo")->trigger();
    EXPECT_EQ(StoreRecord(m_pWindow->Document().Object()), original);
    EXPECT_FALSE(m_pWindow->Document().IsModified()) << "back where the file is";
    EXPECT_FALSE(m_pWindow->Action("undo")->isEnabled());

    m_pWindow->Action("redo")->trigger();
    m_pWindow->Action("redo")->trigger();
    // Two redos, taken in order through 36, lead to the same bytes as the two edits did.
    EXPECT_EQ(StoreRecord(m_pWindow->Document().Object()), edited);
    EXPECT_FALSE(m_pWindow->Action("redo")->isEnabled());

    // A new change after an undo drops what could have been redone.
    m_pWindow->Action("undo")->trigger();
    // The undo went from 48 back to 36, so the history is now 28, 36, 12 and the 48 is gone.
    EditFontSize(QStringLiteral("12"), true);
    EXPECT_FALSE(m_pWindow->Action("redo")->isEnabled());
    const int nPublished = m_pWindow->Republisher().FinishedCount();
    // The count was read after the edit, when its publish may already have finished, hence the
    // minus one. This returns as soon as nothing is running; the line below then polls the page
    // until it carries the newest stylesheet.
    ASSERT_TRUE(Republished(nPublished - 1));
    EXPECT_TRUE(WaitFor([&] { return PageShowsTheWidget(); }));
}

TEST_F(DesignWindowTest, SaveWritesTheWholeRecordAndClosingWithChangesAsks)
{
    EditFontSize(QStringLiteral("36"), true);

    // Cancel keeps the window open with its changes; Save writes them and lets it close.
    AnswerMessageBox(QMessageBox::Cancel);
    // close returns false when the window refuses to close, here because the question was
    // cancelled.
    EXPECT_FALSE(m_pWindow->close());
    EXPECT_TRUE(m_pWindow->isVisible());
    EXPECT_EQ(FontSize(StoreRecord(m_pWindow->Document().Object())), 36);

    AnswerMessageBox(QMessageBox::Save);
    EXPECT_TRUE(m_pWindow->close());
    // Closing does not destroy the window, which the fixture still owns, so its document can be
    // compared with the file afterwards.
    EXPECT_EQ(ReadFile(m_strFile), Bytes(StoreRecord(m_pWindow->Document().Object())));
    EXPECT_FALSE(m_pWindow->Document().IsModified());
    // The save went through temporary files that are gone now; the widget's size lies beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("menu.qvx"), QStringLiteral("menu.qvx.rect")}));

    // Unchanged: closing asks nothing.
    m_pWindow->show();
    // No answer is set up this time, because an unmodified document must close without a question.
    EXPECT_TRUE(m_pWindow->close());
}

TEST_F(DesignWindowTest, SavingToAFolderThatCannotBeWrittenKeepsTheChangesAndReports)
{
    // The folder "gone" is never created, so the save fails when it tries to write there.
    const QString strMissing = m_dir.filePath(QStringLiteral("gone/menu.json"));
    EditFontSize(QStringLiteral("36"), true);
    EXPECT_THROW(m_pWindow->Document().SaveAs(strMissing.toStdString()), HostError);
    EXPECT_TRUE(m_pWindow->Document().IsModified());
    // A failed save must not switch the document to the new path; the next plain save would
    // otherwise go to a place that does not exist.
    EXPECT_EQ(m_pWindow->Document().Path(), m_strFile.toStdString());
}

TEST_F(DesignWindowTest, ExportAndImportCarryTheWidgetBetweenTheRecordAndJson)
{
    EditFontSize(QStringLiteral("36"), true);
    const auto edited = m_pWindow->Document().CurrentRecord();
    // Both formats go through the same round: export at size 36, undo to the original, import back
    // to 36. The import ends in the edited state again, so the second round starts where the first
    // one did.
    for (const char* pszName : {"exported.json", "exported.qvx"})
    {
        SCOPED_TRACE(pszName);
        const QString strPath = m_dir.filePath(QString::fromUtf8(pszName));
        m_pWindow->Document().ExportTo(strPath.toStdString());
        EXPECT_EQ(m_pWindow->Document().Path(), m_strFile.toStdString()) << "export keeps the widget's own file";
        // An export is not a save: the widget's own file still lacks the edit, so the modified
        // mark must stay.
        EXPECT_TRUE(m_pWindow->Document().IsModified());

        m_pWindow->Document().Undo();
        ASSERT_NE(m_pWindow->Document().CurrentRecord(), edited);
        m_pWindow->Document().Import(strPath.toStdString());
        // The records are compared whole, so the JSON round must lose nothing, not even in fields
        // the test never touched.
        EXPECT_EQ(m_pWindow->Document().CurrentRecord(), edited);
        EXPECT_TRUE(m_pWindow->Document().CanUndo()) << "an import is one step of the history";
    }
    // Shows that the extension picked the format. A plain record written under the name .json
    // would pass the round trip but fail here.
    EXPECT_TRUE(ReadFile(m_dir.filePath(QStringLiteral("exported.json"))).startsWith("{"));
}

TEST_F(DesignWindowTest, AWidgetFileDroppedOnTheWindowOpens)
{
    // A JSON description elsewhere, with a setting of its own.
    const QString strJson = m_dir.filePath(QStringLiteral("dropped.json"));
    {
        QFile file(strJson);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"m_nFontSizeMain": 48})");
    }
    // The text file is never created: it must be turned down while it is dragged over the window,
    // before a drop comes about.
    const struct
    {
        QString strPath;
        bool bOpens;
    } cases[] = {{m_dir.filePath(QStringLiteral("notes.txt")), false}, {strJson, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.strPath.toStdString());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(c.strPath)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the accepted flag can be read on the
        // next line. No real drag is needed.
        QApplication::sendEvent(m_pWindow.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.bOpens);
        if (!c.bOpens)
            continue;
        // The drop uses the same mime data as the enter event, so the data object has to live
        // until both are delivered.
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pWindow.get(), &drop);
        EXPECT_EQ(m_pWindow->Document().Path(), strJson.toStdString());
        EXPECT_EQ(FontSize(m_pWindow->Document().CurrentRecord()), 48);
        EXPECT_TRUE(m_pWindow->windowTitle().startsWith(QStringLiteral("dropped.json")));
    }
    // This constructor uses the native user settings, the ones that App() redirects to a temporary
    // folder. The newest file stands first in the list.
    const QStringList recent = QSettings(QStringLiteral("Tiervane"), QStringLiteral("designer"))
                                   .value(QStringLiteral("recentFiles"))
                                   .toStringList();
    EXPECT_EQ(recent.value(0), QFileInfo(strJson).absoluteFilePath());
}

TEST_F(DesignWindowTest, CheckNamesItemsByLabelAndADoubleClickSelectsTheItemAndItsField)
{
    // The new widget's items link nowhere yet; the panel names them by their labels.
    m_pWindow->RunCheck();
    // The check runs beside the event loop, so its findings are complete only once it is no longer
    // running.
    ASSERT_TRUE(WaitFor([&] { return !m_pWindow->Checks().IsRunning(); }));
    const QStringList findings = m_pWindow->Checks().Findings();
    ASSERT_EQ(findings.size(), 9) << findings.join('\n').toStdString();
    // A finding exists in two forms: the raw line names the field by an index from 0, m_Items[0],
    // while the panel's text counts from 1 and adds the labels.
    EXPECT_EQ(findings[0], QStringLiteral("menu.qvx: m_Items[0].m_strURL: link-empty: item 1, link: the link is empty"));
    EXPECT_EQ(m_pWindow->Checks().item(0)->text(), QStringLiteral("Item 1 \u201CHOME\u201D: link: the link is empty"));
    EXPECT_EQ(m_pWindow->Checks().item(1)->text(),
              QStringLiteral("Item 2 \u201CBLOG\u201D \u203A 1 \u201CDesign\u201D: link: the link is empty"));

    emit m_pWindow->Checks().itemDoubleClicked(m_pWindow->Checks().item(1));
    // The second finding reads "Item 2 › 1" and the path counts from 0, so the selection must be
    // {1, 0} in the outline and in the inspector alike.
    EXPECT_EQ(m_pWindow->Outline().Current(), (ItemPath{1, 0}));
    EXPECT_EQ(m_pWindow->Inspector().Shown(), (ItemPath{1, 0}));
    // The window is asked for its own focus widget, which it knows even when it is not the active
    // window of the desktop.
    ASSERT_NE(m_pWindow->focusWidget(), nullptr);
    EXPECT_EQ(m_pWindow->focusWidget()->objectName(), QStringLiteral("inspectorLink"));

    // A risky link, and a local file beside the widget that is fine, saved or not.
    const QString strRisky = m_dir.filePath(QStringLiteral("risky.json"));
    const QString strPrices = m_dir.filePath(QStringLiteral("prices.pdf"));
    {
        // Both files are closed at the end of this block, so their content is on disk before the
        // window opens the widget. The price list stays empty: for the link it is enough that it
        // exists.
        QFile prices(strPrices);
        ASSERT_TRUE(prices.open(QIODevice::WriteOnly));
        QFile file(strRisky);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The raw string needs a delimiter of its own, because the link ends in a parenthesis
        // followed by a quote, which would close a plain raw string too early.
        file.write(QStringLiteral(R"json({"m_Items": [{"m_strText": "Home", "m_strURL": "javascript:alert(1)"},
            {"m_strText": "Prices", "m_strURL": "file://%1"}]})json").arg(strPrices).toUtf8());
    }
    ASSERT_TRUE(m_pWindow->OpenFile(strRisky, true));
    EXPECT_EQ(m_pWindow->Checks().count(), 0) << "opening another widget clears the findings";
    m_pWindow->RunCheck();
    ASSERT_TRUE(WaitFor([&] { return !m_pWindow->Checks().IsRunning(); }));
    // One finding for two items: the script link is reported, the link to the existing local file
    // is not.
    ASSERT_EQ(m_pWindow->Checks().Findings().size(), 1);
    EXPECT_TRUE(m_pWindow->Checks().Findings()[0].startsWith(QStringLiteral("risky.json: ")));
    EXPECT_TRUE(m_pWindow->Checks().Findings()[0].contains(QStringLiteral("javascript:alert(1)")));

    // Unsaved edits are checked too, from a copy, under the widget's own name.
    EditFontSize(QStringLiteral("36"), true);
    m_pWindow->RunCheck();
    ASSERT_TRUE(WaitFor([&] { return !m_pWindow->Checks().IsRunning(); }));
    ASSERT_EQ(m_pWindow->Checks().Findings().size(), 1);
    EXPECT_TRUE(m_pWindow->Checks().Findings()[0].startsWith(QStringLiteral("risky.json: ")));
}

TEST_F(DesignWindowTest, TheWindowAnswersWhileALargeWidgetIsChecked)
{
    // 40 columns of 999 sub-items that link nowhere: 39,960 findings.
    const QString strLarge = m_dir.filePath(QStringLiteral("large.json"));
    {
        QJsonArray items;
        for (int nTop = 0; nTop < 40; ++nTop)
        {
            QJsonArray subItems;
            for (int n = 0; n < 999; ++n)
                subItems.append(QJsonObject{{QStringLiteral("m_strText"), QStringLiteral("Page %1").arg(n)}});
            // The parts at the top have no link either, but they have sub-items. The expected
            // total counts the pages alone.
            items.append(QJsonObject{{QStringLiteral("m_strText"), QStringLiteral("Part %1").arg(nTop)},
                                     {QStringLiteral("m_SubItems"), subItems}});
        }
        QFile file(strLarge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("m_Items"), items}}).toJson(QJsonDocument::Compact));
    }
    ASSERT_TRUE(m_pWindow->OpenFile(strLarge, true));
    CCheckPanel& checks = m_pWindow->Checks();
    // Starts from the first item, so that one press of the Down key has a known result, the item
    // {1}.
    m_pWindow->Outline().Select({0});

    // The event loop turns while the check runs: a tick notes the longest pause and the progress.
    QElapsedTimer clock;
    qint64 nLastTick = 0, nLongestPause = 0;
    bool bProgressShown = false;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        // A tick that comes late shows how long the event loop was held up: after a block of 200
        // ms, the next tick finds about 200 ms since the last one.
        nLongestPause = std::max(nLongestPause, clock.elapsed() - nLastTick);
        nLastTick = clock.elapsed();
        bProgressShown |= checks.ShowsProgress();
    });
    // Started before RunCheck, so that time spent inside the call itself counts towards the
    // longest pause as well.
    clock.start();
    ticks.start();
    m_pWindow->RunCheck();
    // RunCheck has to return while the work is still going on. If it did the work itself, the key
    // and the ticks below would prove nothing.
    ASSERT_TRUE(checks.IsRunning()) << "the check was done before the window could answer anything";
    // A key posted now is answered before the check is done.
    bool bKeyAnswered = false;
    // The timer fires on the first turn of the event loop, and keyClick has been handled when it
    // returns. The key counts as answered if the selection has moved from {0} to {1} while the
    // check is still running.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(&m_pWindow->Outline().View(), Qt::Key_Down);
        bKeyAnswered = checks.IsRunning() && m_pWindow->Outline().Current() == ItemPath{1};
    });
    // Five minutes instead of WaitFor's default of one, as the widget is large.
    ASSERT_TRUE(WaitFor([&] { return !checks.IsRunning(); }, 300000));
    const qint64 nCheckMs = clock.elapsed();
    ticks.stop();
    EXPECT_TRUE(bKeyAnswered) << "the key waited for the check";
    // A short check may be over before any progress is due, so progress is demanded just above 400
    // ms.
    if (nCheckMs > 400)
    {
        EXPECT_TRUE(bProgressShown) << "a check of " << nCheckMs << " ms showed no progress";
    }
    EXPECT_FALSE(checks.ShowsProgress());
    // 40 times 999 pages; the 40 parts add nothing to it.
    ASSERT_EQ(checks.Findings().size(), 39960);
    EXPECT_EQ(checks.item(1)->text(), QStringLiteral("Item 1 \u201CPart 0\u201D \u203A 2 \u201CPage 1\u201D: link: the link is empty"));
    // The times go into the test report and the output without a limit being tested, since they
    // depend on the machine.
    RecordProperty("check_40000_ms", std::to_string(nCheckMs));
    RecordProperty("longest_pause_ms", std::to_string(nLongestPause));
    std::printf("check of 40,000 items: %lld ms, longest pause of the window %lld ms\n", (long long)nCheckMs,
                (long long)nLongestPause);

    // Another file opened while a check runs: what that check finds is dropped.
    m_pWindow->RunCheck();
    // The check must still be running when the other file is opened, or the lines below would not
    // test a dropped result.
    ASSERT_TRUE(checks.IsRunning());
    ASSERT_TRUE(m_pWindow->OpenFile(m_strFile, true));
    ASSERT_TRUE(WaitFor([&] { return !checks.IsRunning(); }, 300000));
    // The small widget has empty links of its own, so an empty list also shows that opening a file
    // does not start a check.
    EXPECT_EQ(checks.count(), 0);
    EXPECT_TRUE(checks.Findings().isEmpty());
}

TEST_F(DesignWindowTest, ANewerChangeStopsAPublishStillRunningAndPublishesItself)
{
    // A host whose first publish never ends on its own, so that the newer change surely finds it running.
    const QString strMark = m_dir.filePath(QStringLiteral("first-publish-started"));
    const QString strHost = m_dir.filePath(QStringLiteral("host.sh"));
    {
        QFile script(strHost);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The first start finds no mark, leaves one and sleeps; a later start finds it and hands
        // its arguments to the real host. With exec the sleep takes the place of the shell, so
        // stopping the process stops the sleep itself and leaves no child behind.
        script.write(QStringLiteral("#!/bin/sh\nif [ ! -e '%1' ]; then : > '%1'; exec sleep 60; fi\nexec '%2' \"$@\"\n")
                         .arg(strMark, QStringLiteral(TIERVANE_HOST_PATH))
                         .toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString strNewer = m_dir.filePath(QStringLiteral("newer.json"));
    {
        QFile file(strNewer);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A size other than the new widget's 28 makes the two stylesheets differ, so the page
        // shows which of the publishes wrote it.
        file.write(R"({"m_nFontSizeMain": 48, "m_BreakpointData": {"-1": "48|22"}})");
    }
    ExtensionPtr pOlder = m_pCtx->NewObject();
    ExtensionPtr pNewer = m_pCtx->LoadWidget(strNewer.toStdString());

    CPageRepublisher republisher(strHost, {QStringLiteral("--assets"), QStringLiteral(TIERVANE_ASSETS_DIR)});
    std::vector<bool> results;
    republisher.onPublished = [&](bool bOK, const QString&) { results.push_back(bOK); };
    republisher.Request(StoreRecord(pOlder.get()), 40, 40);
    // The mark proves that the first process is really running, and that the next one will go
    // through to the real host. A second request made earlier could itself become the sleeping
    // one.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(strMark); })) << "the first publish never started";
    EXPECT_TRUE(republisher.IsBusy());

    republisher.Request(StoreRecord(pNewer.get()), 40, 40);
    ASSERT_TRUE(WaitFor([&] { return !republisher.IsBusy(); }, 60000)) << "the older publish was not stopped";
    // Exactly one entry: the publish that was stopped must not report at all, not even as a
    // failure.
    EXPECT_EQ(results, std::vector<bool>{true}) << "only the newer publish reports";
    QString strCss = QString::fromStdString(text::ToUtf8(pNewer->GetCSS()));
    strCss.replace(QStringLiteral("$ID$"), QStringLiteral("menu"))
        .replace(QStringLiteral("$WIDTH$"), QStringLiteral("40"))
        .replace(QStringLiteral("$HEIGHT$"), QStringLiteral("40"));
    EXPECT_TRUE(QString::fromUtf8(ReadFile(republisher.PageFile())).contains(strCss));
    EXPECT_TRUE(PlaceholdersFilledIn(QString::fromUtf8(ReadFile(republisher.PageFile()))));
}

// The host program as a user runs it.
int RunHost(const QStringList& args, QString& strOut, QString& strErr)
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The host runs without a display of its own, so the test works on a machine that has none.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#ifdef __SANITIZE_ADDRESS__
    // The web engine's own teardown frees some objects through a base of another size; that is
    // the engine's affair, and every other check stays on.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":new_delete_type_mismatch=0"));
#endif
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(TIERVANE_HOST_PATH), args);
    // Up to two minutes, since a host with the web engine is slow. Both outputs are read after the
    // end and are then complete.
    EXPECT_TRUE(host.waitForFinished(120000));
    strOut = QString::fromUtf8(host.readAllStandardOutput());
    strErr = QString::fromUtf8(host.readAllStandardError());
    // A crash gives -1, so the exit code of a crashed process cannot be taken for a result.
    return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
}

// The share of the picture's pixels, within the rectangle, that have exactly this colour.
double Share(const QImage& image, QRect area, QRgb rgb)
{
    qint64 nSame = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. The
    // rectangle must lie within the picture and must not be empty, or pixels outside would be read
    // or the share divided by zero.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            nSame += (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    return double(nSame) / double(area.width() * area.height());
}

// The sample as it comes, and with 2,500 sub-items below each of its top-level items: on a large
// menu the page's ready handlers and the click take longer than a poll, and the picture must still
// wait for the open menu.
void AddSubItems(const QString& strFile, int nEach)
{
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject widget = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // Qt's JSON values are copies, so a change reaches the file only when it is put back level by
    // level: sub-items into the item, the item into the list, the list into the widget. Sub-items
    // that were there already stay in front.
    QJsonArray items = widget[QStringLiteral("m_Items")].toArray();
    for (int nItem = 0; nItem < items.size(); ++nItem)
    {
        QJsonObject item = items[nItem].toObject();
        QJsonArray subItems = item[QStringLiteral("m_SubItems")].toArray();
        for (int n = 0; n < nEach; ++n)
            subItems.append(QJsonObject{{QStringLiteral("m_strText"), QStringLiteral("Page %1").arg(n)},
                                        {QStringLiteral("m_strURL"), QStringLiteral("https://example.com/%1").arg(n)}});
        item[QStringLiteral("m_SubItems")] = subItems;
        items[nItem] = item;
    }
    widget[QStringLiteral("m_Items")] = items;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(widget).toJson(QJsonDocument::Compact));
}

// The parameter is the number of sub-items added below each top-level item. The window runs in the
// host's own process, so no designer fixture is needed here.
class DesignGrab : public testing::TestWithParam<int>
{
};

TEST_P(DesignGrab, TheWindowShowsTheOpenMenusItemColoursInThePageArea)
{
    const int nSubItemsEach = GetParam();
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("menu.json"));
    QString strOut, strErr;
    // The extension .json makes the host write a JSON description, which AddSubItems can parse and
    // extend.
    ASSERT_EQ(RunHost({QStringLiteral("new"), strFile}, strOut, strErr), 0) << strErr.toStdString();
    if (nSubItemsEach > 0)
        AddSubItems(strFile, nSubItemsEach);
    const QString strGrabs = dir.filePath(QStringLiteral("grabs"));
    ASSERT_EQ(RunHost({QStringLiteral("design"), strFile, QStringLiteral("--grab"), strGrabs,
                       QStringLiteral("--assets"), QStringLiteral(TIERVANE_ASSETS_DIR)},
                      strOut, strErr),
              0)
        << strErr.toStdString();
    // Success in the exit code does not rule out this message, so the error output is searched for
    // it as well.
    EXPECT_FALSE(strErr.contains(QStringLiteral("canvas only"))) << strErr.toStdString();

    // The sample's four item colours, each a column (1280 px) or a row (375 px) of the open menu.
    const QRgb colours[] = {0xCCE5FF, 0xD4EDDA, 0xF8D7DA, 0xFFF3CD};
    for (const char* pszName : {"design.png", "design-375.png"})
    {
        SCOPED_TRACE(pszName);
        const QImage image(QDir(strGrabs).filePath(QString::fromUtf8(pszName)));
        ASSERT_FALSE(image.isNull());
        // The page stands between the outline and the inspector; the inspector's side has none of the colours.
        const QRect page(image.width() / 4, image.height() / 16, image.width() / 2, image.height() * 3 / 4);
        const QRect canvas(image.width() * 7 / 8, image.height() / 8, image.width() / 8 - 1, image.height() / 2);
        for (QRgb rgb : colours)
        {
            // Two per cent of that area would be 9,600 of 480,000 pixels, more than stray pixels
            // but far less than an open column or row fills. A closed menu would miss it.
            EXPECT_GT(Share(image, page, rgb), 0.02) << std::hex << rgb;
            // Not a single pixel may match here, which shows that the colours come from the page
            // and not from the window around it.
            EXPECT_EQ(Share(image, canvas, rgb), 0.0) << std::hex << rgb;
        }
    }
}

// With 0 the sample is grabbed as the host wrote it; 2500 is the slow case described at
// AddSubItems.
INSTANTIATE_TEST_SUITE_P(SubItemsEach, DesignGrab, testing::Values(0, 2500));
} // namespace
