// The Select Page dialog: the tree from the site structure, pre-selection, the folder expanded
// last, what OK accepts, and how the dialog resizes.

#include "ModalDriver.h"
#include "UiTestSupport.h"
#include "ui/RegistryKey.h"
#include "ui/SelectPageDialog.h"
#include "xml/XmlDocument.h"

#include <QSizeGrip>

namespace
{
// Drives the real modal dialog on the example site. A step queued with OnNextModal acts on the
// open dialog while DoModal blocks, and the test then reads the outcome from the return value,
// m_pSelected, the document or the stored settings. Run wraps this for the example site; tests
// with a document of their own queue the step themselves. Control 1 is OK and control 2 Cancel,
// and a step must end in one of them or in a choice that closes the dialog, or DoModal does not
// return.
class SelectPageDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UiTestApp();
        // The folder expanded last is kept in the settings, so one left by an earlier test would
        // change what the tree shows on opening.
        ClearUserSettings();
        // A fatal failure in SetUp keeps the test body from running without a site.
        ASSERT_TRUE(m_site.LoadFile(text::FromUtf8(TIERVANE_SOURCE_DIR "/examples/site.xml")));
    }

    // Runs the dialog on the site with pre-selection strPage; steps act on it while it is open.
    int Run(const CString& strPage, const std::function<void(CSelectPageDialog*)>& steps)
    {
        CModalWatchdog watchdog;
        // Stays alive after Run returns, so that tests can read m_pSelected. The dialog of an
        // earlier Run is destroyed here, after the new one is built.
        m_pDialog = std::make_unique<CSelectPageDialog>();
        m_pDialog->m_pSiteStructure = &m_site;
        m_pDialog->m_strPageName = strPage;
        CSelectPageDialog* pDialog = m_pDialog.get();
        // Queued before DoModal, which does not return until the dialog closes. The lambda holds
        // its own copy of steps and the plain dialog pointer.
        OnNextModal([=](QWidget*) {
            steps(pDialog);
            // Steps that chose a page have closed the dialog already; otherwise Cancel ends it,
            // and Run returns 2.
            if (pDialog->isVisible())
                Click(pDialog, 2);
        });
        return m_pDialog->DoModal();
    }

    static QTreeWidgetItem* Root(CSelectPageDialog* p) { return p->m_wndTree->topLevelItem(0); }
    static QTreeWidgetItem* Node(CSelectPageDialog* p, const char* psz) { return FindNode(Root(p), psz); }

    static void DoubleClick(CSelectPageDialog* p, QTreeWidgetItem* pNode)
    {
        QTreeWidget* pTree = p->m_wndTree;
        // The rectangle is in viewport coordinates, so the node is scrolled into view before its
        // centre is used as the click position.
        pTree->scrollToItem(pNode);
        DoubleClickAt(pTree->viewport(), pTree->visualItemRect(pNode).center());
    }

    // Declared before the dialog and therefore destroyed after it, as the dialog holds a pointer
    // to this document.
    CXmlDocument m_site;
    std::unique_ptr<CSelectPageDialog> m_pDialog;
};

TEST_F(SelectPageDialogTest, ShowsFoldersAndPagesWithoutBookmarks)
{
    CXmlDocument site;
    // Page and FOLDER are recognised whatever their case. The bookmark gets no node, and the
    // unknown asset element is left out together with the page inside it.
    ASSERT_TRUE(site.Parse(L"<site><Page name=\"Home\" url=\"./home.html\"><bookmark name=\"top\"/></Page>"
                           L"<FOLDER name=\"Docs\"><page name=\"Guide\" url=\"./docs/guide.html\"/></FOLDER>"
                           L"<asset name=\"logo\"><page name=\"hidden\"/></asset></site>"));
    m_pDialog = std::make_unique<CSelectPageDialog>();
    m_pDialog->m_pSiteStructure = &site;
    OnNextModal([&](QWidget*) {
        EXPECT_EQ(Utf8(Root(m_pDialog.get())->text(0)), "Web Site");
        EXPECT_EQ(DumpChildren(Root(m_pDialog.get())), "Home,Docs(Guide)");
        Click(m_pDialog.get(), 2);
    });
    CModalWatchdog watchdog;
    m_pDialog->DoModal();
}

TEST_F(SelectPageDialogTest, NamesAreLowerCasedInTheDocumentItself)
{
    CXmlDocument site;
    ASSERT_TRUE(site.Parse(L"<site><Page name=\"Home\" url=\"./home.html\"/><FOLDER name=\"Docs\"/><Other name=\"x\"/></site>"));
    m_pDialog = std::make_unique<CSelectPageDialog>();
    m_pDialog->m_pSiteStructure = &site;
    OnNextModal([&](QWidget*) {
        EXPECT_EQ(DumpChildren(Root(m_pDialog.get())), "Home,Docs");
        Click(m_pDialog.get(), 2);
    });
    CModalWatchdog watchdog;
    m_pDialog->DoModal();
    // Read after the dialog has closed: filling the tree rewrites the element names in the
    // caller's document, even that of Other, which gets no node.
    std::string names;
    for (const CXmlElement* p : site.m_Root.m_Children)
        names += Utf8(p->m_strName) + " ";
    EXPECT_EQ(names, "page folder other ");
}

TEST_F(SelectPageDialogTest, DoubleClickOnAPageChoosesItAndOnAFolderDoesNot)
{
    const int nResult = Run(L"", [](CSelectPageDialog* p) {
        // On a folder the double click expands and leaves the dialog open, which also brings
        // pastries into view for the second one.
        DoubleClick(p, Node(p, "Products"));
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(Node(p, "Products")->isExpanded());
        DoubleClick(p, Node(p, "pastries"));
    });
    // The double click on the page gives the same result as OK, although the OK button was not
    // clicked.
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(m_pDialog->m_pSelected, nullptr);
    EXPECT_EQ(Utf8(m_pDialog->m_pSelected->GetAttribute(L"url")), "./products/pastries.html");
}

TEST_F(SelectPageDialogTest, OKFollowsTheSelectionAndRefusesFolders)
{
    const int nResult = Run(L"", [](CSelectPageDialog* p) {
        QWidget* pOK = Item(p, 1);
        // A folder has no page to link to, so selecting it disables OK.
        p->m_wndTree->setCurrentItem(Node(p, "About"));
        EXPECT_FALSE(pOK->isEnabled());
        p->m_wndTree->setCurrentItem(Root(p)); // the root leaves OK as it was
        EXPECT_FALSE(pOK->isEnabled());
        QTest::keyClick(p->m_wndTree, Qt::Key_Return); // Enter with a folder closes nothing
        EXPECT_TRUE(p->isVisible());
        // A page enables OK again after the folder had disabled it; the click below then closes
        // the dialog, and Run has nothing left to cancel.
        p->m_wndTree->setCurrentItem(Node(p, "team"));
        EXPECT_TRUE(pOK->isEnabled());
        Click(p, 1);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(Utf8(m_pDialog->m_pSelected->GetAttribute(L"name")), "team");
}

TEST_F(SelectPageDialogTest, AnEmptySiteShowsTheRootAloneAndOnlyCancelCloses)
{
    // Not parsed from anything, so its root has no children and the tree has nothing to offer
    // below its own root.
    CXmlDocument empty;
    m_pDialog = std::make_unique<CSelectPageDialog>();
    m_pDialog->m_pSiteStructure = &empty;
    OnNextModal([&](QWidget*) {
        CSelectPageDialog* p = m_pDialog.get();
        EXPECT_EQ(p->m_wndTree->topLevelItemCount(), 1);
        EXPECT_EQ(Root(p)->childCount(), 0);
        p->m_wndTree->setCurrentItem(Root(p));
        // With the root selected there is no page to return, so a click on OK must leave the
        // dialog open.
        Click(p, 1);
        EXPECT_TRUE(p->isVisible());
        Click(p, 2);
    });
    CModalWatchdog watchdog;
    EXPECT_EQ(m_pDialog->DoModal(), 2);
    EXPECT_EQ(m_pDialog->m_pSelected, nullptr);
}

TEST_F(SelectPageDialogTest, PreselectsTheLinkedPageWhateverItsCase)
{
    // Case does not matter for a match, so CHRISTMAS finds christmas. A name that no page has,
    // such as the prompt in the last row, selects nothing and is no error.
    const struct
    {
        const wchar_t* pszName;
        const char* pszSelected;
    } cases[] = {{L"CHRISTMAS", "christmas"}, {L"index", "index"}, {L"gone", "<none>"},
                 {L"Click 'Select' to choose a page", "<none>"}};
    for (const auto& c : cases)
    {
        Run(c.pszName, [&](CSelectPageDialog* p) {
            QTreeWidgetItem* pCurrent = p->m_wndTree->currentItem();
            // The view may have a current item that is not selected, or the root as current item;
            // neither counts as a pre-selected page.
            const bool bSelected = pCurrent && pCurrent->isSelected() && pCurrent != Root(p);
            EXPECT_EQ(bSelected ? Utf8(pCurrent->text(0)) : std::string("<none>"), c.pszSelected);
            if (bSelected)
            {
                EXPECT_TRUE(pCurrent->parent()->isExpanded()); // made visible
            }
        });
    }
}

TEST_F(SelectPageDialogTest, RemembersTheFolderExpandedLast)
{
    Run(L"", [](CSelectPageDialog* p) {
        QTreeWidgetItem* pProducts = Node(p, "Products");
        EXPECT_FALSE(pProducts->isExpanded());
        p->m_wndTree->setCurrentItem(pProducts);
        // The key goes the way of the user's own input. Calling setExpanded here would be
        // expansion by code, which is not remembered.
        QTest::keyClick(p->m_wndTree, Qt::Key_Right);
        EXPECT_TRUE(pProducts->isExpanded());
        p->m_wndTree->setCurrentItem(Root(p)); // the root is never remembered
        // Collapses the root and opens it again after Products was stored, so remembering the root
        // would overwrite that entry.
        QTest::keyClick(p->m_wndTree, Qt::Key_Left);
        QTest::keyClick(p->m_wndTree, Qt::Key_Right);
    });
    EXPECT_EQ(Utf8(GetProfileString(L"Settings", L"LastExpanded")), "Products");
    // The next time for an item without a page, that folder opens again without being selected.
    Run(L"", [](CSelectPageDialog* p) {
        EXPECT_TRUE(Node(p, "Products")->isExpanded());
        EXPECT_FALSE(Node(p, "Products")->isSelected());
        EXPECT_FALSE(Node(p, "About")->isExpanded());
    });
    // An item with a page shows that page instead.
    Run(L"story", [](CSelectPageDialog* p) {
        EXPECT_FALSE(Node(p, "Products")->isExpanded());
        // story lies below About, so showing the page opens that folder and not the remembered
        // one.
        EXPECT_TRUE(Node(p, "About")->isExpanded());
    });
}

TEST_F(SelectPageDialogTest, OnlyNodesTheUserOpensThatHaveChildrenAreRemembered)
{
    // Each run starts from a stored page: opening shows it, which expands its folder by code.
    const struct
    {
        const char* pszWhat;
        std::function<void(CSelectPageDialog*)> act;
        // What the settings hold afterwards: still cakes where the action must not be remembered,
        // otherwise the folder that was opened.
        const char* pszStored;
    } cases[] = {
        {"everything expanded by code", [](CSelectPageDialog* p) { p->m_wndTree->expandAll(); }, "cakes"},
        {"* on a folder of pages",
         [](CSelectPageDialog* p) {
             // The key expands About and then the pages below it. Storing whichever node was
             // reported last would leave a page's name, so nodes without children have to be
             // passed over.
             p->m_wndTree->setCurrentItem(Node(p, "About"));
             QTest::keyClick(p->m_wndTree, Qt::Key_Asterisk);
             EXPECT_TRUE(Node(p, "team")->isExpanded()); // the pages are reported expanded as well
         },
         "About"},
        {"* on a page", [](CSelectPageDialog* p) {
             p->m_wndTree->setCurrentItem(Node(p, "team"));
             QTest::keyClick(p->m_wndTree, Qt::Key_Asterisk);
         }, "cakes"},
        {"+ on a page", [](CSelectPageDialog* p) {
             p->m_wndTree->setCurrentItem(Node(p, "blog"));
             QTest::keyClick(p->m_wndTree, Qt::Key_Plus);
         }, "cakes"},
        {"double click on a folder", [](CSelectPageDialog* p) { DoubleClick(p, Node(p, "About")); }, "About"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // cakes is a page in Products, so opening the dialog expands Products by code. The entry
        // must still read cakes unless the action itself changes it.
        WriteProfileString(L"Settings", L"LastExpanded", L"cakes");
        Run(L"", [&](CSelectPageDialog* p) {
            EXPECT_TRUE(Node(p, "Products")->isExpanded());
            c.act(p);
        });
        EXPECT_EQ(Utf8(GetProfileString(L"Settings", L"LastExpanded")), c.pszStored);
        m_pDialog.reset(); // the settings the closed dialog held reach every later reader
        // Read again once the dialog is gone, so that neither a late write nor a lost one on
        // destruction goes unnoticed.
        EXPECT_EQ(Utf8(GetProfileString(L"Settings", L"LastExpanded")), c.pszStored);
    }
}

TEST_F(SelectPageDialogTest, ASiteNestedDeeperThanAnyStackOpensAndCloses)
{
    // Deep enough that one call per level would overflow the stack.
    constexpr int kDepth = 100000;
    // Builds f0 to f99999, each inside the one before, with the page bottom in the innermost
    // folder and the page after beside f0.
    std::wstring strText = L"<site>";
    for (int i = 0; i < kDepth; ++i)
        strText += L"<folder name=\"f" + std::to_wstring(i) + L"\">";
    strText += L"<page name=\"bottom\" url=\"./bottom.html\"/>";
    for (int i = 0; i < kDepth; ++i)
        strText += L"</folder>";
    strText += L"<page name=\"after\"/></site>";
    CXmlDocument site;
    ASSERT_TRUE(site.Parse(strText.c_str()));
    m_pDialog = std::make_unique<CSelectPageDialog>();
    m_pDialog->m_pSiteStructure = &site;
    // Pre-selecting the deepest page makes the search for it cross the whole depth as well.
    m_pDialog->m_strPageName = L"bottom";
    OnNextModal([&](QWidget*) {
        CSelectPageDialog* p = m_pDialog.get();
        QTreeWidgetItem* pRoot = Root(p);
        ASSERT_EQ(pRoot->childCount(), 2);
        EXPECT_EQ(Utf8(pRoot->child(1)->text(0)), "after");
        QTreeWidgetItem* pCurrent = p->m_wndTree->currentItem();
        ASSERT_NE(pCurrent, nullptr);
        EXPECT_EQ(Utf8(pCurrent->text(0)), "bottom");
        // The tree nests as deep as the view can lay out; the rest of the branch follows at that level.
        int nLevel = 1;
        // Counts bottom itself as level 1 and adds one for each ancestor below the root, so a
        // top-level page would be at level 1.
        for (QTreeWidgetItem* pUp = pCurrent->parent(); pUp != pRoot; pUp = pUp->parent())
            ++nLevel;
        EXPECT_EQ(nLevel, CSelectPageDialog::kMaxTreeDepth);
        QTreeWidgetItem* pLast = pCurrent->parent();
        // The index of the first folder that no longer nests. If the limit were 5, f0 to f3 would
        // take levels 1 to 4, and f4 and all later folders would lie side by side on level 5 below
        // f3.
        const int nFirstFlat = CSelectPageDialog::kMaxTreeDepth - 1;
        // The folders from nFirstFlat on, plus the page bottom. With a limit of 5 that is 99996
        // folders and one page.
        ASSERT_EQ(pLast->childCount(), kDepth - nFirstFlat + 1);
        EXPECT_EQ(Utf8(pLast->text(0)), std::string("f") + std::to_string(nFirstFlat - 1));
        EXPECT_EQ(Utf8(pLast->child(0)->text(0)), std::string("f") + std::to_string(nFirstFlat));
        EXPECT_EQ(Utf8(pLast->child(kDepth - nFirstFlat - 1)->text(0)), std::string("f") + std::to_string(kDepth - 1));
        // bottom follows the flattened folders as the last child, so document order is kept.
        EXPECT_EQ(pLast->child(kDepth - nFirstFlat), pCurrent);
        // Everything open at once, as the * key or code may ask.
        p->m_wndTree->expandAll();
        // Lets the view do its pending layout with everything open before the click.
        QCoreApplication::processEvents();
        Click(p, 1);
    });
    CModalWatchdog watchdog;
    EXPECT_EQ(m_pDialog->DoModal(), 1);
    ASSERT_NE(m_pDialog->m_pSelected, nullptr);
    // The flattened node still stands for its own page, so the choice gives that page's address.
    EXPECT_EQ(Utf8(m_pDialog->m_pSelected->GetAttribute(L"url")), "./bottom.html");
    // Destroys the dialog while site still exists, so taking down the deep tree is part of the
    // test too.
    m_pDialog.reset();
}

TEST_F(SelectPageDialogTest, GrowsWithTheWindowButNeverBelowItsOpeningSize)
{
    Run(L"", [](CSelectPageDialog* p) {
        QWidget* pTree = p->m_wndTree;
        QWidget* pOK = Item(p, 1);
        QWidget* pCancel = Item(p, 2);
        auto* pGrip = p->findChild<QSizeGrip*>();
        ASSERT_NE(pGrip, nullptr);
        EXPECT_TRUE(pGrip->isVisible());
        // Measured once the dialog is open, so the checks below compare with its real opening
        // layout and not with fixed numbers.
        const QSize opened = p->size();
        const QRect tree = pTree->geometry(), ok = pOK->geometry(), cancel = pCancel->geometry(),
                    grip = pGrip->geometry();
        EXPECT_EQ(grip.bottomRight(), p->rect().bottomRight());

        p->resize(opened + QSize(120, 80));
        QCoreApplication::processEvents();
        // Only the right and bottom edges of the tree move, so it takes up the added space, while
        // the buttons and the grip keep their size and shift with the corner.
        EXPECT_EQ(pTree->geometry(), tree.adjusted(0, 0, 120, 80));
        EXPECT_EQ(pOK->geometry(), ok.translated(120, 80));
        EXPECT_EQ(pCancel->geometry(), cancel.translated(120, 80));
        EXPECT_EQ(pGrip->geometry(), grip.translated(120, 80));

        // Asks for 100 less than the opening size in both directions. The dialog stops at that
        // size, not at the larger one it had just before.
        p->resize(opened - QSize(100, 100));
        QCoreApplication::processEvents();
        EXPECT_EQ(p->size(), opened);
        EXPECT_EQ(pTree->geometry(), tree);

        p->showMaximized();
        QCoreApplication::processEvents();
        // A maximized window cannot be resized by its corner, so the grip is hidden until the
        // window is back to normal.
        EXPECT_FALSE(pGrip->isVisible());
        p->showNormal();
        QCoreApplication::processEvents();
        EXPECT_TRUE(pGrip->isVisible());
    });
}
} // namespace
