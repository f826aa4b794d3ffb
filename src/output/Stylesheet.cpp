#include "CssParts.h"
#include "StylesheetText.h"
#include "css/StylesheetFiles.h"
#include "util/Format.h"
#include "util/NameIndex.h"

#include <algorithm>
#include <string_view>

// The widget's stylesheet: one fixed template with the settings inserted, in three sections.

namespace css
{
void AppendButtonRules(CString& out, const CQuorvexExtension& ext)
{
    static const CCssParts s_parts(files::Button());
    // Settings may hold any 32-bit value; the sums below wrap as 32-bit integers do instead of overflowing.
    const int nWidth = WrapInt((long long)ext.m_rcPosition.right - ext.m_rcPosition.left);
    const int nHeight = WrapInt((long long)ext.m_rcPosition.bottom - ext.m_rcPosition.top);
    const int nBorder = ext.m_nBorderWidth;
    const int nIcon = ext.m_nIconSize;
    // The bar thickness is a fifth of the icon, taken in single precision as the design tool does.
    const int nBar = int(float(nIcon) * 0.2f);
    const int nBarLeft = WrapInt((long long)nWidth - 2LL * nBorder - nIcon) / 2;
    const int nTopBar = WrapInt((long long)WrapInt((long long)nHeight - nIcon) / 2 - nBorder);
    const bool bBold = ext.m_nFontStyle >= 2;
    const bool bItalic = ext.m_nFontStyle == 1 || ext.m_nFontStyle == 3;

    s_parts.Append(out, L"button",
                   {{L"background", ColorToHtml(ext.m_crBackground)},
                    {L"border-width", IntToString(nBorder)},
                    {L"border-colour", ColorToHtml(ext.m_crBorder)},
                    {L"border-radius", ext.m_nBorderRadius == 500 ? CString(L"50%")
                                                                  : IntToString(ext.m_nBorderRadius) + L"px"},
                    {L"icon-colour", ColorToHtml(ext.m_crIcon)},
                    {L"text-colour", ColorToHtml(ext.m_crText)},
                    {L"icon-size", IntToString(nIcon)},
                    {L"icon-half", IntToString(nIcon / 2)},
                    {L"bar-left", IntToString(nBarLeft)},
                    {L"bar-height", IntToString(nBar)},
                    {L"top-bar", IntToString(nTopBar)},
                    {L"middle-bar", IntToString(WrapInt(nTopBar + 2LL * nBar))},
                    {L"bottom-bar", IntToString(WrapInt(nTopBar + 4LL * nBar))},
                    {L"font-name", ext.m_strFontName},
                    {L"font-weight", CString(bBold ? L"bold" : L"normal")},
                    {L"font-style", CString(bItalic ? L"italic" : L"normal")}});
}
} // namespace css

namespace
{
// The icon names of the two published levels, each once: those of the top-level items first, in
// their order, then those of the sub-items, so that a menu without sub-item icons gets the same
// rules as before sub-item icons had any.
CStringArray MenuIconNames(const CMenuItemArray& items)
{
    CStringArray arrIcons;
    CNameIndex seen(size_t(items.GetSize()));
    // Skips empty names and names already seen. Top-level icons a, b, a with sub-item icons b, c
    // give a, b, c.
    auto add = [&](const CString& strIcon) {
        if (!strIcon.IsEmpty() && seen.Insert(strIcon.Str(), 0).second)
            arrIcons.Add(strIcon);
    };
    for (const CMenuItem& item : items)
        add(item.m_strIcon);
    for (const CMenuItem& item : items)
        for (const CMenuItem& sub : item.m_SubItems)
            add(sub.m_strIcon);
    return arrIcons;
}
} // namespace

CString CQuorvexExtension::DoGetCSS()
{
    // The fixed template is about 10,000 characters; each item and each sub-item place add a rule.
    int nSubPlaces = 0;
    // Sub-item rules go by position and serve all panels at once, so the longest panel decides
    // their number: panels of 2, 5 and 3 need five.
    for (const CMenuItem& item : m_Items)
        nSubPlaces = std::max(nSubPlaces, item.m_SubItems.GetSize());
    // Each icon of an icon font adds a rule of about 50 characters and its name twice.
    CStringArray arrIcons = MenuIconNames(m_Items);
    size_t nIconRoom = 0;
    for (const CString& strIcon : arrIcons)
        nIconRoom = AddSizes(nIconRoom, 60 + 2 * size_t(strIcon.GetLength()));
    CString out;
    // The size is an estimate that spares the string repeated growth. Three items with a longest
    // panel of four give 11000 + 390 + 440, plus the icon room.
    out.Preallocate(SizeToInt(AddSizes(11000 + 130 * size_t(m_Items.GetSize()) + 110 * size_t(nSubPlaces), nIconRoom)));
    css::AppendButtonRules(out, *this);
    css::AppendOverlayRules(out, *this);
    // The names gathered for the size estimate are used again here, so the estimate and the rules
    // work from the same list.
    css::AppendIconRules(out, *this, arrIcons, m_nFontSizeMain, 0);
    return out;
}
