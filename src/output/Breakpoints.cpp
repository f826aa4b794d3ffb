/*
 * Keeps a main and a sub font size for each breakpoint and turns them into CSS. Loading a
 * breakpoint makes it current and takes its stored sizes into the members; storing writes the
 * members back under the current key, so a breakpoint has to be loaded before its sizes are
 * changed and stored. Building the CSS changes neither the members nor the current key.
 */
#include "host/QuorvexExtension.h"
#include "util/Format.h"

// Font sizes per responsive breakpoint of the host: "main|sub" in points under the decimal key.

namespace
{
// The two sizes stored for a breakpoint, or FALSE when the map has no entry for it.
BOOL FindBreakpoint(const CMapStringToString& map, int nBreakpoint, int& nMain, int& nSub)
{
    // "14|12" gives 14 and 12; on a miss both outputs stay as the caller set them.
    CString strValue;
    if (!map.Lookup(IntToString(nBreakpoint), strValue))
        return FALSE;
    nMain = StringToInt(ExtractSubString(strValue, 0, L'|'));
    nSub = StringToInt(ExtractSubString(strValue, 1, L'|'));
    return TRUE;
}
} // namespace

void CQuorvexExtension::DoLoadBreakpointData(int nBreakpoint)
{
    m_nCurrentBreakpoint = nBreakpoint;
    int nMain, nSub;
    // Without an entry the members keep their previous sizes, and a store then saves those under
    // the new key.
    if (FindBreakpoint(m_BreakpointData, nBreakpoint, nMain, nSub))
    {
        m_nFontSizeMain = nMain;
        m_nFontSizeSub = nSub;
    }
}

void CQuorvexExtension::StoreBreakpointData()
{
    m_BreakpointData.SetAt(IntToString(m_nCurrentBreakpoint),
                           IntToString(m_nFontSizeMain) + L"|" + IntToString(m_nFontSizeSub));
}

CString CQuorvexExtension::DoGetBreakPointCSS(int nBreakpoint)
{
    int nMain = 0, nSub = 0;
    FindBreakpoint(m_BreakpointData, nBreakpoint, nMain, nSub);
    // 0 counts as not set, for each size by itself: with "14|0" stored and m_nFontSizeSub at 11,
    // the sizes used are 14 and 11.
    if (nMain == 0)
        nMain = m_nFontSizeMain;
    if (nSub == 0)
        nSub = m_nFontSizeSub;
    const CString strMain = FontSizeToPixels(nMain);
    const CString strSub = FontSizeToPixels(nSub);

    CString css;
    css += L"#$ID$.open .menu-link .text-item \r\n";
    css += L"{\r\n";
    css += L"   font-size: " + strMain + L"px;\r\n";
    css += L"}\r\n";
    css += L"#$ID$.open .menu-link .submenu .sub-item \r\n";
    css += L"{\r\n";
    css += L"   font-size: " + strSub + L"px;\r\n";
    css += L"}\r\n";
    css += L"#$ID$.open .menu-link .text-item .fa-icon\r\n";
    css += L"{\r\n";
    css += L"   width: " + strMain + L"px;\r\n";
    css += L"}\r\n";
    css += L"#$ID$.open .menu-link .submenu .sub-item .fa-icon\r\n";
    css += L"{\r\n";
    css += L"   width: " + strSub + L"px;\r\n";
    css += L"}\r\n";
    return css;
}
