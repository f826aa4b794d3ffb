#include "check/TracedPage.h"

#include "check/FieldMarkers.h"
#include "compose/Links.h"
#include "compose/Page.h"
#include "compose/layer/PageLayer.h"
#include "widget/WidgetFile.h"
#include "widget/WidgetJson.h"

namespace check
{
namespace
{
using nlohmann::ordered_json;

class CMarker
{
public:
    CMarker(size_t nWidget, CTracedPage& page) : m_nWidget(nWidget), m_page(page) {}

    void Mark(ordered_json& object, const char* pszKey, const std::string& strWhere)
    {
        const auto it = object.find(pszKey);
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return;
        *it = Marked(it->get<std::string>(), strWhere, it->get<std::string>());
    }

    // The link as the page carries it. The host's own actions are its text, not the author's.
    void MarkLink(ordered_json& item, const std::string& strWhere, const CSiteStructure& site)
    {
        const auto it = item.find("m_strURL");
        if (it == item.end() || !it->is_string())
            return;
        const std::string strLink = it->get<std::string>();
        const std::string strPage = compose::RewriteLink(strLink, site);
        const bool bAction = strLink.rfind("smartlink://", 0) == 0 && strPage != strLink;
        if (!strPage.empty())
            *it = bAction ? strPage : Marked(strPage, strWhere, strLink);
    }

private:
    std::string Marked(const std::string& strPageText, const std::string& strWhere, const std::string& strText)
    {
        const size_t nField = m_page.fields.size();
        m_page.fields.push_back({m_nWidget, strWhere, strText});
        return MarkField(strPageText, nField);
    }

    size_t m_nWidget;
    CTracedPage& m_page;
};

void MarkItems(ordered_json& form, bool bInlineSvg, const CSiteStructure& site, CMarker& marker)
{
    struct CLevel
    {
        ordered_json* pItems;
        size_t nNext;
        std::string strPath;
    };
    const auto root = form.find("m_Items");
    if (root == form.end() || !root->is_array())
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
        ordered_json& item = (*level.pItems)[level.nNext];
        const std::string strPath = level.strPath + "[" + std::to_string(level.nNext) + "]";
        ++level.nNext;
        marker.Mark(item, "m_strText", strPath + ".m_strText");
        marker.Mark(item, "m_strTarget", strPath + ".m_strTarget");
        marker.MarkLink(item, strPath + ".m_strURL", site);
        // An inline icon is drawn from the font by its name: the drawing is the module's text.
        if (!bInlineSvg)
            marker.Mark(item, "m_strIcon", strPath + ".m_strIcon");
        const auto sub = item.find("m_SubItems");
        if (sub != item.end() && sub->is_array() && !sub->empty())
            stack.push_back({&*sub, 0, strPath + ".m_SubItems"}); // invalidates level
    }
}

// The assets' part of the page as publish writes it: script elements, and a font rule for every
// font the widgets ask for (publish leaves out those it has no file for; the check reads them all).
compose::CPageAssets CheckedAssets(const compose::CPlan& plan, const std::vector<compose::CWidget>& copies)
{
    compose::CPageAssets assets;
    assets.strScripts = "<script src=\"./jquery.min.js\"></script>\r\n";
    if (plan.bLayer)
        assets.strScripts += std::string("<script src=\"./") + compose::layer::kScriptName + "\"></script>\r\n";
    for (const compose::CWidget& w : copies)
    {
        CStringArray fonts;
        w.pObject->IncludeFonts(fonts);
        fonts.Add(w.pObject->GetFontLibrary());
        for (const CString& font : fonts)
            if (!font.IsEmpty())
                assets.strFontFaces += compose::FontFaceRule(text::ToUtf8(font), "", "./font.ttf");
    }
    return assets;
}
} // namespace

CTracedPage AssembleTraced(HostContext& ctx, const compose::CPlan& plan, const std::vector<CPageWidget>& widgets,
                           const CSiteStructure& site)
{
    CTracedPage page;
    std::vector<compose::CWidget> copies;
    for (size_t n = 0; n < widgets.size(); ++n)
    {
        const CPageWidget& w = widgets[n];
        ordered_json form = *w.pForm;
        CMarker marker(n, page);
        for (const char* pszKey : {"m_strFontName", "m_strIconFont", "m_strBreakpoint"})
            marker.Mark(form, pszKey, pszKey);
        MarkItems(form, w.pForm->value("m_bInlineSVG", false), site, marker);
        ExtensionPtr pCopy = ctx.NewObject();
        widgetfile::LoadRecord(pCopy.get(), widgetjson::ToRecord(form, *w.pForm, w.strPath), w.strPath);
        copies.push_back({std::move(pCopy), w.strId, w.rc});
    }
    const std::string marked = compose::AssemblePage(plan, copies, CheckedAssets(plan, copies));
    page.text = StripMarkers(marked, page.spans);
    return page;
}
} // namespace check
