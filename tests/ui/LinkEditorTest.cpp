// The item dialog's link rules: the kind of link worked out from a stored link, the inputs each kind
// shows, switching kinds, bookmarks, targets and the link composed on OK.

#include "UiTestSupport.h"
#include "ui/LinkEditor.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

using namespace linkui;

namespace
{
// These tests run the link rules on CLinkEditor directly, without opening a dialog. Open() hands
// over a stored link and target, from which the editor derives its state: kind, label, inputs,
// page and bookmarks. A test then plays the user by setting a member such as m_nLinkType and
// calling the matching SelChange handler, in that order, since the handler reads the member.
// ComposeOnOK() finally produces the link to store.
class LinkEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp() makes googletest skip the test body, so no test runs on an
        // empty site. The page and bookmark names expected below come from this example file and
        // must change along with it.
        ASSERT_TRUE(m_site.LoadFile(text::FromUtf8(TIERVANE_SOURCE_DIR "/examples/site.xml")));
        Reset();
    }

    // A fresh dialog state on the example site.
    void Reset()
    {
        m_editor = CLinkEditor();
        // Assigning a new editor also drops its site pointer, so it has to be set again. The site
        // itself is loaded once per test.
        m_editor.m_pSiteStructure = &m_site;
    }

    void Open(const wchar_t* pszURL, const wchar_t* pszTarget = L"")
    {
        m_editor.m_strURL = pszURL;
        m_editor.m_strTarget = pszTarget;
        // The link and target must be in place before this call, because the editor works out
        // everything else from them.
        m_editor.Open();
    }

    std::string Bookmarks() const
    {
        std::string out;
        for (const CString& s : m_editor.m_Bookmarks)
        {
            // The brackets make the empty entry visible: an empty entry followed by rye reads
            // "[][rye]".
            out += '[';
            out += Utf8(s);
            out += ']';
        }
        return out;
    }

    std::string SelectedBookmark() const
    {
        const int n = m_editor.m_nBookmark;
        return n >= 0 ? Utf8(m_editor.m_Bookmarks[size_t(n)]) : "<none>";
    }

    // The link inputs that show: U(RL box), P(age box), F(ile box), A(ction list), S(elect), B(rowse).
    std::string Inputs() const
    {
        std::string out;
        // The letters come out in the order of this table, not in the order on screen, so the
        // expected strings must follow it: "PS", not "SP".
        const std::pair<int, char> inputs[] = {{IDC_URL, 'U'},         {IDC_PAGE_NAME, 'P'}, {IDC_FILE_NAME, 'F'},
                                               {IDC_PAGE_ACTION, 'A'}, {IDC_SELECT_PAGE, 'S'}, {IDC_BROWSE, 'B'}};
        for (const auto& [nId, ch] : inputs)
            if (m_editor.Control(nId).bVisible)
                out += ch;
        return out;
    }

    // Enabled lists: T(arget), V(alue box), B(ookmark).
    std::string Enabled() const
    {
        std::string out;
        const std::pair<int, char> lists[] = {{IDC_TARGET, 'T'}, {IDC_TARGET_VALUE, 'V'}, {IDC_BOOKMARK, 'B'}};
        for (const auto& [nId, ch] : lists)
            if (m_editor.Control(nId).bEnabled)
                out += ch;
        return out;
    }

    // The editor holds a plain pointer to the site. Members are destroyed in reverse order, so
    // declaring the site first lets it outlive the editor.
    CXmlDocument m_site;
    CLinkEditor m_editor;
};

TEST_F(LinkEditorTest, OpeningWorksOutTheKindOfLink)
{
    // For "./products/bread.html#rye" the part before '#' finds the page bread and the rest finds
    // its bookmark rye, which makes it a page link. With "#top" on the same page the name bread is
    // still found, but that bookmark belongs to another page, so the link is treated as a plain
    // URL.
    struct
    {
        const wchar_t* pszURL;
        int nKind;
        const char* pszLabel;
        const char* pszInputs;
        const char* pszEnabled;
        const char* pszPage;
        const char* pszBookmark;
    } cases[] = {
        // A new item starts as a page link with no page chosen; the current page's bookmarks offered.
        {L"", LINK_PAGE, "&Page:", "PS", "TB", "Click 'Select' to choose a page", ""},
        {L"http://example.com/a", LINK_URL, "&URL:", "U", "T", "", "<none>"},
        {L"MAILTO:someone@example.com", LINK_EMAIL, "T&o:", "U", "", "", "<none>"},
        {L"file://C:\\docs\\a.pdf", LINK_FILE, "Filename:", "FB", "T", "", "<none>"},
        {L"./products/bread.html#rye", LINK_PAGE, "&Page:", "PS", "TB", "bread", "rye"},
        {L"./contact.html", LINK_PAGE, "&Page:", "PS", "TB", "contact", "<none>"},
        // A bookmark of the page being edited, without a page.
        {L"#TOP", LINK_PAGE, "&Page:", "PS", "TB", "Click 'Select' to choose a page", "top"},
        // Bookmarks that the page does not have, and pages no longer in the site, stay as typed.
        {L"#nowhere", LINK_URL, "&URL:", "U", "T", "Click 'Select' to choose a page", "<none>"},
        {L"./products/bread.html#top", LINK_URL, "&URL:", "U", "T", "bread", "<none>"},
        {L"./gone.html", LINK_URL, "&URL:", "U", "T", "Click 'Select' to choose a page", "<none>"},
        {L"smartlink://print", LINK_ACTION, "Type:", "A", "T", "", "<none>"},
        {L"smartlink://elsewhere", LINK_URL, "&URL:", "U", "T", "", "<none>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Utf8(CString(c.pszURL)));
        Reset();
        Open(c.pszURL);
        EXPECT_EQ(m_editor.m_nLinkType, c.nKind);
        EXPECT_EQ(Utf8(m_editor.m_strLabel), c.pszLabel);
        EXPECT_EQ(Inputs(), c.pszInputs);
        EXPECT_EQ(Enabled(), c.pszEnabled);
        EXPECT_EQ(Utf8(m_editor.m_strPageName), c.pszPage);
        EXPECT_EQ(SelectedBookmark(), c.pszBookmark);
        // Opening never changes the stored link; OK gives it back unchanged.
        m_editor.ComposeOnOK();
        // The stored spelling survives as well: "MAILTO:" and "#TOP" come back in capitals,
        // although both were recognised without regard to case.
        EXPECT_EQ(m_editor.m_strURL, c.pszURL);
    }
}

TEST_F(LinkEditorTest, BookmarksComeFromThePageSortedAfterAnEmptyEntry)
{
    Open(L"./products/bread.html");
    // The leading empty entry stands for no bookmark.
    EXPECT_EQ(Bookmarks(), "[][baguette][rye][sourdough]");
    Reset();
    // A link that names no page lists the bookmarks of the current page, which is index in the
    // example site.
    Open(L"http://x");
    EXPECT_EQ(Utf8(m_editor.m_pCurrentPage->GetAttribute(L"name")), "index");
    EXPECT_EQ(Bookmarks(), "[][newsletter][opening-hours][top]");
}

TEST_F(LinkEditorTest, FileLinksKeepThePathAndComposeOnOK)
{
    Open(L"file://C:\\docs\\a.pdf");
    EXPECT_EQ(m_editor.m_strFileName, L"C:\\docs\\a.pdf");
    m_editor.m_strFileName = L"/home/me/b.pdf";
    m_editor.ComposeOnOK();
    // The prefix is simply put back in front, so a path that starts with a slash gives three
    // slashes in a row.
    EXPECT_EQ(m_editor.m_strURL, L"file:///home/me/b.pdf");
}

TEST_F(LinkEditorTest, ChoosingBookmarksRewritesThePageLink)
{
    Open(L"");
    // This stands for the user picking a page. A null second argument searches the whole site.
    m_editor.PageSelected(m_editor.FindPageByName(L"bread", nullptr));
    EXPECT_EQ(m_editor.m_strURL, L"./products/bread.html");
    EXPECT_EQ(m_editor.m_strPageName, L"bread");
    // The steps build on each other: "#sourdough" has to replace "#rye" and not follow it, and the
    // empty entry has to remove the bookmark again.
    const struct
    {
        const wchar_t* pszBookmark;
        const wchar_t* pszURL;
    } steps[] = {{L"rye", L"./products/bread.html#rye"},
                 {L"sourdough", L"./products/bread.html#sourdough"},
                 {L"", L"./products/bread.html"}};
    for (const auto& s : steps)
    {
        // The index is looked up by name because the list is sorted, so positions depend on the
        // page's other bookmarks.
        for (size_t i = 0; i < m_editor.m_Bookmarks.size(); ++i)
            if (m_editor.m_Bookmarks[i] == s.pszBookmark)
                m_editor.m_nBookmark = int(i);
        m_editor.SelChangeBookmark();
        EXPECT_EQ(m_editor.m_strURL, s.pszURL);
    }
    // Choosing a page again drops the bookmark.
    m_editor.m_nBookmark = 1;
    // Entry 1 is baguette, so the link ends in a bookmark before the next page is chosen; without
    // that there would be nothing to drop.
    m_editor.SelChangeBookmark();
    m_editor.PageSelected(m_editor.FindPageByName(L"pastries", nullptr));
    EXPECT_EQ(m_editor.m_strURL, L"./products/pastries.html");
    // The list is filled again from the new page, and the empty entry is selected.
    EXPECT_EQ(Bookmarks(), "[][croissants][danish]");
    EXPECT_EQ(m_editor.m_nBookmark, 0);
}

TEST_F(LinkEditorTest, BookmarksOnlyApplyToPageLinks)
{
    Open(L"http://x.org/#a");
    // Entry 1 is newsletter, taken from the current page. The list is disabled for a URL link, so
    // the test sets the index directly to reach the handler's own check of the kind.
    m_editor.m_nBookmark = 1;
    m_editor.SelChangeBookmark();
    EXPECT_EQ(m_editor.m_strURL, L"http://x.org/#a");
    m_editor.m_nBookmark = 0; // the empty entry cuts a bookmark off whatever the kind
    m_editor.SelChangeBookmark();
    EXPECT_EQ(m_editor.m_strURL, L"http://x.org/");
}

TEST_F(LinkEditorTest, SwitchingKindsResetsTheLinkAsEachKindStarts)
{
    // Each row opens pszFrom, switches to the kind nTo and gives the link, the visible inputs and
    // the control that should get the focus. Switching to a page link empties the link until a
    // page is chosen, and switching to an action starts with the first one, parent.
    struct
    {
        const wchar_t* pszFrom;
        int nTo;
        const wchar_t* pszURL;
        const char* pszInputs;
        int nFocus;
    } cases[] = {
        {L"mailto:a@b.c", LINK_URL, L"http://", "U", IDC_URL},
        {L"./contact.html", LINK_URL, L"./contact.html", "U", IDC_URL}, // a page link stays for editing
        {L"http://x", LINK_PAGE, L"", "PS", IDC_SELECT_PAGE},
        {L"http://x", LINK_EMAIL, L"mailto:", "U", IDC_URL},
        {L"http://x", LINK_FILE, L"file://", "FB", IDC_FILE_NAME},
        {L"http://x", LINK_ACTION, L"smartlink://parent", "A", IDC_PAGE_ACTION},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Utf8(CString(c.pszFrom)) + " -> " + std::to_string(c.nTo));
        Reset();
        Open(c.pszFrom, L"myframe");
        m_editor.m_nLinkType = c.nTo;
        m_editor.SelChangeLinkType();
        EXPECT_EQ(m_editor.m_strURL, c.pszURL);
        EXPECT_EQ(Inputs(), c.pszInputs);
        EXPECT_EQ(m_editor.m_nFocus, c.nFocus);
    }
}

TEST_F(LinkEditorTest, EmailAndFileLinksDropTheTarget)
{
    for (int nKind : {LINK_EMAIL, LINK_FILE})
    {
        Reset();
        Open(L"http://x", L"myframe");
        m_editor.m_nLinkType = nKind;
        m_editor.SelChangeLinkType();
        EXPECT_EQ(m_editor.m_strTarget, L"");
        // The link was opened with a frame name, which selects entry 2 and enables the value box.
        // Both must go back along with the emptied target.
        EXPECT_EQ(m_editor.m_nTarget, 0);
        EXPECT_FALSE(m_editor.Control(IDC_TARGET_VALUE).bEnabled);
    }
    // A page action keeps the target.
    Reset();
    Open(L"http://x", L"myframe");
    m_editor.m_nLinkType = LINK_ACTION;
    m_editor.SelChangeLinkType();
    EXPECT_EQ(m_editor.m_strTarget, L"myframe");
}

TEST_F(LinkEditorTest, TargetsMapToTheTargetList)
{
    // An empty target counts as entry 0, and "_self" and "_blank" are recognised in any case.
    // Another name, such as myframe, selects entry 2, where the value box is enabled for it.
    struct
    {
        const wchar_t* pszTarget;
        int nEntry;
        bool bValueEnabled;
    } cases[] = {{L"", 0, false}, {L"_SELF", 0, false}, {L"_Blank", 1, false}, {L"myframe", 2, true}};
    for (const auto& c : cases)
    {
        Reset();
        Open(L"http://x", c.pszTarget);
        EXPECT_EQ(m_editor.m_nTarget, c.nEntry);
        EXPECT_EQ(m_editor.Control(IDC_TARGET_VALUE).bEnabled, c.bValueEnabled);
        EXPECT_EQ(m_editor.m_strTarget, c.pszTarget); // the stored target stays until the list changes
    }
    // These choices run one after another on the same editor. Going from entry 1 to entry 2 must
    // clear "_blank", so that the value box starts empty for a new name.
    const struct
    {
        int nEntry;
        const wchar_t* pszTarget;
    } choices[] = {{0, L"_self"}, {1, L"_blank"}, {2, L""}};
    for (const auto& c : choices)
    {
        m_editor.m_nTarget = c.nEntry;
        m_editor.SelChangeTarget();
        EXPECT_EQ(m_editor.m_strTarget, c.pszTarget);
        EXPECT_EQ(m_editor.Control(IDC_TARGET_VALUE).bEnabled, c.nEntry == 2);
    }
}

TEST_F(LinkEditorTest, PageActionsAreStoredAsHostActions)
{
    // The position in this array is the page action index, so entries must stay in the order of
    // the editor's own list.
    const wchar_t* urls[] = {L"smartlink://parent", L"smartlink://child", L"smartlink://next",
                             L"smartlink://previous", L"smartlink://back", L"smartlink://close",
                             L"smartlink://print", L"smartlink://reload"};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(PageActionFromURL(urls[i]), i);
        Reset();
        Open(L"http://x");
        m_editor.m_nLinkType = LINK_ACTION;
        // The action is set before the switch of kind, so the switch must build the link from the
        // index it finds and not reset it to 0.
        m_editor.m_nPageAction = i;
        m_editor.SelChangeLinkType();
        m_editor.ComposeOnOK();
        EXPECT_EQ(m_editor.m_strURL, urls[i]);
    }
    EXPECT_EQ(PageActionFromURL(L"SMARTLINK://reload"), -1); // compared exactly
    // Valid indices run from 0 to 7; one past the end gives an empty link and not a read beyond
    // the list.
    EXPECT_EQ(PageActionURL(8), L"");
}

TEST_F(LinkEditorTest, WithoutSiteStructurePagesCannotBeResolved)
{
    // The pointer has to be cleared before Open(), which does the page lookups. The same page is
    // recognised when the site is present; here it falls back to a plain URL and the bookmark list
    // stays empty.
    m_editor.m_pSiteStructure = nullptr;
    Open(L"./contact.html#map");
    EXPECT_EQ(m_editor.m_nLinkType, LINK_URL);
    EXPECT_EQ(m_editor.m_pCurrentPage, nullptr);
    EXPECT_TRUE(m_editor.m_Bookmarks.empty());
    EXPECT_EQ(m_editor.FindPageByName(L"contact", nullptr), nullptr);
}

TEST_F(LinkEditorTest, PageLookupsTakeTheFirstMatchInDocumentOrderAtAnyDepth)
{
    CXmlDocument site;
    // The nested x comes before y and X in document order, so it must win both as the current page
    // and by name, although it lies one level deeper.
    ASSERT_TRUE(site.Parse(L"<site><folder name=\"A\"><page name=\"x\" current_page=\"true\"/></folder>"
                           L"<page name=\"y\" current_page=\"TRUE\"/><page name=\"X\"/></site>"));
    m_editor.m_pSiteStructure = &site;
    ASSERT_NE(m_editor.FindCurrentPage(nullptr), nullptr);
    EXPECT_EQ(Utf8(m_editor.FindCurrentPage(nullptr)->GetAttribute(L"name")), "x");
    EXPECT_EQ(Utf8(m_editor.FindPageByName(L"a", nullptr)->m_strName), "folder"); // any element matches
    // Looking up "X" finds the lower-case x, as the parent named A proves; the later X sits
    // directly below the site element.
    EXPECT_EQ(m_editor.FindPageByName(L"X", nullptr)->m_pParent->GetAttribute(L"name"), L"A");
    // Below a given element only its descendants count, not the element itself.
    CXmlElement* pFolder = m_editor.FindPageByName(L"A", nullptr);
    EXPECT_EQ(m_editor.FindPageByName(L"A", pFolder), nullptr);
    // y follows the folder as a sibling, so a search that walked on past the end of the folder
    // would wrongly find it.
    EXPECT_EQ(m_editor.FindPageByName(L"y", pFolder), nullptr);

    // Deep enough that one call per level would overflow the stack.
    constexpr int kDepth = 200000;
    // Builds 200000 folders inside one another, f0 to f199999, with a single page in the
    // innermost.
    std::wstring strText = L"<site>";
    for (int i = 0; i < kDepth; ++i)
        strText += L"<folder name=\"f" + std::to_wstring(i) + L"\">";
    strText += L"<page name=\"deep\" url=\"./deep.html\" current_page=\"true\"><bookmark name=\"b\"/></page>";
    for (int i = 0; i < kDepth; ++i)
        strText += L"</folder>";
    strText += L"</site>";
    // Parsing again replaces the earlier tree: if x were still there, it would be found as the
    // current page before deep. The parser has to cope with this depth too.
    ASSERT_TRUE(site.Parse(strText.c_str()));
    // This one call goes down to the deepest level for the current page, for the page that the
    // link names and for its bookmark.
    Open(L"./deep.html#b");
    ASSERT_NE(m_editor.m_pCurrentPage, nullptr);
    EXPECT_EQ(Utf8(m_editor.m_pCurrentPage->GetAttribute(L"name")), "deep");
    EXPECT_EQ(m_editor.m_nLinkType, LINK_PAGE);
    EXPECT_EQ(Utf8(m_editor.m_strPageName), "deep");
    EXPECT_EQ(SelectedBookmark(), "b");
    EXPECT_EQ(m_editor.FindPageByName(L"gone", nullptr), nullptr); // a full walk to the end
}
} // namespace
