// Editing a saved widget end to end: through the sheet's widgets, OK stores exactly the edits made
// and Cancel leaves the stored record byte for byte; and the host's edit command with --grab.

#include "SheetDriver.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace
{
// The function returns a value, so it can only use EXPECT: when the file cannot be opened the test
// is marked failed and the caller goes on with empty data.
QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath.toStdString();
    return file.readAll();
}

// The file is truncated first, so a shorter record leaves no tail of a longer one. The data is on
// disk when the function returns, because the QFile closes as it goes out of scope; the host
// process can then read it. A failed ASSERT leaves this function only, not the calling test.
void WriteFile(const QString& strPath, const std::vector<BYTE>& bytes)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// Gives file contents the type that StoreRecord returns, so that the two can be compared byte for
// byte and passed to LoadRecord.
std::vector<BYTE> ToBytes(const QByteArray& data)
{
    return std::vector<BYTE>(data.begin(), data.end());
}

CString SiteXml()
{
    return text::FromUtf8(ReadFile(QStringLiteral(TIERVANE_SOURCE_DIR "/examples/site.xml")).toStdString());
}

class EditWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UiTestApp();
        ClearUserSettings();
        // A widget as a project stores it, with settings of its own.
        CQuorvexExtension ext;
        ext.m_strFontName = L"DejaVu Sans";
        ext.m_nBorderWidth = 2;
        // Item 3 is ABOUT. Its link and target are set so that they can be looked for after the
        // edits have moved the node under WORK.
        ext.m_Items[3].m_strURL = L"./contact.html#map";
        ext.m_Items[3].m_strTarget = L"_blank";
        ext.m_Items[2].m_SubItems[1].m_strIcon = L"font";
        m_strFile = m_dir.filePath(QStringLiteral("menu.qvx"));
        WriteFile(m_strFile, StoreRecord(ext));
    }

    // The widget as the host has it after loading the file.
    void Load(CQuorvexExtension& ext)
    {
        // The site structure is set separately after the record is loaded. EditEverything needs
        // it, because it picks the page "blog" and its bookmark "archive" from it.
        LoadRecord(ext, ToBytes(ReadFile(m_strFile)));
        ext.SetSiteStructure(SiteXml());
    }

    // The edits, made through the widgets of the sheet and its dialogs.
    static void EditEverything(QWidget* pSheet)
    {
        // The edits run in a fixed order, and the expected widget in OKStoresExactlyTheEditsMade
        // repeats their results. Each OnNextModal handler is set before the click that opens its
        // dialog. The page selection is opened from inside the item dialog, so its handler is set
        // from inside the first one.
        QWidget* pGeneral = ShowPage(pSheet, 0);
        SelectNode(pSheet, "BLOG");
        OnNextModal([](QWidget* pItem) {
            Type(pItem, 142, QStringLiteral("Archive"));
            OnNextModal([](QWidget* pSelect) {
                auto* pTree = Item<QTreeWidget>(pSelect, 1006);
                QTreeWidgetItem* pBlog = FindNode(pTree->topLevelItem(0), QStringLiteral("blog"));
                ASSERT_NE(pBlog, nullptr);
                // The double click both chooses the page and closes the dialog, so no button is
                // pressed here.
                DoubleClickAt(pTree->viewport(), pTree->visualItemRect(pBlog).center());
            });
            Click(pItem, 192);
            // The bookmark is chosen after the page, as it belongs to that page: "blog" and then
            // "archive" give the link "./blog.html#archive".
            Choose(pItem, 265, QStringLiteral("archive"));
            Click(pItem, 1);
        });
        Click(pGeneral, 5027);

        QTreeWidgetItem* pHome = SelectNode(pSheet, "HOME");
        OnNextModal([](QWidget* pItem) {
            auto* pPicker = Item<CColorPicker>(pItem, 5074);
            QTest::mouseClick(pPicker, Qt::LeftButton);
            ASSERT_NE(pPicker->GetPopup(), nullptr);
            // Three steps to the right and Return pick the colour that the test expects as
            // RGB(0x19, 0x19, 0x70).
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(pPicker->GetPopup(), Qt::Key_Right);
            QTest::keyClick(pPicker->GetPopup(), Qt::Key_Return);
            Click(pItem, 1);
        });
        // A double click on the node opens the same kind of item dialog as the button. The item's
        // rectangle is in viewport coordinates, so the click has to go to the viewport.
        QTreeWidget* pTree = MenuTree(pSheet);
        DoubleClickAt(pTree->viewport(), pTree->visualItemRect(pHome).center());

        // ABOUT becomes the last sub-item of WORK, the sibling above it.
        SelectNode(pSheet, "ABOUT");
        Click(pGeneral, 1243);

        QWidget* pStyle = ShowPage(pSheet, 1);
        // These two values end up in m_nFontSizeMain (36) and m_nBorderRadius (6).
        Choose(pStyle, 5042, QStringLiteral("36"));
        Type(pStyle, 5082, QStringLiteral("6"));
    }

    QTemporaryDir m_dir;
    QString m_strFile;
};

TEST_F(EditWidgetTest, OKStoresExactlyTheEditsMade)
{
    // The same edits made directly on the stored widget, for comparison.
    CQuorvexExtension expected;
    // Loaded before the edited widget is written over the same file, so both objects start from
    // the same record.
    Load(expected);

    CQuorvexExtension ext;
    Load(ext);
    RunSheet(ext, EditEverything, true);
    WriteFile(m_strFile, StoreRecord(ext)); // the host saves the widget after OK

    CMenuItem archive;
    archive.m_strText = archive.m_strTextCopy = L"Archive";
    archive.m_strURL = L"./blog.html#archive";
    expected.m_Items[1].m_SubItems.Add(archive);
    expected.m_Items[0].m_crColor = RGB(0x19, 0x19, 0x70);
    expected.m_Items[0].m_strTextCopy = L"HOME"; // an edited item takes its text a second time
    // The copy is added under WORK before the original is removed; the other way round, index 3
    // would no longer exist.
    expected.m_Items[2].m_SubItems.Add(expected.m_Items[3]);
    expected.m_Items.RemoveAt(3);
    expected.m_nFontSizeMain = 36;
    expected.m_nBorderRadius = 6;
    // The final comparison covers the breakpoint data too, so this call has to come after the new
    // font size is set.
    expected.StoreBreakpointData();

    // A fresh object is read back from the file, so the checks see what was stored and not what
    // the edited object still holds in memory.
    CQuorvexExtension saved;
    LoadRecord(saved, ToBytes(ReadFile(m_strFile)));
    EXPECT_EQ(DumpItems(saved.m_Items), "HOME,BLOG(Design,HTML,CSS,JavaScript,Archive),WORK(Web Design,Typography,"
                                        "Applications,ABOUT)");
    EXPECT_EQ(saved.m_Items[1].m_SubItems[4].m_strURL, L"./blog.html#archive");
    EXPECT_EQ(saved.m_Items[0].m_crColor, RGB(0x19, 0x19, 0x70));
    EXPECT_EQ(saved.m_nFontSizeMain, 36);
    EXPECT_EQ(saved.m_Items[2].m_SubItems[3].m_strURL, L"./contact.html#map");
    // The checks above name single fields; this one also catches a change to any other stored
    // field.
    EXPECT_EQ(ToBytes(ReadFile(m_strFile)), StoreRecord(expected)) << "nothing else changed";
}

TEST_F(EditWidgetTest, CancelAfterEditsLeavesTheRecordAsItWas)
{
    const QByteArray before = ReadFile(m_strFile);
    CQuorvexExtension ext;
    Load(ext);
    RunSheet(ext, EditEverything, false);
    // The object is stored again and compared with the file it came from, so this also relies on
    // loading and storing giving back the same bytes.
    EXPECT_EQ(StoreRecord(ext), ToBytes(before));
}

// The host program, run as a user runs it.
QProcess::ExitStatus RunHost(const QStringList& args, int& nExit, QString& strOut, QString& strErr)
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets a copy of this environment with only the platform changed. On "offscreen" the
    // dialogs can be grabbed without a screen, while a plain edit is refused.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(TIERVANE_HOST_PATH), args);
    // After 60 seconds the test is marked failed but the function still goes on to collect the
    // output.
    EXPECT_TRUE(host.waitForFinished(60000));
    nExit = host.exitCode();
    strOut = QString::fromUtf8(host.readAllStandardOutput());
    strErr = QString::fromUtf8(host.readAllStandardError());
    return host.exitStatus();
}

TEST_F(EditWidgetTest, TheHostGrabsEveryDialogAndLeavesTheFile)
{
    // The JSON file does not exist at first: the second pass converts it from menu.qvx, and only
    // then is its content taken for the comparison.
    for (const char* pszName : {"menu.qvx", "menu.json"})
    {
        SCOPED_TRACE(pszName);
        const QString strFile = m_dir.filePath(QString::fromUtf8(pszName));
        int nExit = -1;
        QString strOut, strErr;
        if (strFile.endsWith(QStringLiteral(".json")))
        {
            RunHost({QStringLiteral("convert"), m_strFile, strFile}, nExit, strOut, strErr);
            ASSERT_EQ(nExit, 0) << strErr.toStdString();
        }
        const QByteArray before = ReadFile(strFile);
        const QString strGrabs = m_dir.filePath(QStringLiteral("grabs"));
        RunHost({QStringLiteral("edit"), strFile, QStringLiteral("--grab"), strGrabs, QStringLiteral("--site-structure"),
                 QStringLiteral(TIERVANE_SOURCE_DIR "/examples/site.xml")},
                nExit, strOut, strErr);
        ASSERT_EQ(nExit, 0) << strErr.toStdString();
        EXPECT_TRUE(strOut.contains(QStringLiteral("unchanged"))) << strOut.toStdString();
        EXPECT_EQ(ReadFile(strFile), before);
        for (const char* pszGrab : {"general.png", "style.png", "menu-item.png", "select-page.png"})
        {
            // An image that is missing or unreadable loads as a null image, which fails the first
            // check; the minimum size rules out an empty or collapsed dialog.
            const QImage image(QDir(strGrabs).filePath(QString::fromUtf8(pszGrab)));
            EXPECT_FALSE(image.isNull()) << pszGrab;
            EXPECT_GT(image.width(), 300) << pszGrab;
            EXPECT_GT(image.height(), 200) << pszGrab;
        }
    }
}

TEST_F(EditWidgetTest, TheHostRefusesToEditWithoutADisplay)
{
    int nExit = 0;
    QString strOut, strErr;
    // Without --grab the command would have to show the sheet to a user, which the offscreen
    // platform set by RunHost cannot do.
    RunHost({QStringLiteral("edit"), m_strFile}, nExit, strOut, strErr);
    EXPECT_EQ(nExit, 1);
    EXPECT_TRUE(strErr.contains(QStringLiteral("display"))) << strErr.toStdString();
}
} // namespace
