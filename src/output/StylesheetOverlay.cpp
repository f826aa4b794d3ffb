#include "CssParts.h"
#include "StylesheetText.h"
#include "css/StylesheetFiles.h"
#include "util/Format.h"

#include <algorithm>
#include <string_view>

using namespace std::string_view_literals;

// Second section of the stylesheet: the fixed parts of overlay.css with one rule per column and
// one per sub-item place written between them.

namespace css
{
void AppendOverlayRules(CString& out, const CQuorvexExtension& ext)
{
    static const CCssParts s_parts(files::Overlay());
    const int nItems = ext.m_Items.GetSize();
    int nMaxSubItems = 0;
    for (const CMenuItem& item : ext.m_Items)
        nMaxSubItems = std::max(nMaxSubItems, item.m_SubItems.GetSize());
    const CString strShare = nItems > 0 ? FloatToString(100.0f / float(nItems), 5) : CString();
    const CString strText = ColorToHtml(ext.m_crText);
    const CString strMain = FontSizeToPixels(ext.m_nFontSizeMain);
    const CString strSub = FontSizeToPixels(ext.m_nFontSizeSub);
    const CString& strBreakpoint = ext.m_strBreakpoint;

    s_parts.Append(out, L"open", {});
    // Without items there is no share to give each column.
    if (nItems > 0)
        s_parts.Append(out, L"column-width", {{L"share", strShare}});
    s_parts.Append(out, L"column", {});
    // One rule per column: its colour, and a duration that lets the columns arrive one by one.
    // Written piece by piece with known lengths: a long menu has many of them.
    std::wstring& text = out.Str();
    for (int n = 1; n <= nItems; ++n)
    {
        text += L"#$ID$.open .menu-link:nth-child("sv;
        AppendInt(out, n);
        text += L") \r\n{\r\n   background-color: "sv;
        AppendColor(out, ext.m_Items[n - 1].m_crColor);
        text += L";\r\n   animation-duration: "sv;
        AppendInt(out, WrapInt(600 + 200LL * (n - 1)));
        text += L"ms;\r\n}\r\n"sv;
    }
    s_parts.Append(out, L"labels",
                   {{L"text-colour", strText},
                    {L"arrow-colour", strText.Mid(1)},
                    {L"main-size", strMain},
                    {L"sub-size", strSub},
                    {L"breakpoint", strBreakpoint}});
    // Sub-items of a panel slide in one after another, up to the longest panel.
    for (int k = 1; k <= nMaxSubItems; ++k)
    {
        Line(out, L"#$ID$.open .menu-link:hover.active .submenu .sub-item:nth-child(", k, L")");
        Line(out, L"{");
        Line(out, L"   animation-duration: ", WrapInt(1000 + 200LL * (k - 1)), L"ms;");
        Line(out, L"}");
    }
    s_parts.Append(out, L"narrow-columns", {{L"breakpoint", strBreakpoint}});
    if (nItems > 0)
        s_parts.Append(out, L"narrow-column-height", {{L"share", strShare}});
    s_parts.Append(out, L"narrow-rest", {{L"breakpoint", strBreakpoint}, {L"main-size", strMain}, {L"sub-size", strSub}});
}
} // namespace css
