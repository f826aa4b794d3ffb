// The menu item dialog through its controls: what opens for a stored item, the inputs of each kind
// of link, the pages and bookmarks, targets, icons, colour and history, and what OK hands back.

#include "ModalDriver.h"
#include "UiTestSupport.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "ui/MenuItemDialog.h"
#include "ui/RegistryKey.h"
#include "xml/XmlDocument.h"

#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace linkui;

namespace
{
// Opens the real dialog modally and works its controls as a user would. A test fills in the public
// fields, Run queues a callback for the next modal window and blocks in DoModal, the callback
// checks and changes controls by id and presses a button, and the test then reads the fields
// again. A dialog opened from within a step needs its own callback queued before the click,
// because that click does not return until the inner dialog closes. User settings are cleared once
// per test, so the address history starts empty but carries over from one NewDialog to the next.
class MenuItemDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made, and NewDialog below
        // makes one.
        UiTestApp();
        // Addresses left by an earlier test would shift the numbered history entries and the count
        // that the address test expects.
        ClearUserSettings();
        ASSERT_TRUE(m_site.LoadFile(text::FromUtf8(TIERVANE_SOURCE_DIR "/examples/site.xml")));
        NewDialog();
    }

    // A dialog for a new item on the example site, with Font Awesome icons.
    void NewDialog()
    {
        // Destroys the dialog before it, so pointers to its controls must not be kept across this
        // call.
        m_pDialog = std::make_unique<CMenuItemDialog>();
        m_pDialog->m_pSiteStructure = &m_site;
        m_pDialog->m_strIconFont = L"Font Awesome";
        m_pDialog->m_strText = L"Item1";
    }

    // Runs the dialog; steps act on it while it is open, and it is cancelled unless they end it.
    int Run(const std::function<void(CMenuItemDialog*)>& steps)
    {
        CModalWatchdog watchdog;
        CMenuItemDialog* p = m_pDialog.get();
        // Captures by value, so the callback holds its own copy of the steps and of the dialog
        // pointer when the modal loop runs it.
        OnNextModal([=](QWidget*) {
            steps(p);
            // Button 1 is OK and button 2 is Cancel. A dialog that the steps have already closed
            // is no longer visible, so its result stands; the second condition holds the click
            // back while another modal window is on top.
            if (p->isVisible() && QApplication::activeModalWidget() == p)
                Click(p, 2);
        });
        // Returns only after the dialog has closed, with 1 when OK closed it. Steps may therefore
        // capture a test's locals by reference.
        return m_pDialog->DoModal();
    }

    static std::string Text(CMenuItemDialog* p, int nId)
    {
        // The control's class is found at run time, since the same id list covers combo boxes,
        // edits and labels. Another class gives "?", which fails the comparison and shows up in
        // its message.
        QWidget* w = Item(p, nId);
        if (auto* pCombo = qobject_cast<QComboBox*>(w))
            return Utf8(pCombo->currentText());
        if (auto* pEdit = qobject_cast<QLineEdit*>(w))
            return Utf8(pEdit->text());
        if (auto* pLabel = qobject_cast<QLabel*>(w))
            return Utf8(pLabel->text());
        return "?";
    }

    // The link inputs on show, by letter: U(RL box), P(age box), F(ile box), A(ction list),
    // S(elect), B(rowse).
    static std::string Shown(CMenuItemDialog* p)
    {
        std::string out;
        // A child widget counts as visible only while its window is shown, so this works inside a
        // step and would give "" after the dialog has closed. The letters follow the order of the
        // array.
        const std::pair<int, char> inputs[] = {{IDC_URL, 'U'},         {IDC_PAGE_NAME, 'P'}, {IDC_FILE_NAME, 'F'},
                                               {IDC_PAGE_ACTION, 'A'}, {IDC_SELECT_PAGE, 'S'}, {IDC_BROWSE, 'B'}};
        for (const auto& [nId, ch] : inputs)
            if (Item(p, nId)->isVisible())
                out += ch;
        return out;
    }

    // Declared before the dialog, which points to it, so that it is destroyed after the dialog.
    CXmlDocument m_site;
    std::unique_ptr<CMenuItemDialog> m_pDialog;
};

TEST_F(MenuItemDialogTest, ANewItemOpensAsAPageLinkAndOKFollowsTheText)
{
    const int nResult = Run([](CMenuItemDialog* p) {
        EXPECT_EQ(Utf8(p->windowTitle()), "Add Menu Item");
        EXPECT_EQ(Text(p, IDC_LINK_TYPE), "Page in this project");
        EXPECT_EQ(Text(p, IDC_PAGE_NAME), "Click 'Select' to choose a page");
        EXPECT_EQ(Text(p, IDC_LINK_LABEL), "&Page:");
        EXPECT_EQ(Shown(p), "PS");
        EXPECT_EQ(Text(p, IDC_TARGET), "Open in the same browser window");
        QWidget* pOK = Item(p, 1);
        EXPECT_TRUE(pOK->isEnabled());
        // OK follows the text box as it changes: emptying it disables the button at once, and a
        // single key enables it again.
        Type(p, IDC_TEXT, QString());
        EXPECT_FALSE(pOK->isEnabled());
        QTest::keyClicks(Item<QLineEdit>(p, IDC_TEXT), QStringLiteral("x"));
        EXPECT_TRUE(pOK->isEnabled());
        Click(p, 1);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(m_pDialog->m_strText, L"x");
    // No page was chosen, and the prompt shown in the page box must not end up in the link.
    EXPECT_EQ(m_pDialog->m_strURL, L"");
    EXPECT_EQ(m_pDialog->m_strTarget, L""); // a new item's target stays unset
    EXPECT_EQ(m_pDialog->m_strIcon, L"");
    // All bits set lies outside the range of RGB values, so an unset colour cannot be mistaken for
    // black, which is 0.
    EXPECT_EQ(m_pDialog->m_crColor, COLORREF(-1));
}

TEST_F(MenuItemDialogTest, AStoredItemOpensOnItsKindOfLink)
{
    const struct
    {
        const wchar_t* pszURL;
        const wchar_t* pszTarget;
        const char* pszKind;
        const char* pszLabel;
        const char* pszShown;
        int nInput;               // the input that shows the link
        const char* pszInput;     // and what it shows
        const char* pszBookmark;
        const char* pszTargetEntry;
        bool bValueEnabled;
    } cases[] = {
        {L"http://example.com", L"_blank", "External web address", "&URL:", "U", IDC_URL, "http://example.com", "",
         "Open in a new browser window", false},
        {L"MAILTO:me@example.com", L"", "Email address", "T&o:", "U", IDC_URL, "MAILTO:me@example.com", "",
         "Open in the same browser window", false},
        {L"file://C:\\docs\\a.pdf", L"myframe", "File", "Filename:", "FB", IDC_FILE_NAME, "C:\\docs\\a.pdf", "",
         "Open in another window or frame", true},
        {L"./products/bread.html#rye", L"_self", "Page in this project", "&Page:", "PS", IDC_PAGE_NAME, "bread", "rye",
         "Open in the same browser window", false},
        {L"smartlink://print", L"", "Page action", "Type:", "A", IDC_PAGE_ACTION, "Print the current page", "",
         "Open in the same browser window", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Utf8(CString(c.pszURL)));
        NewDialog();
        // A new dialog starts in add mode, so this has to be set before it opens; the window title
        // depends on it.
        m_pDialog->m_bAddMode = FALSE;
        m_pDialog->m_strURL = c.pszURL;
        m_pDialog->m_strTarget = c.pszTarget;
        Run([&](CMenuItemDialog* p) {
            EXPECT_EQ(Utf8(p->windowTitle()), "Edit Menu Item");
            EXPECT_EQ(Text(p, IDC_LINK_TYPE), c.pszKind);
            EXPECT_EQ(Text(p, IDC_LINK_LABEL), c.pszLabel);
            EXPECT_EQ(Shown(p), c.pszShown);
            EXPECT_EQ(Text(p, c.nInput), c.pszInput);
            EXPECT_EQ(Text(p, IDC_BOOKMARK), c.pszBookmark);
            EXPECT_EQ(Text(p, IDC_TARGET), c.pszTargetEntry);
            EXPECT_EQ(Item(p, IDC_TARGET_VALUE)->isEnabled(), c.bValueEnabled);
            // The frame name is compared only where the box is in use; for the other targets the
            // box is disabled and its content is left open.
            if (c.bValueEnabled)
            {
                EXPECT_EQ(Text(p, IDC_TARGET_VALUE), Utf8(CString(c.pszTarget)));
            }
            Click(p, 1);
        });
        // OK without changes gives the stored link and target back.
        EXPECT_EQ(m_pDialog->m_strURL, c.pszURL);
        // An empty target stays empty even though the list shows the same-window entry. Showing an
        // entry writes nothing; only choosing it stores _self.
        EXPECT_EQ(m_pDialog->m_strTarget, c.pszTarget);
    }
}

TEST_F(MenuItemDialogTest, APageAndBookmarkChosenWithSelectMakeTheLink)
{
    CModalWatchdog watchdog;
    const int nResult = Run([](CMenuItemDialog* p) {
        OnNextModal([](QWidget* pSelect) {
            auto* pTree = Item<QTreeWidget>(pSelect, 1006);
            // The search starts at the first top-level node and goes by the label shown in the
            // tree, which is the page's name and not its file name.
            pTree->setCurrentItem(FindNode(pTree->topLevelItem(0), "christmas"));
            Click(pSelect, 1);
        });
        Click(p, IDC_SELECT_PAGE);
        EXPECT_EQ(Text(p, IDC_PAGE_NAME), "christmas");
        // Must come after the page choice, which fills the list with the bookmarks of christmas.
        // Before it the list holds those of the current page.
        Choose(p, IDC_BOOKMARK, QStringLiteral("stollen"));
        Choose(p, IDC_TARGET, QStringLiteral("Open in a new browser window"));
        Click(p, 1);
    });
    EXPECT_EQ(nResult, 1);
    // The page's own address comes from the site structure, and the chosen bookmark is appended
    // after a #.
    EXPECT_EQ(m_pDialog->m_strURL, L"./products/seasonal/christmas.html#stollen");
    EXPECT_EQ(m_pDialog->m_strTarget, L"_blank");
    // Page links are not remembered in the address history.
    EXPECT_EQ(Utf8(GetProfileString(L"URL_History", L"URL_History0")), "");
}

TEST_F(MenuItemDialogTest, TheSelectDialogOpensOnThePageShown)
{
    m_pDialog->m_strURL = L"./about/team.html";
    Run([](CMenuItemDialog* p) {
        OnNextModal([](QWidget* pSelect) {
            auto* pTree = Item<QTreeWidget>(pSelect, 1006);
            ASSERT_NE(pTree->currentItem(), nullptr);
            // The selected node is worked out from the stored link: the address of team.html
            // resolves to the page named team.
            EXPECT_EQ(Utf8(pTree->currentItem()->text(0)), "team");
            Click(pSelect, 2);
        });
        Click(p, IDC_SELECT_PAGE);
        EXPECT_EQ(Text(p, IDC_PAGE_NAME), "team"); // a cancelled choice changes nothing
    });
}

TEST_F(MenuItemDialogTest, EmailAndWebAddressesAreTypedAndRemembered)
{
    const struct
    {
        const char* pszKind;
        const char* pszStartsWith;
        const char* pszTyped;
        const wchar_t* pszURL;
    } cases[] = {
        {"Email address", "mailto:", "mailto:me@example.com", L"mailto:me@example.com"},
        {"External web address", "http://", "https://example.org/a", L"https://example.org/a"},
    };
    // Counts across both cases, because the history grows: the first OK fills URL_History0 and the
    // second URL_History1.
    int nStored = 0;
    for (const auto& c : cases)
    {
        NewDialog();
        m_pDialog->m_strURL = L"http://old.example.com";
        m_pDialog->m_strTarget = L"_blank";
        Run([&](CMenuItemDialog* p) {
            if (std::string(c.pszKind) == "External web address")
                Choose(p, IDC_LINK_TYPE, QStringLiteral("Email address")); // so that choosing it changes the kind
            Choose(p, IDC_LINK_TYPE, QString::fromUtf8(c.pszKind));
            // Changing the kind throws the old address away and leaves only the prefix of the new
            // kind in the box.
            EXPECT_EQ(Text(p, IDC_URL), c.pszStartsWith);
            QWidget* pFocus = p->focusWidget();
            // An editable combo box and its inner line edit share the focus, so either of them may
            // be reported.
            EXPECT_TRUE(pFocus == Item(p, IDC_URL) || pFocus == Item<QComboBox>(p, IDC_URL)->lineEdit());
            Type(p, IDC_URL, QString::fromUtf8(c.pszTyped));
            Click(p, 1);
        });
        EXPECT_EQ(m_pDialog->m_strURL, c.pszURL);
        EXPECT_EQ(m_pDialog->m_strTarget, L""); // e-mail drops the target, and so the web address after it
        CString strName;
        strName.Format(L"URL_History%d", nStored++);
        // An entry is stored with a closing "|", which is not part of the address itself.
        EXPECT_EQ(GetProfileString(L"URL_History", strName), CString(c.pszURL) + L"|");
    }
    // The next dialog offers both addresses.
    NewDialog();
    Run([](CMenuItemDialog* p) {
        auto* pURL = Item<QComboBox>(p, IDC_URL);
        // Only what was in the box on OK is remembered. The old address that both dialogs opened
        // with was replaced before that, so it does not count.
        ASSERT_EQ(pURL->count(), 2);
        // The later address has the higher index, so the list runs from oldest to newest here.
        EXPECT_EQ(Utf8(pURL->itemText(1)), "https://example.org/a");
    });
}

TEST_F(MenuItemDialogTest, AFileIsChosenWithBrowse)
{
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("report.pdf"));
    // Creates an empty file, so that the file dialog has something real to select. The temporary
    // object closes it at the end of the statement.
    QFile(strFile).open(QIODevice::WriteOnly);
    m_pDialog->m_strURL = L"http://x.example";
    const int nResult = Run([&](CMenuItemDialog* p) {
        Choose(p, IDC_LINK_TYPE, QStringLiteral("File"));
        EXPECT_EQ(Shown(p), "FB");
        EXPECT_EQ(Text(p, IDC_LINK_LABEL), "Filename:");
        OnNextModal([&](QWidget* pModal) {
            auto* pFiles = qobject_cast<QFileDialog*>(pModal);
            ASSERT_NE(pFiles, nullptr);
            pFiles->setDirectory(dir.path());
            pFiles->selectFile(strFile);
            // QFileDialog makes accept protected, so it is called through QDialog, where it is
            // public. The call is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(pFiles)->accept();
        });
        Click(p, IDC_BROWSE);
        EXPECT_EQ(Text(p, IDC_FILE_NAME), Utf8(strFile));
        Click(p, 1);
    });
    EXPECT_EQ(nResult, 1);
    // The box shows the bare path; the prefix is added only when OK composes the link.
    EXPECT_EQ(m_pDialog->m_strURL, L"file://" + FromQString(strFile));
}

TEST_F(MenuItemDialogTest, APageActionIsStoredAsAHostAction)
{
    m_pDialog->m_strURL = L"smartlink://back";
    m_pDialog->m_strTarget = L"_blank";
    Run([](CMenuItemDialog* p) {
        // The list shows labels, while the link stores the action's fixed word: back opens as
        // "Back", and "Reload Page" is stored as reload.
        EXPECT_EQ(Text(p, IDC_PAGE_ACTION), "Back");
        Choose(p, IDC_PAGE_ACTION, QStringLiteral("Reload Page"));
        Click(p, 1);
    });
    EXPECT_EQ(m_pDialog->m_strURL, L"smartlink://reload");
    // The action changed but the kind of link did not, and the stored target is kept.
    EXPECT_EQ(m_pDialog->m_strTarget, L"_blank");
}

TEST_F(MenuItemDialogTest, TargetsComeFromTheListOrTheValueBox)
{
    const struct
    {
        const char* pszEntry;
        // Null for the entries that need no name. It also serves as the expected state of the
        // value box, which is enabled only where there is something to type.
        const char* pszTyped;
        const wchar_t* pszTarget;
    } cases[] = {
        {"Open in the same browser window", nullptr, L"_self"},
        {"Open in a new browser window", nullptr, L"_blank"},
        {"Open in another window or frame", "sidebar", L"sidebar"},
    };
    for (const auto& c : cases)
    {
        NewDialog();
        m_pDialog->m_strURL = L"http://example.com";
        Run([&](CMenuItemDialog* p) {
            Choose(p, IDC_TARGET, QString::fromUtf8(c.pszEntry));
            EXPECT_EQ(Item(p, IDC_TARGET_VALUE)->isEnabled(), c.pszTyped != nullptr);
            if (c.pszTyped)
                Type(p, IDC_TARGET_VALUE, QString::fromUtf8(c.pszTyped));
            Click(p, 1);
        });
        // The first row picks the entry that already shows for an unset target and still ends as
        // _self. A list left alone would have kept the target empty.
        EXPECT_EQ(m_pDialog->m_strTarget, c.pszTarget);
    }
}

TEST_F(MenuItemDialogTest, IconsComeFromTheFontAndStayUnlessChosen)
{
    m_pDialog->m_strIcon = L"no-such-icon";
    Run([](CMenuItemDialog* p) {
        auto* pIcons = Item<QComboBox>(p, IDC_ICON);
        EXPECT_EQ(Utf8(pIcons->currentText()), "(none)");
        EXPECT_GT(pIcons->count(), 500); // the Font Awesome names
        Click(p, 1);
    });
    // The list cannot show a name that the font lacks and falls back to "(none)", but OK without a
    // choice must not erase the stored icon.
    EXPECT_EQ(m_pDialog->m_strIcon, L"no-such-icon");

    NewDialog();
    // Set before the dialog opens, because the icon list is filled from this font.
    m_pDialog->m_strIconFont = L"Material Icons";
    m_pDialog->m_strIcon = L"HOME";
    Run([](CMenuItemDialog* p) {
        auto* pIcons = Item<QComboBox>(p, IDC_ICON);
        // The stored HOME is matched without regard to case. Searching backwards from position 0
        // finds the text only at the very start, so this tests for a prefix.
        EXPECT_EQ(Utf8(pIcons->currentText()).rfind("home", 0), 0u) << "first entry that begins with the name";
        Choose(pIcons, QStringLiteral("face"));
        Click(p, 1);
    });
    EXPECT_EQ(m_pDialog->m_strIcon, L"face");

    NewDialog();
    m_pDialog->m_strIcon = L"home";
    Run([](CMenuItemDialog* p) {
        Choose(p, IDC_ICON, QStringLiteral("(none)"));
        Click(p, 1);
    });
    // Here "(none)" was chosen and clears the icon, whereas in the first dialog the same entry was
    // merely shown.
    EXPECT_EQ(m_pDialog->m_strIcon, L"");
}

TEST_F(MenuItemDialogTest, TheColourComesFromThePicker)
{
    m_pDialog->m_crColor = 0x00FF00;
    Run([](CMenuItemDialog* p) {
        auto* pPicker = Item<CColorPicker>(p, IDC_COLOR);
        EXPECT_EQ(pPicker->GetColor(), 0x00FF00u);
        QTest::mouseClick(pPicker, Qt::LeftButton);
        // The click opens the popup without blocking, so the test can fetch it from the picker and
        // send it keys directly.
        CColorPopup* pPopup = pPicker->GetPopup();
        ASSERT_NE(pPopup, nullptr);
        // From no cell, Right goes to the "More Colors..." row, and on to the first colours.
        QTest::keyClick(pPopup, Qt::Key_Right);
        QTest::keyClick(pPopup, Qt::Key_Right);
        QTest::keyClick(pPopup, Qt::Key_Right);
        // The three presses land on the row, the first cell and the second cell in turn. Return
        // takes the second cell before OK reads the colour.
        QTest::keyClick(pPopup, Qt::Key_Return);
        Click(p, 1);
    });
    // RGB puts red in the lowest byte, so the value compared is 0x701919.
    EXPECT_EQ(m_pDialog->m_crColor, RGB(0x19, 0x19, 0x70)); // Midnight Blue, the second cell
}
} // namespace
