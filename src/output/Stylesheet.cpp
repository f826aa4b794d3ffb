/*
 * Builds the widget's stylesheet as one text by appending three sections to the same string. The
 * button section here turns position, border and icon settings into pixel offsets for the
 * trigger's three bars and sets the hidden base state of the list. The overlay section then adds
 * the states that depend on the open and close classes, and the icon section adds rules for the
 * icon names collected here. The text still holds $ID$, $WIDTH$ and $HEIGHT$ marks when it is
 * returned.
 */
#include "StylesheetText.h"
#include "util/Format.h"
#include "util/NameIndex.h"

#include <algorithm>
#include <string_view>

// The widget's stylesheet: one fixed template with the settings inserted, in three sections.

namespace css
{
void AppendButtonRules(CString& out, const CQuorvexExtension& ext)
{
    // Settings may hold any 32-bit value; the sums below wrap as 32-bit integers do instead of overflowing.
    const int nWidth = WrapInt((long long)ext.m_rcPosition.right - ext.m_rcPosition.left);
    const int nHeight = WrapInt((long long)ext.m_rcPosition.bottom - ext.m_rcPosition.top);
    const int nBorder = ext.m_nBorderWidth;
    const int nIcon = ext.m_nIconSize;
    // The bar thickness is a fifth of the icon, taken in single precision as the design tool does.
    const int nBar = int(float(nIcon) * 0.2f);
    // Absolute offsets count from inside the border, so both border widths come off before the
    // icon is centred. Width 50, border 2 and icon 32 give (50 - 4 - 32) / 2 = 7.
    const int nBarLeft = WrapInt((long long)nWidth - 2LL * nBorder - nIcon) / 2;
    // Here the border comes off once, after halving: height 50, icon 32 and border 2 give 9 - 2 =
    // 7. With a bar of 6 the three bars then start at 7, 19 and 31, so gaps are as thick as bars.
    const int nTopBar = WrapInt((long long)WrapInt((long long)nHeight - nIcon) / 2 - nBorder);
    const CString strIconColour = ColorToHtml(ext.m_crIcon);
    const CString strTextColour = ColorToHtml(ext.m_crText);
    const CString strIconSize = IntToString(nIcon);

    Line(out, L"#$ID$-button");
    Line(out, L"{");
    Line(out, L"   background: ", ColorToHtml(ext.m_crBackground), L";");
    out += L"   border: ";
    out += IntToString(nBorder);
    Line(out, L"px solid ", ColorToHtml(ext.m_crBorder), L";");
    // A radius of exactly 500 selects a percentage, which makes a round or elliptic button; other
    // values are written as pixels.
    if (ext.m_nBorderRadius == 500)
        Line(out, L"   border-radius: 50%;");
    else
        Line(out, L"   border-radius: ", IntToString(ext.m_nBorderRadius), L"px;");
    // The border lies within the stated width and height, which the bar offsets above rely on.
    Line(out, L"   box-sizing: border-box;");
    Line(out, L"   display: block;");
    Line(out, L"   font-size: 10px;");
    Line(out, L"   height: $HEIGHT$px; ");
    Line(out, L"   outline: none;");
    Line(out, L"   position: relative;");
    Line(out, L"   width: $WIDTH$px; ");
    Line(out, L"}");
    Line(out, L"#$ID$-button:before, #$ID$-button:after");
    Line(out, L"{");
    Line(out, L"   background: ", strIconColour, L";");
    Line(out, L"   border-radius: 2px;");
    Line(out, L"   content: \"\";");
    Line(out, L"   display: block;");
    Line(out, L"   height: 0.6em;");
    Line(out, L"   left: 0;");
    Line(out, L"   opacity: 1;");
    Line(out, L"   position: absolute;");
    Line(out, L"   top: 0;");
    Line(out, L"   width: 100%;");
    Line(out, L"}");
    Line(out, L"#$ID$-button span");
    Line(out, L"{");
    Line(out, L"   background: ", strIconColour, L";");
    Line(out, L"   border-radius: 2px;");
    Line(out, L"   height: 0.6em;");
    Line(out, L"   margin-top: -0.3em;");
    Line(out, L"   position: absolute;");
    Line(out, L"   top: 50%;");
    Line(out, L"   transform-origin: 50% 50%;");
    Line(out, L"   width: 100%;");
    Line(out, L"}");
    // These computed sizes replace the em-based ones above. The selectors weigh the same, so this
    // rule has to come later to win.
    Line(out, L"#$ID$-button span, #$ID$-button:before, #$ID$-button:after");
    Line(out, L"{");
    Line(out, L"   border-radius: 0;");
    Line(out, L"   left: ", IntToString(nBarLeft), L"px;");
    Line(out, L"   width: ", strIconSize, L"px;");
    Line(out, L"   height: ", IntToString(nBar), L"px;");
    Line(out, L"}");
    Line(out, L"#$ID$-button:before");
    Line(out, L"{");
    Line(out, L"   top: ", IntToString(nTopBar), L"px;");
    Line(out, L"}");
    Line(out, L"#$ID$-button span");
    Line(out, L"{");
    // Cancels the negative top margin set earlier, since the computed top already places the
    // middle bar.
    Line(out, L"   margin: 0;");
    Line(out, L"   top: ", IntToString(WrapInt(nTopBar + 2LL * nBar)), L"px;");
    Line(out, L"}");
    Line(out, L"#$ID$-button:after");
    Line(out, L"{");
    Line(out, L"   top: ", IntToString(WrapInt(nTopBar + 4LL * nBar)), L"px;");
    Line(out, L"}");
    Line(out, L"#$ID$");
    Line(out, L"{");
    Line(out, L"   margin: 0;");
    Line(out, L"   padding: 0;");
    Line(out, L"}");
    Line(out, L"#$ID$ li");
    Line(out, L"{");
    Line(out, L"   list-style: none;");
    Line(out, L"}");
    Line(out, L"#$ID$ a");
    Line(out, L"{");
    Line(out, L"   text-decoration: none;");
    Line(out, L"   color: ", strTextColour, L";");
    Line(out, L"}");
    Line(out, L"#$ID$-close");
    Line(out, L"{");
    Line(out, L"   display: none;");
    Line(out, L"   position: fixed;");
    Line(out, L"   top: 16px;");
    Line(out, L"   right: 16px;");
    Line(out, L"   width: ", strIconSize, L"px;");
    Line(out, L"   height: ", strIconSize, L"px;");
    Line(out, L"   z-index: 9999;");
    Line(out, L"   cursor: pointer;");
    Line(out, L"}");
    // The span itself has no width and shows nothing. It anchors two icon-wide strokes that are
    // rotated 45 degrees each way to form the cross, at half the icon's height.
    Line(out, L"#$ID$-close span");
    Line(out, L"{");
    Line(out, L"   height: 3px;");
    Line(out, L"   width: 0px;");
    Line(out, L"   position: absolute;");
    Line(out, L"   left: 0;");
    Line(out, L"   top: ", IntToString(nIcon / 2), L"px;");
    Line(out, L"   border-radius: 5px;");
    Line(out, L"}");
    Line(out, L"#$ID$-close span:before, #$ID$-close span:after ");
    Line(out, L"{");
    Line(out, L"   width: ", strIconSize, L"px;");
    Line(out, L"   background-color: ", strTextColour, L";");
    Line(out, L"   position: absolute;");
    Line(out, L"   content: \"\";");
    Line(out, L"   height: 100%;");
    Line(out, L"   border-radius: 5px;");
    Line(out, L"}");
    Line(out, L"#$ID$-close span:before");
    Line(out, L"{");
    Line(out, L"   transform: rotate(45deg);");
    Line(out, L"}");
    Line(out, L"#$ID$-close span:after");
    Line(out, L"{");
    Line(out, L"   transform: rotate(-45deg);");
    Line(out, L"}");
    // The list is hidden until the script gives it the open class, whose rule in the overlay
    // section outranks this one by its extra class. When that class goes, this state applies
    // again.
    Line(out, L"#$ID$");
    Line(out, L"{");
    Line(out, L"   display: none;");
    Line(out, L"   position: fixed;");
    Line(out, L"   left: 0;");
    Line(out, L"   top: 0;");
    Line(out, L"   width: 100%;");
    Line(out, L"   height: 100vh;");
    Line(out, L"   font-family: ", ext.m_strFontName, L";");
    // The style number combines two choices: 0 is plain, 1 italic, 2 bold and 3 both. A value
    // above 3 gives bold without italic.
    Line(out, ext.m_nFontStyle >= 2 ? L"   font-weight: bold;" : L"   font-weight: normal;");
    Line(out, ext.m_nFontStyle == 1 || ext.m_nFontStyle == 3 ? L"   font-style: italic;" : L"   font-style: normal;");
    Line(out, L"}");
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
