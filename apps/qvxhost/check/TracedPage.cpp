#include "check/TracedPage.h"

#include "check/FieldMarkers.h"
#include "compose/Links.h"
#include "compose/Page.h"
#include "compose/layer/PageLayer.h"
#include "widget/WidgetFile.h"
#include "widget/RecordCopy.h"

#include <cstring>

namespace check
{
namespace
{
// Marks, in a copy of a widget's record, every field's text that reaches the page. The host's own
// actions are its text, not the author's; an inline icon is drawn from the font by its name, so
// the drawing is the module's text.
class CMarker : public widgetrecord::CRecordTexts
{
public:
    CMarker(size_t nWidget, bool bInlineSvg, const CSiteStructure& site, CTracedPage& page)
        : m_nWidget(nWidget), m_bInlineSvg(bInlineSvg), m_site(site), m_page(page)
    {
    }

    void OnText(const char* pszKey, CString& strText) override
    {
        if (std::strcmp(pszKey, "m_strFontName") == 0 || std::strcmp(pszKey, "m_strIconFont") == 0 ||
            std::strcmp(pszKey, "m_strBreakpoint") == 0)
            Mark(strText, pszKey);
    }

    void OnItem(const std::string& strPath, widgetrecord::CItemTexts& item) override
    {
        Mark(item.strText, strPath + ".m_strText");
        Mark(item.strTarget, strPath + ".m_strTarget");
        MarkLink(item.strURL, strPath + ".m_strURL");
        if (!m_bInlineSvg)
            Mark(item.strIcon, strPath + ".m_strIcon");
    }

private:
    void Mark(CString& strField, const std::string& strWhere)
    {
        if (strField.IsEmpty())
            return;
        const std::string strText = text::ToUtf8(strField);
        strField = text::FromUtf8(Marked(strText, strWhere, strText));
    }

    // The link as the page carries it.
    void MarkLink(CString& strField, const std::string& strWhere)
    {
        const std::string strLink = text::ToUtf8(strField);
        const std::string strPage = compose::RewriteLink(strLink, m_site);
        const bool bAction = strLink.rfind("smartlink://", 0) == 0 && strPage != strLink;
        if (!strPage.empty())
            strField = text::FromUtf8(bAction ? strPage : Marked(strPage, strWhere, strLink));
    }

    std::string Marked(const std::string& strPageText, const std::string& strWhere, const std::string& strText)
    {
        const size_t nField = m_page.fields.size();
        m_page.fields.push_back({m_nWidget, strWhere, strText});
        return MarkField(strPageText, nField);
    }

    size_t m_nWidget;
    bool m_bInlineSvg;
    const CSiteStructure& m_site;
    CTracedPage& m_page;
};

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

CTracedPage AssembleTraced(HostContext& ctx, const compose::CPlan& plan, std::vector<CPageWidget> widgets,
                           const CSiteStructure& site)
{
    CTracedPage page;
    std::vector<compose::CWidget> copies;
    for (size_t n = 0; n < widgets.size(); ++n)
    {
        CPageWidget& w = widgets[n];
        CMarker marker(n, w.bInlineSvg, site, page);
        std::vector<unsigned char> record = widgetrecord::CopyRecord(w.record, marker, w.strPath);
        std::vector<unsigned char>().swap(w.record);
        ExtensionPtr pCopy = ctx.NewObject();
        widgetfile::LoadRecord(pCopy.get(), std::move(record), w.strPath);
        copies.push_back({std::move(pCopy), w.strId, w.rc});
    }
    const std::string marked = compose::AssemblePage(plan, copies, CheckedAssets(plan, copies));
    page.text = StripMarkers(marked, page.spans);
    return page;
}
} // namespace check
