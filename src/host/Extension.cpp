/*
 * Gives a new widget its starting settings and a four-entry sample menu, and answers the host's
 * simplest calls. The constructor gives the plain fields their values and then runs SetDefaults,
 * which also fills the texts and the menu. The slots that return nothing useful still need bodies,
 * because the host finds each virtual function by its position. Move and SetID only record what
 * the host passes for other code to read.
 */
#include "QuorvexExtension.h"

// Construction, defaults and the slots whose whole behaviour is a constant or a stored value.

CQuorvexExtension::CQuorvexExtension()
    : m_rcPosition{0, 0, 0, 0}, m_nID(0), m_nFontSizeMain(28), m_nFontSizeSub(22), m_nReserved1(0),
      m_crText(0x413D38), m_nReserved2(2), m_nFontStyle(0), m_nReserved3(20), m_nReserved4(15),
      m_nReserved5(20), m_nReserved6(15), m_nAnimation(1), m_nDuration(200), m_nEasing(0), m_nReserved7(0),
      m_nReserved8(32), m_nIconSize(24), m_nBorderRadius(0), m_nBorderWidth(0), m_crIcon(0xFFFFFF),
      m_crBorder(0x424242), m_crBackground(0x424242), m_nCurrentBreakpoint(-1), m_BreakpointData(10),
      m_bInlineSVG(FALSE)
{
    m_nCurrentBreakpoint = -1;
    SetDefaults();
}

CQuorvexExtension::~CQuorvexExtension() = default;

void CQuorvexExtension::SetDefaults()
{
    // The link index holds raw pointers to menu items, and the adds below change the shape of
    // m_Items, so the index is dropped first and built again on its next use.
    InvalidateLinkIndex();
    m_nID = 0;
    m_strFontName = L"Arial";
    m_nReserved3 = 20;
    m_nReserved5 = 20;
    m_strBreakpoint = L"768";
    m_nFontSizeMain = 28;
    m_nFontSizeSub = 22;
    m_nReserved1 = 0;
    m_crText = 0x413D38;
    m_nReserved2 = 2;
    m_nFontStyle = 0;
    m_nReserved4 = 15;
    m_nReserved6 = 15;
    m_nReserved8 = 32;

    m_strIconFont = L"Font Awesome";
    m_nIconSize = 24;
    m_nBorderRadius = 0;
    m_nBorderWidth = 0;
    m_crIcon = 0xFFFFFF;
    m_crBorder = 0x424242;
    m_crBackground = 0x424242;
    m_nReserved7 = 0;
    m_nAnimation = 1;
    m_nDuration = 200;
    m_nEasing = 0;
    m_strFontLibraryFolder = L"";
    m_bInlineSVG = FALSE;

    // Unused places in pszSubItems are null, which ends the inner loop early: WORK fills three of
    // the four and stops at the null, BLOG fills all four and stops at the end of the array. A
    // fifth sub-item needs a larger array.
    static const struct
    {
        const wchar_t* pszText;
        COLORREF crColor;
        const wchar_t* pszSubItems[4];
    } kSampleMenu[] = {
        {L"HOME", 0xFFE5CC, {}},
        {L"BLOG", 0xDAEDD4, {L"Design", L"HTML", L"CSS", L"JavaScript"}},
        {L"WORK", 0xDAD7F8, {L"Web Design", L"Typography", L"Applications"}},
        {L"ABOUT", 0xCDF3FF, {}},
    };
    for (const auto& sample : kSampleMenu)
    {
        CMenuItem item;
        item.m_strText = sample.pszText;
        item.m_crColor = sample.crColor;
        CMenuItem subItem;
        for (const wchar_t* pszSub : sample.pszSubItems)
        {
            if (!pszSub)
                break;
            subItem.m_strText = pszSub;
            item.m_SubItems.Add(subItem);
        }
        // The item goes in only after its sub-items are attached, so it enters m_Items complete.
        m_Items.Add(item);
    }

    // Comes last, once the fields above hold their defaults.
    StoreBreakpointData();
}

int CQuorvexExtension::GetVersion() { return 11; }
int CQuorvexExtension::UseDIV() { return 1; }
int CQuorvexExtension::IncludePngFix() { return 0; }

void CQuorvexExtension::GetMinimumSize(int& nWidth, int& nHeight)
{
    nWidth = 32;
    nHeight = 32;
}

void CQuorvexExtension::Move(const RECT* pRect)
{
    // The rectangle is copied, so the host's own need not outlive the call. A null pointer keeps
    // the previous position.
    if (pRect)
        m_rcPosition = *pRect;
}

void CQuorvexExtension::SetID(int nID) { m_nID = nID; }

// Empty-text group A
CString CQuorvexExtension::GetBkColor() { return CString(); }
CString CQuorvexExtension::GetHeaderHtml() { return CString(); }
CString CQuorvexExtension::GetUniqueName() { return CString(); }

// Empty-text group B
CString CQuorvexExtension::GetStartofPageHTML() { return CString(); }
CString CQuorvexExtension::GetBeginOfBodyHTML() { return CString(); }
CString CQuorvexExtension::GetEndOfBodyHTML() { return CString(); }
CString CQuorvexExtension::GetBkImage() { return CString(); }

// Zero group
int CQuorvexExtension::GetDisplayMode() { return 0; }
int CQuorvexExtension::GetAssetCount() { return 0; }

// Ignored-text group and the other slots the widget has no use for
void CQuorvexExtension::SetRootFolder(const wchar_t*) {}
void CQuorvexExtension::SetSharedFolder(const wchar_t*) {}
void CQuorvexExtension::SetStyleSheet(const wchar_t*) {}
void CQuorvexExtension::SetUniqueName(const wchar_t*) {}
// GetAssetCount reports 0, so no index is valid and the name is empty whatever is asked for.
CString CQuorvexExtension::GetAssetFileName(int) { return CString(); }
void CQuorvexExtension::SetAssetFileName(int, const wchar_t*) {}
CString CQuorvexExtension::GetTheme() { return CString(); }
