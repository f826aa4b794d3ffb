/*
 * Wraps glyph path data in SVG markup, and draws a single icon through a CInlineIcons made for
 * that one call.
 */
#include "host/QuorvexExtension.h"
#include "icons/InlineIcons.h"
#include "icons/InlineSvg.h"
#include "util/Format.h"

#include <cwchar>

// Inline SVG icons: the outline of an icon's glyph, centred in a square box of the menu's font size.

CString GetIconSvgText(LPCTSTR pszClass, int nEmSize, LPCTSTR pszPathData)
{
    CString strSvg;
    strSvg.Preallocate(int(std::wcslen(pszPathData)) + 256);
    strSvg += L"<svg class=\"";
    strSvg += pszClass;
    strSvg += L"\"";
    strSvg += L" viewBox=\"0 0 ";
    // The box is in the path's own units: a 14 pixel font, drawn at ten times its size, gives "0 0
    // 140 140".
    strSvg += IntToString(nEmSize);
    strSvg += L" ";
    strSvg += IntToString(nEmSize);
    strSvg += L"\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\">\r\n";
    strSvg += L"   <g transform=\"scale(";
    strSvg += L"1";
    strSvg += L")\">\r\n";
    strSvg += L"   <path";
    strSvg += L" d=\"";
    strSvg += pszPathData;
    strSvg += L"\"/>\r\n";
    strSvg += L"   </g>\r\n";
    strSvg += L"</svg>\r\n";
    return strSvg;
}

CString CQuorvexExtension::GetFontAwesomeFileName() { return m_strFontAwesomeFolder + L"fontawesome-webfont.ttf"; }

CString CQuorvexExtension::GetIconSVG(LPCTSTR pszIcon, LPCTSTR pszClass)
{
    // Svg returns a reference into the temporary, which lives until the statement ends, so the
    // text is copied out in time.
    return CInlineIcons(*this, pszClass).Svg(pszIcon);
}
