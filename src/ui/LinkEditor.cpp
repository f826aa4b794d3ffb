/*
 * Holds the state of a link dialog apart from its widgets: the link type, the texts, the
 * selections, and which inputs are visible and enabled. Open works this state out from m_strURL
 * and m_strTarget, the SelChange methods and PageSelected change it as the user chooses, and
 * ComposeOnOK puts the final URL together. Page names and bookmarks come from m_pSiteStructure, so
 * that must be set before Open for pages to be recognised. FillBookmarks falls back on the current
 * page, which Open looks up first.
 */
#include "LinkEditor.h"

#include "xml/XmlDocument.h"
#include "xml/XmlWalk.h"

namespace linkui
{
namespace
{
// In the order of the page action list.
constexpr const wchar_t* kPageActions[] = {L"parent", L"child", L"next",  L"previous",
                                           L"back",   L"close", L"print", L"reload"};
constexpr int kPageActionCount = int(sizeof(kPageActions) / sizeof(kPageActions[0]));
constexpr const wchar_t* kPageActionScheme = L"smartlink://";
} // namespace

CString PageActionURL(int nAction)
{
    if (nAction < 0 || nAction >= kPageActionCount)
        return CString();
    return CString(kPageActionScheme) + kPageActions[nAction];
}

int PageActionFromURL(const CString& strURL)
{
    for (int i = 0; i < kPageActionCount; ++i)
        if (strURL == PageActionURL(i))
            return i;
    return -1;
}

CLinkEditor::CLinkEditor()
{
    // As the dialog's template leaves them: the URL box and the file name box show, the rest of
    // the link inputs are hidden.
    for (int nId : {IDC_PAGE_NAME, IDC_PAGE_ACTION, IDC_SELECT_PAGE, IDC_BROWSE})
        m_controls[nId].bVisible = false;
    for (int nId : {IDC_URL, IDC_FILE_NAME, IDC_BOOKMARK, IDC_TARGET, IDC_TARGET_VALUE})
        m_controls[nId] = CControlState();
}

// Visibility and enabling are kept apart: hiding an input leaves its enabled state as it was, and
// Enable does not show it.
void CLinkEditor::Show(std::initializer_list<int> ids, bool bShow)
{
    for (int nId : ids)
        m_controls[nId].bVisible = bShow;
}

void CLinkEditor::Enable(std::initializer_list<int> ids, bool bEnable)
{
    for (int nId : ids)
        m_controls[nId].bEnabled = bEnable;
}

void CLinkEditor::SelectBookmark(int nIndex)
{
    // An index outside the list means no selection, so SelectBookmark(0) on an empty list gives -1
    // instead of a dangling index.
    m_nBookmark = nIndex >= 0 && nIndex < int(m_Bookmarks.size()) ? nIndex : -1;
}

void CLinkEditor::AddBookmark(const CString& strName)
{
    // A sorted list puts a new entry after every entry that does not sort behind it.
    auto it = m_Bookmarks.begin();
    // Case is ignored and equal names keep their order of arrival: adding "intro" to "", "Intro",
    // "Top" puts it between "Intro" and "Top". The empty name sorts first.
    while (it != m_Bookmarks.end() && it->CompareNoCase(strName) <= 0)
        ++it;
    m_Bookmarks.insert(it, strName);
}

// Sets up the inputs for a free address without touching m_strURL, so a link that fits no other
// type is shown unchanged.
void CLinkEditor::ShowAsWebAddress()
{
    m_nLinkType = LINK_URL;
    Enable({IDC_TARGET, IDC_TARGET_VALUE}, true);
    Enable({IDC_BOOKMARK}, false);
    Show({IDC_SELECT_PAGE, IDC_PAGE_NAME}, false);
    Show({IDC_URL}, true);
    m_strLabel = L"&URL:";
}

void CLinkEditor::Open()
{
    const CString strURL = m_strURL;

    // Must come before the link is read: a link such as "#top" names no page, and its bookmark is
    // then sought in the current page's list.
    m_pCurrentPage = FindCurrentPage(nullptr);
    FillBookmarks(m_pCurrentPage);

    // An empty target and "_self" both select entry 0. A name other than "_blank" selects entry 2,
    // whose text box stays open for it.
    if (m_strTarget.IsEmpty() || m_strTarget.CompareNoCase(L"_self") == 0)
        m_nTarget = 0;
    else if (m_strTarget.CompareNoCase(L"_blank") == 0)
        m_nTarget = 1;
    else
        m_nTarget = 2;

    // Hidden for all types first; OpenSchemeLink shows them again for a file link.
    Show({IDC_BROWSE, IDC_FILE_NAME}, false);

    const int nColon = strURL.Find(L':');
    if (nColon >= 0)
        OpenSchemeLink(strURL, nColon);
    else
        OpenPageLink(strURL);

    if (strURL.IsEmpty())
    {
        // OpenPageLink picks no type for an empty URL, so a new link starts as a page link with
        // the inputs that choice brings.
        m_nLinkType = LINK_PAGE;
        SelChangeLinkType();
    }

    // Comes last because the branches above switch the target's text box together with the target
    // list, whereas it depends on entry 2 being selected.
    Enable({IDC_TARGET_VALUE}, m_nTarget == 2);
}

void CLinkEditor::OpenSchemeLink(const CString& strURL, int nColon)
{
    CString strScheme = strURL.Left(nColon);
    // Lower case lets "MAILTO:" count as mail. The page action was not lowered, as
    // PageActionFromURL gets the URL as it stands.
    strScheme.MakeLower();
    const int nAction = PageActionFromURL(strURL);
    if (strScheme == L"mailto")
    {
        m_nLinkType = LINK_EMAIL;
        Enable({IDC_TARGET, IDC_TARGET_VALUE, IDC_BOOKMARK}, false);
        Show({IDC_SELECT_PAGE, IDC_PAGE_NAME}, false);
        Show({IDC_URL}, true);
        m_strLabel = L"T&o:";
    }
    else if (strScheme == L"file")
    {
        m_nLinkType = LINK_FILE;
        Enable({IDC_TARGET, IDC_TARGET_VALUE}, true);
        Enable({IDC_BOOKMARK}, false);
        Show({IDC_SELECT_PAGE}, false);
        Show({IDC_BROWSE, IDC_FILE_NAME}, true);
        Show({IDC_PAGE_NAME, IDC_URL}, false);
        m_strLabel = L"Filename:";
        const int nFile = strURL.Find(L"file://");
        if (nFile >= 0)
            m_strFileName = strURL.Mid(nFile + 7);
    }
    else if (strScheme == L"smartlink" && nAction >= 0)
    {
        m_nLinkType = LINK_ACTION;
        m_nPageAction = nAction;
        Enable({IDC_TARGET, IDC_TARGET_VALUE}, true);
        Enable({IDC_BOOKMARK}, false);
        Show({IDC_SELECT_PAGE, IDC_BROWSE, IDC_FILE_NAME, IDC_PAGE_NAME, IDC_URL}, false);
        Show({IDC_PAGE_ACTION}, true);
        m_strLabel = L"Type:";
    }
    else
    {
        // Any other scheme, and host actions this dialog does not offer, stay as typed.
        ShowAsWebAddress();
    }
}

// Reads a link without a colon in two steps: the page from its file name, then the bookmark behind
// "#". The order matters, since finding the page replaces the bookmark list that the second step
// searches.
void CLinkEditor::OpenPageLink(const CString& strURL)
{
    m_strLabel = L"&Page:";
    m_strPageName = kNoPageText;
    bool bFoundPage = false;
    if (strURL.Find(L"./") >= 0)
    {
        // "./docs/intro.html#top" is cut after the last slash to "intro.html#top", and cutting at
        // the last dot leaves "intro", the name sought in the site.
        CString strName = strURL.Mid(strURL.ReverseFind(L'/') + 1);
        const int nDot = strName.ReverseFind(L'.');
        if (nDot >= 0)
            strName = strName.Left(nDot);
        if (CXmlElement* pPage = FindPageByName(strName, nullptr))
        {
            bFoundPage = true;
            m_nLinkType = LINK_PAGE;
            Enable({IDC_TARGET, IDC_TARGET_VALUE, IDC_BOOKMARK}, true);
            Show({IDC_SELECT_PAGE, IDC_PAGE_NAME}, true);
            m_strPageName = strName;
            Show({IDC_URL}, false);
            FillBookmarks(pPage);
        }
    }
    const int nHash = strURL.Find(L'#');
    // The bookmark has the last word: one that is not in the list turns the link into a web
    // address even when its page was found. A link ending in a bare "#" matches the empty entry
    // and counts as a page link.
    if (nHash >= 0)
    {
        const CString strBookmark = strURL.Mid(nHash + 1);
        int nFound = -1;
        for (int i = 0; i < int(m_Bookmarks.size()) && nFound < 0; ++i)
            if (m_Bookmarks[size_t(i)].CompareNoCase(strBookmark) == 0)
                nFound = i;
        if (nFound >= 0)
        {
            SelectBookmark(nFound);
            m_nLinkType = LINK_PAGE;
            Enable({IDC_TARGET_VALUE, IDC_TARGET, IDC_BOOKMARK}, true);
            Show({IDC_SELECT_PAGE, IDC_PAGE_NAME}, true);
            Show({IDC_URL}, false);
        }
        else
            ShowAsWebAddress();
    }
    else if (!strURL.IsEmpty() && !bFoundPage)
        ShowAsWebAddress();
}

// Resets the inputs for the type the user has just chosen. Unlike Open, it also gives m_strURL a
// new starting value, so what was typed for another type is mostly dropped, and it names the input
// that should get the focus.
void CLinkEditor::SelChangeLinkType()
{
    switch (m_nLinkType)
    {
    case LINK_URL:
        // A page link stays for editing; anything else starts again from the scheme.
        if (m_strURL.Find(L"./") < 0)
            m_strURL = L"http://";
        Enable({IDC_TARGET, IDC_TARGET_VALUE}, true);
        Enable({IDC_BOOKMARK}, false);
        Show({IDC_SELECT_PAGE, IDC_BROWSE, IDC_FILE_NAME, IDC_PAGE_ACTION, IDC_PAGE_NAME}, false);
        Enable({IDC_URL}, true);
        Show({IDC_URL}, true);
        m_strLabel = L"&URL:";
        SelectBookmark(0);
        m_nFocus = IDC_URL;
        break;
    case LINK_PAGE:
        Enable({IDC_TARGET_VALUE, IDC_TARGET, IDC_BOOKMARK}, true);
        Show({IDC_SELECT_PAGE}, true);
        Show({IDC_BROWSE, IDC_FILE_NAME, IDC_PAGE_ACTION}, false);
        Show({IDC_PAGE_NAME}, true);
        Show({IDC_URL}, false);
        m_strLabel = L"&Page:";
        // There is no page yet; PageSelected fills in the URL and the name.
        m_strURL.Empty();
        m_strPageName = kNoPageText;
        SelectBookmark(0);
        m_nFocus = IDC_SELECT_PAGE;
        break;
    case LINK_EMAIL:
        m_strURL = L"mailto:";
        Enable({IDC_TARGET_VALUE, IDC_TARGET, IDC_BOOKMARK}, false);
        Show({IDC_SELECT_PAGE, IDC_BROWSE, IDC_FILE_NAME, IDC_PAGE_ACTION, IDC_PAGE_NAME}, false);
        Show({IDC_URL}, true);
        m_strLabel = L"T&o:";
        SelectBookmark(0);
        // A mail link opens no window of its own, so a target left from another type is cleared
        // along with its selection.
        m_strTarget.Empty();
        m_nTarget = 0;
        m_nFocus = IDC_URL;
        break;
    case LINK_FILE:
        // Only the prefix for now; the file name is kept separately and joined on in ComposeOnOK.
        m_strURL = L"file://";
        Enable({IDC_TARGET_VALUE, IDC_TARGET}, true);
        Enable({IDC_BOOKMARK}, false);
        Show({IDC_SELECT_PAGE}, false);
        Show({IDC_BROWSE, IDC_FILE_NAME}, true);
        Show({IDC_PAGE_ACTION, IDC_PAGE_NAME, IDC_URL}, false);
        SelectBookmark(0);
        m_strTarget.Empty();
        m_nTarget = 0;
        m_strLabel = L"Filename:";
        // The URL box is hidden for a file, so the file name box takes the focus.
        m_nFocus = IDC_FILE_NAME;
        break;
    case LINK_ACTION:
        // Uses the action selected last, so switching to another type and back keeps that choice.
        m_strURL = PageActionURL(m_nPageAction);
        Enable({IDC_TARGET_VALUE, IDC_TARGET}, true);
        Enable({IDC_BOOKMARK}, false);
        Show({IDC_SELECT_PAGE, IDC_BROWSE, IDC_FILE_NAME, IDC_PAGE_NAME, IDC_URL}, false);
        Show({IDC_PAGE_ACTION}, true);
        SelectBookmark(0);
        m_strLabel = L"Type:";
        m_nFocus = IDC_PAGE_ACTION;
        break;
    default:
        break;
    }
    // The cases enable or disable this box with the target list, so the rule for entry 2 has to be
    // applied after them.
    Enable({IDC_TARGET_VALUE}, m_nTarget == 2);
}

void CLinkEditor::SelChangeTarget()
{
    switch (m_nTarget)
    {
    case 0:
        m_strTarget = L"_self";
        break;
    case 1:
        m_strTarget = L"_blank";
        break;
    case 2:
        // Entry 2 stands for a name the user types, so the fixed name of the earlier choice is
        // removed.
        m_strTarget.Empty();
        break;
    default:
        break;
    }
    Enable({IDC_TARGET_VALUE}, m_nTarget == 2);
}

// Replaces the part of the URL from "#" on: with "b" selected, "./x.html#a" becomes "./x.html#b".
// The empty entry cuts that part off; a named bookmark is added to page links only.
void CLinkEditor::SelChangeBookmark()
{
    if (m_nBookmark < 0 || m_nBookmark >= int(m_Bookmarks.size()))
        return;
    const CString& strBookmark = m_Bookmarks[size_t(m_nBookmark)];
    const int nHash = m_strURL.Find(L'#');
    if (strBookmark.IsEmpty())
    {
        if (nHash >= 0)
            m_strURL = m_strURL.Left(nHash);
    }
    else if (m_nLinkType == LINK_PAGE)
        m_strURL = (nHash >= 0 ? m_strURL.Left(nHash) : m_strURL) + L"#" + strBookmark;
}

// A null page leaves name and URL as they were but still makes this a page link without a selected
// bookmark name.
void CLinkEditor::PageSelected(CXmlElement* pPage)
{
    if (pPage)
    {
        m_strPageName = pPage->GetAttribute(L"name");
        m_strURL = pPage->GetAttribute(L"url");
        FillBookmarks(pPage);
    }
    m_nLinkType = LINK_PAGE;
    // Comes after FillBookmarks, which resets the selection to -1. The URL was replaced as a
    // whole, so the empty entry matches it unless the page's own URL has a "#".
    SelectBookmark(0);
}

// The other types edit m_strURL directly and need nothing here. A file name and an action index
// live in their own fields and must be turned into a URL before the caller reads it.
void CLinkEditor::ComposeOnOK()
{
    if (m_nLinkType == LINK_FILE)
        m_strURL = L"file://" + m_strFileName;
    else if (m_nLinkType == LINK_ACTION)
        m_strURL = PageActionURL(m_nPageAction);
}

// A null element means the whole site. Without a site structure the null is passed on to
// FindDescendant.
CXmlElement* CLinkEditor::FindCurrentPage(CXmlElement* pElement)
{
    if (!pElement && m_pSiteStructure)
        pElement = &m_pSiteStructure->m_Root;
    // A site may be nested as deep as its file likes: the walk keeps its place in a list.
    return FindDescendant(pElement, [](const CXmlElement* p) {
        return p->GetAttribute(L"current_page").CompareNoCase(L"true") == 0;
    });
}

// Compares the "name" attribute without regard to case, so a link's file name finds its page even
// when the capitals differ.
CXmlElement* CLinkEditor::FindPageByName(LPCTSTR pszName, CXmlElement* pElement)
{
    if (!pElement && m_pSiteStructure)
        pElement = &m_pSiteStructure->m_Root;
    return FindDescendant(pElement, [pszName](const CXmlElement* p) {
        return p->GetAttribute(L"name").CompareNoCase(pszName) == 0;
    });
}

void CLinkEditor::FillBookmarks(CXmlElement* pPage)
{
    if (!pPage)
        pPage = m_pCurrentPage;
    // With neither a given nor a current page, the list and its selection stay as they are.
    if (!pPage)
        return;
    m_Bookmarks.clear();
    m_nBookmark = -1;
    // The empty entry stands for no bookmark and sorts to index 0, which is why SelectBookmark(0)
    // elsewhere means none. It also keeps the list from being empty for a page without bookmarks.
    AddBookmark(CString());
    // Only direct children are read, so bookmarks of pages nested below this one stay out of its
    // list.
    for (CXmlElement* pChild : pPage->m_Children)
        if (pChild->m_strName.CompareNoCase(L"bookmark") == 0)
            AddBookmark(pChild->GetAttribute(L"name"));
}
} // namespace linkui
