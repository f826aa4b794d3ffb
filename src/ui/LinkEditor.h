#pragma once
// What the menu item dialog knows about an item's link: the value fields of its inputs and which
// inputs the kind of link shows. The dialog copies its controls in and out of this state; every
// rule of parsing a stored link, switching kinds and composing the link lives here.

#include "platform/Platform.h"

#include <map>
#include <vector>

class CXmlDocument;
class CXmlElement;

namespace linkui
{
// Controls of the menu item dialog whose state depends on the kind of link.
enum
{
    IDC_TEXT = 142,
    IDC_LINK_TYPE = 148,
    IDC_LINK_LABEL = 5051,
    IDC_URL = 5040,
    IDC_PAGE_NAME = 434,
    IDC_FILE_NAME = 127,
    IDC_PAGE_ACTION = 692,
    IDC_SELECT_PAGE = 192,
    IDC_BROWSE = 128,
    IDC_BOOKMARK = 265,
    IDC_TARGET = 689,
    IDC_TARGET_VALUE = 5018,
    IDC_ICON = 5065,
    IDC_COLOR = 5074,
};

// Entries of the Link To list.
enum
{
    LINK_URL = 0,
    LINK_PAGE = 1,
    LINK_EMAIL = 2,
    LINK_FILE = 3,
    LINK_ACTION = 4,
};

constexpr const wchar_t* kNoPageText = L"Click 'Select' to choose a page";
constexpr const wchar_t* kPageActionEntry = L"Page action";

// The stored link of page action n (0 to 7), "" outside that range.
CString PageActionURL(int nAction);
// The page action of a stored link, compared exactly; -1 when it is none of them.
int PageActionFromURL(const CString& strURL);

struct CControlState
{
    bool bVisible = true;
    bool bEnabled = true;
};

class CLinkEditor
{
public:
    CLinkEditor();

    // Works out the kind of link and its inputs from the stored link, as the dialog opens.
    void Open();
    // The Link To list changed to m_nLinkType.
    void SelChangeLinkType();
    // The target list changed to m_nTarget.
    void SelChangeTarget();
    // The bookmark list changed to m_nBookmark.
    void SelChangeBookmark();
    // The Select Page dialog ended with OK, with the chosen page or none.
    void PageSelected(CXmlElement* pPage);
    // Completes the stored link when the dialog ends with OK.
    void ComposeOnOK();

    CXmlElement* FindCurrentPage(CXmlElement* pElement);
    CXmlElement* FindPageByName(LPCTSTR pszName, CXmlElement* pElement);
    void FillBookmarks(CXmlElement* pPage);

    CControlState& Control(int nId) { return m_controls[nId]; }
    const CControlState& Control(int nId) const { return m_controls.at(nId); }

    // Given by the caller.
    CXmlDocument* m_pSiteStructure = nullptr;
    // Found at open: the page the item is edited on.
    CXmlElement* m_pCurrentPage = nullptr;

    // Value fields of the inputs.
    CString m_strURL;
    CString m_strPageName;
    int m_nLinkType = 0;
    CString m_strTarget;
    CString m_strFileName;
    int m_nTarget = -1;
    int m_nPageAction = 0;
    // The bookmark list (kept sorted, without regard to case) and its selection (-1 for none).
    std::vector<CString> m_Bookmarks;
    int m_nBookmark = -1;
    // Text of the label in front of the link input.
    CString m_strLabel = L"&URL:";
    // The control that gets the focus after a change of kind; 0 for no change.
    int m_nFocus = 0;

private:
    void Show(std::initializer_list<int> ids, bool bShow);
    void Enable(std::initializer_list<int> ids, bool bEnable);
    void ShowAsWebAddress();
    // Open's reading of a link with a scheme (mail, file, page action, web address), and of one
    // without: a page of the site, a bookmark, or else a web address as typed.
    void OpenSchemeLink(const CString& strURL, int nColon);
    void OpenPageLink(const CString& strURL);
    void SelectBookmark(int nIndex);
    void AddBookmark(const CString& strName);

    std::map<int, CControlState> m_controls;
};
} // namespace linkui
