// The General page through its widgets: the tree, its buttons, drag and drop, the clipboard and
// the icon font settings, with the results read back from the widget after the sheet closed.

#include "ui/GeneralPage.h"
#include "SheetDriver.h"
#include "menu/MenuClipboard.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>

namespace
{
// The text box of the item dialog that the page opens.
constexpr int IDC_ITEM_TEXT = 142;

// Tests that drive the General page inside the real sheet. RunSheet opens the sheet on an
// extension and runs the callback while it is open. The last argument then closes it with OK
// (true) or Cancel (false). Checks inside the callback read the widgets, and checks after RunSheet
// read what was stored in the extension. Googletest builds a new fixture for each test, so edits
// to m_ext do not carry over.
class GeneralPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UiTestApp();
        ClearUserSettings();
        // Qt's clipboard needs the application object, so UiTestApp() runs first. The clipboard
        // outlives a single test: a menu left there by one test would enable Paste in the next,
        // where it is expected to start disabled.
        QGuiApplication::clipboard()->clear();
    }

    QWidget* General(QWidget* pSheet) { return ShowPage(pSheet, 0); }

    // Default construction already fills in the sample menu: HOME, BLOG, WORK and ABOUT at indices
    // 0 to 3. Tests therefore address BLOG as m_Items[1] without setting anything up.
    CQuorvexExtension m_ext;
};

TEST_F(GeneralPageTest, OpensOnTheWholeMenuAndCancelKeepsIt)
{
    // The stored record is compared as bytes, so a change to a field that the tree does not show
    // would also be caught.
    const std::vector<BYTE> before = StoreRecord(m_ext);
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QTreeWidgetItem* pRoot = MenuRoot(pSheet);
            ASSERT_NE(pRoot, nullptr);
            EXPECT_EQ(Utf8(pRoot->text(0)), "Menu");
            EXPECT_EQ(DumpChildren(pRoot), kSampleMenu);
            EXPECT_TRUE(FindNode(pRoot, "BLOG")->isExpanded());
            EXPECT_TRUE(FindNode(pRoot, "WORK")->isExpanded());
            // The root cannot be collapsed, by keyboard or otherwise.
            pRoot->setExpanded(false);
            // No event loop runs between the two calls, so the tree has to expand the root again
            // within setExpanded() itself.
            EXPECT_TRUE(pRoot->isExpanded());
            // Edits that Cancel must throw away.
            SelectNode(pSheet, "BLOG");
            Click(General(pSheet), CGeneralPage::IDC_DELETE);
            SelectNode(pSheet, "WORK");
            Click(General(pSheet), CGeneralPage::IDC_MOVE_UP);
            // Deleting BLOG leaves HOME, WORK, ABOUT, and moving WORK up puts it before HOME.
            // Checking this first proves that the edits took effect; otherwise the unchanged
            // record after Cancel would show nothing.
            EXPECT_EQ(DumpChildren(pRoot), "WORK(Web Design,Typography,Applications),HOME,ABOUT");
        },
        false);
    EXPECT_EQ(StoreRecord(m_ext), before);
}

TEST_F(GeneralPageTest, AddProposesAFreeTextAndAppendsBelowTheSelection)
{
    CMenuItem taken;
    taken.m_strText = L"Item1";
    m_ext.m_Items.Add(taken);
    // Item1 is taken at the top level and item2 inside BLOG, in lower case. The proposal must be
    // Item3, so the search for a free text covers sub-items and ignores case.
    taken.m_strText = L"item2";
    m_ext.m_Items[1].m_SubItems.Add(taken);
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QWidget* pPage = General(pSheet);
            // With no current item there is no parent to add to, so the new item goes to the end
            // of the top level, after Item1.
            MenuTree(pSheet)->setCurrentItem(nullptr);
            // The handler has to be queued before the click, because the click opens a modal
            // dialog and does not return until that dialog closes. Button 1 accepts the dialog and
            // button 2 cancels it.
            OnNextModal([](QWidget* pDialog) {
                EXPECT_EQ(Utf8(pDialog->windowTitle()), "Add Menu Item");
                EXPECT_EQ(Utf8(Item<QLineEdit>(pDialog, IDC_ITEM_TEXT)->text()), "Item3");
                Click(pDialog, 1);
            });
            Click(pPage, CGeneralPage::IDC_ADD);
            SelectNode(pSheet, "BLOG");
            OnNextModal([](QWidget* pDialog) {
                Type(pDialog, IDC_ITEM_TEXT, QStringLiteral("News"));
                Click(pDialog, 1);
            });
            Click(pPage, CGeneralPage::IDC_ADD);
            // A cancelled dialog adds nothing.
            OnNextModal([](QWidget* pDialog) { Click(pDialog, 2); });
            Click(pPage, CGeneralPage::IDC_ADD);
        },
        true);
    // Four sample items plus Item1 and Item3 make six. The assertion stops the test before
    // m_Items[5] is read from a shorter array.
    ASSERT_EQ(m_ext.m_Items.GetSize(), 6);
    EXPECT_EQ(DumpItems(m_ext.m_Items),
              "HOME,BLOG(Design,HTML,CSS,JavaScript,item2,News),WORK(Web Design,Typography,Applications),ABOUT,"
              "Item1,Item3");
    // BLOG's four sample sub-items take indices 0 to 3 and item2 takes 4, so News is at 5.
    const CMenuItem& news = m_ext.m_Items[1].m_SubItems[5];
    EXPECT_EQ(news.m_strTextCopy, L"News");
    // COLORREF(-1) marks an item without a colour of its own, which is how a new item starts.
    EXPECT_EQ(news.m_crColor, COLORREF(-1));
    EXPECT_EQ(news.m_strTarget, L"");
    EXPECT_EQ(m_ext.m_Items[5].m_strTextCopy, L"Item3");
}

TEST_F(GeneralPageTest, EditChangesTheNodeAndLeavesItsSubItems)
{
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QTreeWidget* pTree = MenuTree(pSheet);
            // Edit on the root, or with nothing selected, opens nothing.
            SelectNode(pSheet, "Menu");
            Click(General(pSheet), CGeneralPage::IDC_EDIT);
            // The sheet is still the active modal widget, which shows that Edit on the root opened
            // no dialog above it.
            EXPECT_EQ(QApplication::activeModalWidget(), pSheet);
            // The pointer is used again after the edit, so editing must update this node in place
            // and not replace it with a new one.
            QTreeWidgetItem* pBlog = SelectNode(pSheet, "BLOG");
            OnNextModal([](QWidget* pDialog) {
                EXPECT_EQ(Utf8(pDialog->windowTitle()), "Edit Menu Item");
                EXPECT_EQ(Utf8(Item<QLineEdit>(pDialog, IDC_ITEM_TEXT)->text()), "BLOG");
                Type(pDialog, IDC_ITEM_TEXT, QStringLiteral("Journal"));
                Click(pDialog, 1);
            });
            // Double-clicking a node is the other way to open the edit dialog. The event goes to
            // the viewport because visualItemRect() gives viewport coordinates.
            DoubleClickAt(pTree->viewport(), pTree->visualItemRect(pBlog).center());
            EXPECT_EQ(Utf8(pBlog->text(0)), "Journal");
        },
        true);
    EXPECT_EQ(m_ext.m_Items[1].m_strText, L"Journal");
    EXPECT_EQ(m_ext.m_Items[1].m_strTextCopy, L"Journal");
    // Only the text was typed over, so the colour the item already had must come through the
    // dialog and OK unchanged.
    EXPECT_EQ(m_ext.m_Items[1].m_crColor, 0xDAEDD4u);
    EXPECT_EQ(m_ext.m_Items[1].m_SubItems.GetSize(), 4);
}

TEST_F(GeneralPageTest, ReorderingButtonsMoveTheSelectionAndFollowIt)
{
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QWidget* pPage = General(pSheet);
            QTreeWidget* pTree = MenuTree(pSheet);
            SelectNode(pSheet, "HTML");
            EXPECT_TRUE(Item(pPage, CGeneralPage::IDC_MOVE_UP)->isEnabled());
            Click(pPage, CGeneralPage::IDC_MOVE_UP);
            EXPECT_EQ(Utf8(pTree->currentItem()->text(0)), "HTML");
            EXPECT_FALSE(Item(pPage, CGeneralPage::IDC_MOVE_UP)->isEnabled()); // first of its siblings now
            // Indenting puts a node under its previous sibling, and the first sibling has none.
            EXPECT_FALSE(Item(pPage, CGeneralPage::IDC_INDENT)->isEnabled());
            EXPECT_TRUE(Item(pPage, CGeneralPage::IDC_OUTDENT)->isEnabled());

            SelectNode(pSheet, "WORK");
            // WORK becomes the last sub-item of BLOG, its previous sibling, and takes its own
            // three sub-items along. Being last there, it can no longer move down.
            Click(pPage, CGeneralPage::IDC_INDENT);
            EXPECT_EQ(DumpChildren(pTree->topLevelItem(0)),
                      "HOME,BLOG(HTML,Design,CSS,JavaScript,WORK(Web Design,Typography,Applications)),ABOUT");
            EXPECT_FALSE(Item(pPage, CGeneralPage::IDC_MOVE_DOWN)->isEnabled());
            // Outdenting puts the node directly after its former parent, so WORK returns to its
            // place between BLOG and ABOUT.
            Click(pPage, CGeneralPage::IDC_OUTDENT);
            EXPECT_EQ(Utf8(pTree->currentItem()->text(0)), "WORK");
            SelectNode(pSheet, "HOME");
            // HOME changes places with the whole of BLOG, not with BLOG's first sub-item, which
            // gives BLOG, HOME, WORK, ABOUT.
            Click(pPage, CGeneralPage::IDC_MOVE_DOWN);
            // The root allows no move at all.
            SelectNode(pSheet, "Menu");
            for (int nId : {CGeneralPage::IDC_MOVE_UP, CGeneralPage::IDC_MOVE_DOWN, CGeneralPage::IDC_OUTDENT, CGeneralPage::IDC_INDENT})
                EXPECT_FALSE(Item(pPage, nId)->isEnabled()) << nId;
            // These buttons stay enabled on the root even though Edit and Delete do nothing there;
            // the pages' handlers have to check for the root themselves.
            for (int nId : {CGeneralPage::IDC_ADD, CGeneralPage::IDC_EDIT, CGeneralPage::IDC_DELETE, CGeneralPage::IDC_COPY})
                EXPECT_TRUE(Item(pPage, nId)->isEnabled()) << nId;
        },
        true);
    EXPECT_EQ(DumpItems(m_ext.m_Items),
              "BLOG(HTML,Design,CSS,JavaScript),HOME,WORK(Web Design,Typography,Applications),ABOUT");
}

TEST_F(GeneralPageTest, DeleteTakesTheSubtreeButNeverTheRoot)
{
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            SelectNode(pSheet, "Menu");
            // The root stays selected for this click. Had it removed anything, the dump below
            // would lack more than WORK.
            Click(General(pSheet), CGeneralPage::IDC_DELETE);
            SelectNode(pSheet, "WORK");
            Click(General(pSheet), CGeneralPage::IDC_DELETE);
            EXPECT_EQ(DumpChildren(MenuRoot(pSheet)), "HOME,BLOG(Design,HTML,CSS,JavaScript),ABOUT");
        },
        true);
    EXPECT_EQ(DumpItems(m_ext.m_Items), "HOME,BLOG(Design,HTML,CSS,JavaScript),ABOUT");
}

// Drags a node onto another point of the tree with the left button, as the mouse does.
void Drag(QTreeWidget* pTree, QTreeWidgetItem* pFrom, QPoint ptTo)
{
    QWidget* pViewport = pTree->viewport();
    const QPoint ptFrom = pTree->visualItemRect(pFrom).center();
    QTest::mousePress(pViewport, Qt::LeftButton, {}, ptFrom);
    // The first move goes one pixel past Qt's start-drag distance, so the press counts as a drag
    // and not as a click. The second move then carries the node to the drop point.
    QTest::mouseMove(pViewport, ptFrom + QPoint(QApplication::startDragDistance() + 1, 0));
    QTest::mouseMove(pViewport, ptTo);
    QTest::mouseRelease(pViewport, Qt::LeftButton, {}, ptTo);
}

TEST_F(GeneralPageTest, DroppingANodeMovesItUnderTheTarget)
{
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QTreeWidget* pTree = MenuTree(pSheet);
            QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
            // The rectangle is looked up again at each call, because an earlier drop shifts the
            // rows below it.
            const auto center = [&](const char* psz) { return pTree->visualItemRect(FindNode(pRoot, psz)).center(); };
            // Onto its own sub-item: nothing changes.
            Drag(pTree, FindNode(pRoot, "BLOG"), center("HTML"));
            // A node placed below its own sub-item would cut both off from the root, so this drop
            // must be refused.
            EXPECT_EQ(DumpChildren(pRoot), kSampleMenu);
            // Onto its parent: first among its siblings.
            Drag(pTree, FindNode(pRoot, "HTML"), center("BLOG"));
            // HTML was second below BLOG and is now first. The moved node also becomes the current
            // one.
            EXPECT_EQ(Utf8(pTree->currentItem()->text(0)), "HTML");
            // Onto another node: its last sub-item.
            Drag(pTree, FindNode(pRoot, "CSS"), center("WORK"));
            // Onto empty space below the last node: nothing changes.
            Drag(pTree, FindNode(pRoot, "ABOUT"), QPoint(5, pTree->viewport()->height() - 3));
            // The root is not dragged.
            Drag(pTree, pRoot, center("ABOUT"));
            // BLOG was HTML, Design, CSS, JavaScript after the second drag, and the third took CSS
            // to the end of WORK. ABOUT still being last shows that the drops on empty space and
            // from the root had no effect.
            EXPECT_EQ(DumpChildren(pRoot), "HOME,BLOG(HTML,Design,JavaScript),WORK(Web Design,Typography,"
                                           "Applications,CSS),ABOUT");
            // No drop highlight stays behind.
            EXPECT_EQ(FindNode(pRoot, "WORK")->background(0).style(), Qt::NoBrush);
        },
        true);
    EXPECT_EQ(DumpItems(m_ext.m_Items),
              "HOME,BLOG(HTML,Design,JavaScript),WORK(Web Design,Typography,Applications,CSS),ABOUT");
}

TEST_F(GeneralPageTest, CopyAndPasteReproduceTheTreeWithoutColours)
{
    // A link on a nested item shows that the clipboard carries more than the texts, and at more
    // than one level.
    m_ext.m_Items[1].m_SubItems[0].m_strURL = L"./design.html";
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QWidget* pPage = General(pSheet);
            EXPECT_FALSE(Item(pPage, CGeneralPage::IDC_PASTE)->isEnabled());
            // What is copied is the tree as shown, with the items added since the sheet opened.
            OnNextModal([](QWidget* pDialog) {
                Type(pDialog, IDC_ITEM_TEXT, QStringLiteral("CONTACT"));
                Click(pDialog, 1);
            });
            SelectNode(pSheet, "Menu");
            Click(pPage, CGeneralPage::IDC_ADD);
            Click(pPage, CGeneralPage::IDC_COPY);
            EXPECT_TRUE(Item(pPage, CGeneralPage::IDC_PASTE)->isEnabled());
            SelectNode(pSheet, "HOME");
            Click(pPage, CGeneralPage::IDC_DELETE);
            Click(pPage, CGeneralPage::IDC_PASTE);
            // HOME is back in first place and nothing appears twice, so Paste replaces the whole
            // tree and does not add to it.
            EXPECT_EQ(DumpChildren(MenuRoot(pSheet)), std::string(kSampleMenu) + ",CONTACT");
        },
        true);
    ASSERT_EQ(m_ext.m_Items.GetSize(), 5);
    EXPECT_EQ(m_ext.m_Items[1].m_SubItems[0].m_strURL, L"./design.html");
    // Colours are not part of what is copied. BLOG had one in the sample menu and comes back with
    // COLORREF(-1) like the others.
    for (const CMenuItem& item : m_ext.m_Items)
        EXPECT_EQ(item.m_crColor, COLORREF(-1)) << Utf8(item.m_strText);
}

TEST_F(GeneralPageTest, PasteFollowsClipboardChangesWhileTheSheetIsOpen)
{
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QWidget* pPage = General(pSheet);
            EXPECT_FALSE(Item(pPage, CGeneralPage::IDC_PASTE)->isEnabled());
            // Another widget, or another program, puts a menu on the clipboard, then replaces it.
            CMenuItemArray other;
            other.Add(CMenuItem());
            other[0].m_strText = L"ELSEWHERE";
            CopyMenuItemsToClipboard(other);
            // Nothing on the page was touched since the last check, so the button can only have
            // changed because the page reacts to the clipboard itself.
            EXPECT_TRUE(Item(pPage, CGeneralPage::IDC_PASTE)->isEnabled());
            QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
            EXPECT_FALSE(Item(pPage, CGeneralPage::IDC_PASTE)->isEnabled());
        },
        false);
}

TEST_F(GeneralPageTest, PasteWithoutAMenuOnTheClipboardChangesNothing)
{
    // The text is set before the sheet opens, so this covers the state that the button starts in
    // and not its reaction to a change.
    QGuiApplication::clipboard()->setText(QStringLiteral("not a menu"));
    const std::vector<BYTE> before = StoreRecord(m_ext);
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QWidget* pPage = General(pSheet);
            EXPECT_FALSE(Item(pPage, CGeneralPage::IDC_PASTE)->isEnabled());
            Item(pPage, CGeneralPage::IDC_PASTE)->setEnabled(true); // even when pressed anyway
            Click(pPage, CGeneralPage::IDC_PASTE);
            EXPECT_EQ(DumpChildren(MenuRoot(pSheet)), kSampleMenu);
        },
        true);
    // The sheet closed with OK here, so writing back an unedited tree must reproduce the record
    // byte for byte.
    EXPECT_EQ(StoreRecord(m_ext), before);
}

TEST_F(GeneralPageTest, IconFontFollowsTheLibraryAndSurvivesWithoutOne)
{
    // The table below keeps bare pointers into this string, so it has to stay alive and unmodified
    // until the loop ends.
    const CString strLibrary = text::FromUtf8(TIERVANE_SOURCE_DIR "/tests/output/data/fontlib/");
    // The first two members are set before the sheet opens, the next two are checked while it is
    // open, and pszAfterOK is checked after OK. Names match without regard to case and show in the
    // list's spelling. An enabled list writes that spelling back, so "twice" becomes "Twice",
    // while a disabled one leaves "font awesome" as it was stored.
    const struct
    {
        const wchar_t* pszLibrary;
        const wchar_t* pszStored;
        bool bEnabled;
        const char* pszShown;
        const wchar_t* pszAfterOK;
    } cases[] = {
        // Without a library folder the disabled list shows the stored font, which stays.
        {L"", L"Material Library", false, "Material Library", L"Material Library"},
        {L"", L"font awesome", false, "Font Awesome", L"font awesome"},
        {L"", L"", false, "Font Awesome", L""},
        {strLibrary, L"twice", true, "Twice", L"Twice"},
        {strLibrary, L"Font Awesome", true, "Font Awesome", L"Font Awesome"},
        // A font the library does not have selects the first entry, which OK then stores.
        {strLibrary, L"Gone", true, "Font Awesome", L"Font Awesome"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Utf8(CString(c.pszStored)));
        // A separate extension for each case keeps the font stored by one from leaking into the
        // next.
        CQuorvexExtension ext;
        ext.m_strFontLibraryFolder = c.pszLibrary;
        ext.m_strIconFont = c.pszStored;
        RunSheet(
            ext,
            [&](QWidget* pSheet) {
                auto* pList = Item<QComboBox>(General(pSheet), CGeneralPage::IDC_ICON_FONT);
                EXPECT_EQ(pList->isEnabled(), c.bEnabled);
                EXPECT_EQ(Utf8(pList->currentText()), c.pszShown);
                // Font Awesome and the library's one font, or the stored one when it is another.
                EXPECT_EQ(pList->count(), Utf8(pList->currentText()) != "Font Awesome" || c.bEnabled ? 2 : 1);
            },
            true);
        EXPECT_EQ(ext.m_strIconFont, c.pszAfterOK);
    }
}

TEST_F(GeneralPageTest, ChoosingAnIconFontAndInlineSvgIsStoredOnOK)
{
    m_ext.m_strFontLibraryFolder = text::FromUtf8(TIERVANE_SOURCE_DIR "/tests/output/data/fontlib/");
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QWidget* pPage = General(pSheet);
            Choose(pPage, CGeneralPage::IDC_ICON_FONT, QStringLiteral("Twice"));
            QTest::mouseClick(Item<QCheckBox>(pPage, CGeneralPage::IDC_INLINE_SVG), Qt::LeftButton);
            // A new item's dialog offers the icons of the font chosen just now.
            OnNextModal([](QWidget* pDialog) {
                auto* pIcons = Item<QComboBox>(pDialog, 5065);
                // More than one entry means that icons follow "(none)". OK has not been pressed on
                // the sheet yet, so the dialog has to work from the page's current choice.
                EXPECT_GT(pIcons->count(), 1);
                EXPECT_EQ(Utf8(pIcons->itemText(0)), "(none)");
                Click(pDialog, 2);
            });
            Click(pPage, CGeneralPage::IDC_ADD);
        },
        true);
    EXPECT_EQ(m_ext.m_strIconFont, L"Twice");
    EXPECT_TRUE(m_ext.m_bInlineSVG);
}
} // namespace
