// The menu tree of the General page: reordering, indenting, drops, rebuilding the items, new texts.

#include "UiTestSupport.h"
#include "ui/MenuTree.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace
{
// Runs the menu tree's functions on a real QTreeWidget. SetUp takes the extension's sample menu,
// gives one sub-item distinctive fields and a child of its own, and builds nodes from the result
// below a root. The tests then move, rename or collect nodes and compare what comes out, often as
// a dump string set against kSample. Table tests call SetUp again for their rows; that deletes the
// former nodes, so node pointers have to be looked up after the call and not carried over it.
class MenuTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UiTestApp();
        CQuorvexExtension ext;
        // ext is destroyed when SetUp returns, so the fixture works on its own copy of the items.
        m_items.Copy(ext.m_Items);
        // Fields that must travel with a node when it moves.
        CMenuItem& html = m_items[1].m_SubItems[1];
        html.m_strURL = L"./html.html";
        html.m_strTarget = L"_blank";
        html.m_strIcon = L"code";
        html.m_strTextCopy = L"HTML";
        html.m_crColor = 0x123456;
        // HTML5 gives the menu a third level, so that moving HTML or BLOG has to carry a subtree
        // along.
        html.m_SubItems.Add(CMenuItem());
        html.m_SubItems[0].m_strText = L"HTML5";
        if (!m_pTree)
            m_pTree = std::make_unique<QTreeWidget>();
        // Deletes the nodes of an earlier call, the root among them; m_pRoot dangles until the
        // next line sets it.
        m_pTree->clear();
        m_pRoot = InsertRootNode(m_pTree.get(), 16);
        for (const CMenuItem& item : m_items)
            InsertItemTree(m_pRoot, item);
        m_pRoot->setExpanded(true);
    }

    // Searches from the current m_pRoot, so calling it again after SetUp or a move gives the node
    // that is in the tree now.
    QTreeWidgetItem* Node(const char* pszText) { return FindNode(m_pRoot, QString::fromUtf8(pszText)); }
    std::string Tree() const { return DumpChildren(m_pRoot); }

    std::unique_ptr<QTreeWidget> m_pTree;
    QTreeWidgetItem* m_pRoot = nullptr;
    CMenuItemArray m_items;
};

// The tree as SetUp leaves it: siblings separated by commas, children in parentheses after their
// parent.
constexpr const char* kSample =
    "HOME,BLOG(Design,HTML(HTML5),CSS,JavaScript),WORK(Web Design,Typography,Applications),ABOUT";

TEST_F(MenuTreeTest, InsertsTheWholeMenuExpanded)
{
    EXPECT_EQ(Tree(), kSample);
    EXPECT_TRUE(Node("BLOG")->isExpanded());
    EXPECT_TRUE(Node("HTML")->isExpanded());
    // The root stands for the menu as a whole and carries no item, so callers get null for it.
    EXPECT_EQ(GetNodeItem(m_pRoot), nullptr);
    // Node data hold the item's own fields only; the tree holds the hierarchy.
    EXPECT_EQ(GetNodeItem(Node("BLOG"))->m_SubItems.GetSize(), 0);
    EXPECT_EQ(GetNodeItem(Node("HOME"))->m_crColor, 0xFFE5CCu);
}

// One row of the move table. The move gets the root as an argument because the tree is rebuilt for
// each row, so a row cannot hold node pointers of its own.
struct CMoveCase
{
    const char* pszName;
    std::function<QTreeWidgetItem*(QTreeWidgetItem* pRoot)> move;
    const char* pszExpected; // the tree afterwards; nullptr: unchanged
    const char* pszReturned; // text of the returned node; nullptr: none returned
};

// A free function, since the lambdas in the table capture nothing and cannot reach the fixture's
// Node.
QTreeWidgetItem* N(QTreeWidgetItem* pRoot, const char* psz)
{
    return FindNode(pRoot, QString::fromUtf8(psz));
}

TEST_F(MenuTreeTest, MovesFollowTheButtonsAndDrops)
{
    // A refused move leaves the tree as it was and returns null, so both expectations are null
    // together. An accepted drop appends the node, except on the parent it already has, where it
    // becomes the first child: CSS dropped on BLOG goes from third place to first, while HTML
    // dropped on WORK ends up after Applications.
    const CMoveCase cases[] = {
        {"up: second sub-item becomes first", [](auto r) { return MoveNodeUp(N(r, "HTML")); },
         "HOME,BLOG(HTML(HTML5),Design,CSS,JavaScript),WORK(Web Design,Typography,Applications),ABOUT", "HTML"},
        {"up: third goes after the first", [](auto r) { return MoveNodeUp(N(r, "CSS")); },
         "HOME,BLOG(Design,CSS,HTML(HTML5),JavaScript),WORK(Web Design,Typography,Applications),ABOUT", "CSS"},
        {"up: first stays", [](auto r) { return MoveNodeUp(N(r, "Design")); }, nullptr, nullptr},
        {"up: root stays", [](auto r) { return MoveNodeUp(r); }, nullptr, nullptr},
        {"down: after the next sibling", [](auto r) { return MoveNodeDown(N(r, "HOME")); },
         "BLOG(Design,HTML(HTML5),CSS,JavaScript),HOME,WORK(Web Design,Typography,Applications),ABOUT", "HOME"},
        {"down: last stays", [](auto r) { return MoveNodeDown(N(r, "JavaScript")); }, nullptr, nullptr},
        {"indent: last child of the previous sibling, subtree with it",
         [](auto r) { return IndentNode(N(r, "WORK")); },
         "HOME,BLOG(Design,HTML(HTML5),CSS,JavaScript,WORK(Web Design,Typography,Applications)),ABOUT", "WORK"},
        {"indent: first has no previous sibling", [](auto r) { return IndentNode(N(r, "HOME")); }, nullptr, nullptr},
        {"outdent: directly after the former parent", [](auto r) { return OutdentNode(N(r, "HTML"), r); },
         "HOME,BLOG(Design,CSS,JavaScript),HTML(HTML5),WORK(Web Design,Typography,Applications),ABOUT", "HTML"},
        {"outdent: top level stays", [](auto r) { return OutdentNode(N(r, "BLOG"), r); }, nullptr, nullptr},
        {"drop on another node: its last child", [](auto r) { return DropNode(N(r, "HTML"), N(r, "WORK")); },
         "HOME,BLOG(Design,CSS,JavaScript),WORK(Web Design,Typography,Applications,HTML(HTML5)),ABOUT", "HTML"},
        {"drop on the own parent: first", [](auto r) { return DropNode(N(r, "CSS"), N(r, "BLOG")); },
         "HOME,BLOG(CSS,Design,HTML(HTML5),JavaScript),WORK(Web Design,Typography,Applications),ABOUT", "CSS"},
        {"drop on the root: top level, last", [](auto r) { return DropNode(N(r, "HTML"), r); },
         "HOME,BLOG(Design,CSS,JavaScript),WORK(Web Design,Typography,Applications),ABOUT,HTML(HTML5)", "HTML"},
        {"drop of a top-level node on the root: first", [](auto r) { return DropNode(N(r, "ABOUT"), r); },
         "ABOUT,HOME,BLOG(Design,HTML(HTML5),CSS,JavaScript),WORK(Web Design,Typography,Applications)", "ABOUT"},
        {"drop into the own subtree", [](auto r) { return DropNode(N(r, "BLOG"), N(r, "HTML5")); }, nullptr, nullptr},
        {"drop on itself", [](auto r) { return DropNode(N(r, "BLOG"), N(r, "BLOG")); }, nullptr, nullptr},
        {"drop on empty space", [](auto r) { return DropNode(N(r, "BLOG"), nullptr); }, nullptr, nullptr},
    };
    for (const CMoveCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The previous row may have changed the tree, so each row starts again from kSample.
        SetUp();
        QTreeWidgetItem* pResult = c.move(m_pRoot);
        EXPECT_EQ(Tree(), c.pszExpected ? c.pszExpected : kSample);
        if (c.pszReturned)
        {
            ASSERT_NE(pResult, nullptr);
            EXPECT_EQ(Utf8(pResult->text(0)), c.pszReturned);
            // Comparing pointers as well as texts shows that the caller can go on using the
            // returned node, for example to select it.
            EXPECT_EQ(pResult, Node(c.pszReturned)); // the returned node is the one in the tree
        }
        else
            EXPECT_EQ(pResult, nullptr);
    }
}

TEST_F(MenuTreeTest, IndentThenOutdentRestoresThePlace)
{
    // Indenting appends WORK to BLOG, its previous sibling. Outdenting puts it directly after
    // BLOG, which is the place it came from, so the two moves cancel out.
    QTreeWidgetItem* pWork = IndentNode(Node("WORK"));
    ASSERT_NE(pWork, nullptr);
    ASSERT_NE(OutdentNode(pWork, m_pRoot), nullptr);
    EXPECT_EQ(Tree(), kSample);
}

TEST_F(MenuTreeTest, MovedNodesKeepTheirItemsAndComeBackCollapsed)
{
    QTreeWidgetItem* pBlog = DropNode(Node("BLOG"), Node("WORK"));
    ASSERT_NE(pBlog, nullptr);
    // The nodes were expanded before the move, as InsertsTheWholeMenuExpanded checks, so it is the
    // move that collapses them.
    EXPECT_FALSE(pBlog->isExpanded());
    EXPECT_FALSE(Node("HTML")->isExpanded());
    // HTML was not dropped itself but came along below BLOG, so its fields show that descendants
    // keep their items too.
    const CMenuItem* pHtml = GetNodeItem(Node("HTML"));
    ASSERT_NE(pHtml, nullptr);
    EXPECT_EQ(pHtml->m_strURL, L"./html.html");
    EXPECT_EQ(pHtml->m_strTarget, L"_blank");
    EXPECT_EQ(pHtml->m_strIcon, L"code");
    EXPECT_EQ(pHtml->m_crColor, 0x123456u);
    EXPECT_EQ(GetNodeItem(pBlog)->m_crColor, 0xDAEDD4u);
    EXPECT_FALSE(pBlog->icon(0).isNull());
}

TEST_F(MenuTreeTest, CollectItemsRebuildsTheMenuFromTheTree)
{
    // Moves ABOUT below WORK first, so that the collected items can match only if they follow the
    // tree and not the array it was built from.
    IndentNode(Node("ABOUT"));
    CMenuItemArray items;
    CMenuItem unused;
    // Called with TRUE on the root, it puts the top-level nodes into items; the item passed along
    // must stay without sub-items.
    CollectItems(m_pRoot, items, unused, TRUE);
    EXPECT_EQ(DumpItems(items), "HOME,BLOG(Design,HTML(HTML5),CSS,JavaScript),WORK(Web Design,Typography,"
                                "Applications,ABOUT)");
    EXPECT_EQ(unused.m_SubItems.GetSize(), 0);
    const CMenuItem& html = items[1].m_SubItems[1];
    EXPECT_EQ(html.m_strURL, L"./html.html");
    EXPECT_EQ(html.m_strTextCopy, L"HTML");
    EXPECT_EQ(html.m_crColor, 0x123456u);
    // ABOUT at its new place, the fourth sub-item of WORK, still with its colour from the sample
    // menu.
    EXPECT_EQ(items[2].m_SubItems[3].m_crColor, 0xCDF3FFu);
}

TEST_F(MenuTreeTest, UniqueTextsSearchEveryLevelWithoutCase)
{
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), L"Item1");
    InsertItemNode(m_pRoot, [] { CMenuItem i; i.m_strText = L"Item1"; return i; }());
    // Placed on the deepest level and in lower case, this text still takes number 2, so the next
    // free one is Item3.
    InsertItemNode(Node("HTML5"), [] { CMenuItem i; i.m_strText = L"item2"; return i; }());
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), L"Item3");
    EXPECT_TRUE(ItemTextExists(L"html5", m_pRoot));
    EXPECT_FALSE(ItemTextExists(L"Menu", m_pRoot)); // the root itself is no item
    // The search covers the nodes below the given one, not that node itself.
    EXPECT_FALSE(ItemTextExists(L"HOME", Node("HOME")));
    // Without a tree no text is taken, so the numbering starts at 1.
    EXPECT_EQ(MakeUniqueItemText(nullptr), L"Item1");
}

TEST_F(MenuTreeTest, UniqueTextFollowsNodesRenamedAfterwards)
{
    QTreeWidgetItem* pHome = Node("HOME");
    QTreeWidgetItem* pHtml5 = Node("HTML5");
    // Changes the node's text directly, without going through the item functions. The name search
    // has to see it, so it cannot rely on texts noted at insertion.
    pHome->setText(0, QStringLiteral("ITEM1"));
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), L"Item2");
    // Edited in place, as the tree's editor writes through the model.
    QAbstractItemModel* pModel = m_pTree->model();
    // QTreeWidgetItem keeps one value for the edit and display roles, so this changes the text the
    // search reads.
    pModel->setData(m_pTree->indexFromItem(pHtml5), QStringLiteral("item2"), Qt::EditRole);
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), L"Item3");
    // Frees number 1 while item2 is still taken: the lowest gap is used, not the number after the
    // highest.
    pHome->setText(0, QStringLiteral("Home"));
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), L"Item1");
    // With the blank at its end the text no longer takes number 2. That shows only once number 1
    // is taken again below, when the answer becomes Item2 and not Item3.
    pModel->setData(m_pTree->indexFromItem(pHtml5), QStringLiteral("Item2 "), Qt::DisplayRole);
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), L"Item1");
    pHome->setText(0, QStringLiteral("item1"));
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), L"Item2");
}

TEST_F(MenuTreeTest, UniqueTextIsTheFirstItemNumberNoNodeHas)
{
    // The first "Item<n>" for which no node has that text without regard to case, as asking the
    // tree for one number after the other finds it.
    const auto firstFree = [this] {
        // Needs no upper limit: the tree has finitely many nodes, so some number is free.
        for (int n = 1;; ++n)
        {
            CString strText;
            strText.Format(L"Item%d", n);
            if (!ItemTextExists(strText, m_pRoot))
                return strText;
        }
    };
    const struct
    {
        std::vector<const wchar_t*> texts; // put at every level in turn
        const wchar_t* pszExpected;
    } cases[] = {
        {{L"Item1", L"ITEM2", L"iTeM3"}, L"Item4"},
        {{L"Item2", L"Item3"}, L"Item1"},
        {{L"Item1", L"Item3"}, L"Item2"},
        // Texts that only look like a number: leading zeros, signs, blanks, other digits and letters.
        {{L"Item1", L"Item02", L"Item+2", L"Item 2", L"Item2 ", L"Item2x", L"Item\uFF12", L"\u0130tem2", L"\u0131tem2"},
         L"Item2"},
        {{L"Item1", L"Item2", L"Item", L"Item0", L"Item-3", L"Item4294967299", L"Item99999999999"}, L"Item3"},
    };
    for (const auto& c : cases)
    {
        SetUp();
        // Looked up after SetUp, which has replaced the nodes of the previous row.
        std::vector<QTreeWidgetItem*> parents{m_pRoot, Node("BLOG"), Node("HTML5"), Node("ABOUT")};
        // The remainder deals the texts out in turn: the first goes to the root, the fourth to
        // ABOUT, the fifth to the root again.
        for (size_t i = 0; i < c.texts.size(); ++i)
            InsertItemNode(parents[i % parents.size()], [&] { CMenuItem item; item.m_strText = c.texts[i]; return item; }());
        SCOPED_TRACE(Utf8(CString(c.pszExpected)));
        EXPECT_EQ(MakeUniqueItemText(m_pRoot), c.pszExpected);
        // Checks the result against the plain search as well, so a mistake in the table's own
        // expectation would show.
        EXPECT_EQ(MakeUniqueItemText(m_pRoot), firstFree());
    }
    // Every number up to the count of nodes taken: the next one is free.
    SetUp();
    // Inserts from item500 down to item1, odd steps at the top level and even ones below HTML5, so
    // neither the order nor the level helps the search.
    for (int n = 1; n <= 500; ++n)
    {
        CString strText;
        strText.Format(L"item%d", 501 - n);
        InsertItemNode(n % 2 ? m_pRoot : Node("HTML5"), [&] { CMenuItem item; item.m_strText = strText; return item; }());
    }
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), L"Item501");
    EXPECT_EQ(MakeUniqueItemText(m_pRoot), firstFree());
}

TEST_F(MenuTreeTest, ButtonStatesFollowTheSelectedNode)
{
    // The states agree with the moves: up and indent need a previous sibling, down a next one, and
    // outdent a parent other than the root. JavaScript, last in BLOG, therefore has all but down.
    struct
    {
        const char* pszNode;
        bool bUp, bDown, bOutdent, bIndent;
    } cases[] = {
        {"Menu", false, false, false, false},
        {"HOME", false, true, false, false},
        {"ABOUT", true, false, false, true},
        {"Design", false, true, true, false},
        {"JavaScript", true, false, true, true},
        {"HTML5", false, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszNode);
        const CMoveButtonState s = GetMoveButtonState(Node(c.pszNode), m_pRoot);
        EXPECT_EQ(s.bMoveUp, c.bUp);
        EXPECT_EQ(s.bMoveDown, c.bDown);
        EXPECT_EQ(s.bOutdent, c.bOutdent);
        EXPECT_EQ(s.bIndent, c.bIndent);
    }
    // With no node selected there is nothing to move, and all four buttons are off.
    const CMoveButtonState none = GetMoveButtonState(nullptr, m_pRoot);
    EXPECT_FALSE(none.bMoveUp || none.bMoveDown || none.bOutdent || none.bIndent);
}
} // namespace
