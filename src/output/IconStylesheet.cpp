#include "StylesheetText.h"
#include "util/Format.h"

#include <cstdlib>

// Rules for menu icons: inline SVG boxes, or the sizing of icon-font characters and, for icon fonts
// other than Font Awesome (which brings its own rules), the character each icon class draws.

CString CQuorvexExtension::GetIconCSS(CStringArray& arrIconNames, int nFontSize, int nMargin)
{
    using css::Line;
    CString out;
    if (arrIconNames.IsEmpty())
        return out;

    const CString strPixels = FontSizeToPixels(nFontSize);
    if (m_bInlineSVG)
    {
        Line(out, L".$ID$-icon");
        Line(out, L"{");
        Line(out, L"   fill: ", ColorToHtml(m_crText), L";");
        Line(out, L"   font-size: 0;");
        Line(out, L"   margin-right: 0.5em;");
        Line(out, L"   overflow: visible;");
        Line(out, L"   width: ", strPixels, L"px;");
        Line(out, L"   height: ", strPixels, L"px;");
        Line(out, L"   line-height: ", strPixels, L"px;");
        Line(out, L"   vertical-align: middle;");
        Line(out, L"}");
        return out;
    }

    const CString strMargin = IntToString(std::abs(nMargin));
    Line(out, L"#$ID$ li i");
    Line(out, L"{");
    Line(out, L"   font-size: ", strPixels, L"px;");
    if (nMargin > 0)
        Line(out, L"   margin-right: ", strMargin, L"px;");
    else if (nMargin < 0)
        Line(out, L"   margin-left: ", strMargin, L"px;");
    // A little wider than the glyph, so that no icon is clipped.
    Line(out, L"   width: ", IntToString(StringToInt(strPixels) + 2), L"px;");
    Line(out, L"}");
    if (IsFontAwesome(m_strIconFont))
        return out;

    Line(out, L"#$ID$ i");
    Line(out, L"{");
    Line(out, L"   position: relative;");
    Line(out, L"   left: 0;");
    Line(out, L"   top: 0;");
    Line(out, L"   display: inline-block;");
    Line(out, L"   font-family: \"", m_strIconFont, L"\";");
    Line(out, L"   font-style: normal;");
    Line(out, L"   font-weight: normal;");
    Line(out, L"   line-height: 1;");
    Line(out, L"}");
    for (const CString& strName : arrIconNames)
    {
        CStringArray arrMap;
        GetIconFontMap(m_strIconFont, arrMap);
        CString strCodes;
        for (const CString& strEntry : arrMap)
            if (ExtractSubString(strEntry, 0, L'|') == strName)
                strCodes += ExtractSubString(strEntry, 1, L'|');
        Line(out, L"#$ID$ .", SpacesToDashes(strName), L":before");
        Line(out, L"{");
        Line(out, L"   content: \"\\", strCodes, L"\";");
        Line(out, L"}");
    }
    return out;
}
