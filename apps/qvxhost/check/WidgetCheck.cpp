#include "check/WidgetCheck.h"

#include "check/ItemRules.h"
#include "check/LinkRules.h"
#include "check/PageLinks.h"
#include "check/StyleRules.h"

namespace check
{
namespace
{
using nlohmann::ordered_json;

std::string Text(const ordered_json& object, const char* pszKey)
{
    const auto it = object.find(pszKey);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Settings that land in the style element; font names also name font library folders. The menu
// font is a list of families (quotes allowed), the icon font one family in quotes.
void CheckSettings(const ordered_json& widget, CFindings& out)
{
    const struct
    {
        const char* pszKey;
        bool bQuoted, bFont;
    } settings[] = {{"m_strFontName", false, true}, {"m_strIconFont", true, true}, {"m_strBreakpoint", false, false}};
    for (const auto& s : settings)
    {
        const std::string strValue = Text(widget, s.pszKey);
        CheckStyleSyntax(strValue, s.bQuoted, s.pszKey, out);
        if (s.bFont)
            CheckFontName(strValue, s.pszKey, out);
    }
    CheckBreakpoint(Text(widget, "m_strBreakpoint"), "m_strBreakpoint", out);
}

void CheckLink(const std::string& strLink, const std::string& strWhere, const CWidgetContext& ctx, CFindings& out)
{
    // A script link spelled with references has no colon the host sees, so it is no page link too.
    const bool bScript = CheckJavascriptLink(strLink, strWhere, out);
    CheckFileLink(strLink, ctx.folder, strWhere, out);
    if (ctx.pPageFiles)
        CheckFileName(strLink, *ctx.pPageFiles, strWhere, out);
    CheckAction(strLink, strWhere, out);
    if (ctx.pSite && !bScript)
        CheckPageLink(strLink, *ctx.pSite, strWhere, out);
}

void CheckIcon(const std::string& strIcon, const std::string& strWhere, const CWidgetContext& ctx, CFindings& out)
{
    if (strIcon.empty())
        return;
    // Icon names become class names in attribute values and escaped selectors: only the name counts.
    if (ctx.pIcons && !ctx.pIcons->count(strIcon))
        out.push_back({strWhere, EKind::IconUnknown,
                       "an icon the icon font " + Quote(ctx.strIconFont) + " does not have: " + Quote(strIcon) +
                           ctx.strIconNote});
}

// The link and the icon of one item; its text and target are judged where they land in the page.
void CheckItem(const ordered_json& item, const std::string& strPath, const CWidgetContext& ctx, CFindings& out)
{
    CheckLink(Text(item, "m_strURL"), strPath + ".m_strURL", ctx, out);
    CheckIcon(Text(item, "m_strIcon"), strPath + ".m_strIcon", ctx, out);
}

// Every item in pre-order, the order of the link table, with an explicit stack: the depth comes
// from the file.
void CheckItems(const ordered_json& widget, const CWidgetContext& ctx, CFindings& out)
{
    struct CLevel
    {
        const ordered_json* pItems;
        size_t nNext;
        std::string strPath; // of the array
    };
    const auto root = widget.find("m_Items");
    if (root == widget.end() || !root->is_array())
        return;
    std::vector<CLevel> stack{{&*root, 0, "m_Items"}};
    while (!stack.empty())
    {
        CLevel& level = stack.back();
        if (level.nNext == level.pItems->size())
        {
            stack.pop_back();
            continue;
        }
        const ordered_json& item = (*level.pItems)[level.nNext];
        const std::string strPath = level.strPath + "[" + std::to_string(level.nNext) + "]";
        ++level.nNext;
        CheckItem(item, strPath, ctx, out);
        CheckItemPlace(item, stack.size() - 1, strPath, out);
        const auto sub = item.find("m_SubItems");
        if (sub != item.end() && sub->is_array() && !sub->empty())
            stack.push_back({&*sub, 0, strPath + ".m_SubItems"}); // invalidates level
    }
}

} // namespace

CFindings CheckWidget(const nlohmann::ordered_json& widget, const CWidgetContext& ctx)
{
    CFindings findings;
    CheckSettings(widget, findings);
    CheckItems(widget, ctx, findings);
    return findings;
}
} // namespace check
