#include "check/TracedPage.h"

#include "check/FieldMarkers.h"
#include "compose/Links.h"
#include "compose/Page.h"
#include "compose/layer/PageLayer.h"
#include "widget/WidgetFile.h"
#include "widget/RecordCopy.h"
#include "widget/RecordStream.h"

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
    CMarker(size_t nWidget, bool bInlineSvg, const LinkRewrite& rewrite, std::vector<CTracedField>& fields)
        : m_nWidget(nWidget), m_bInlineSvg(bInlineSvg), m_rewrite(rewrite), m_fields(fields)
    {
    }

    void OnText(const char* pszKey, CString& strText) override
    {
        if (std::strcmp(pszKey, "m_strIconFont") == 0)
            m_strIconFont = text::ToUtf8(strText);
        // The icon fonts the module has tables of by name make a page of their own: marked, the name
        // would be another font's. The name itself is a fixed text, which no rule can object to.
        if (std::strcmp(pszKey, "m_strIconFont") == 0 &&
            (strText == L"Font Awesome" || strText == L"FontAwesome" || strText == L"Material Icons"))
            return;
        if (std::strcmp(pszKey, "m_strFontName") == 0 || std::strcmp(pszKey, "m_strIconFont") == 0 ||
            std::strcmp(pszKey, "m_strBreakpoint") == 0)
            Mark(strText, pszKey);
    }

    void OnFlag(const char* pszKey, DWORD nValue) override
    {
        if (std::strcmp(pszKey, "m_bInlineSVG") == 0)
            m_bInlineSvgStored = nValue != 0;
    }

    // Whether the record draws its icons inline, which it says after its items.
    bool InlineSvgStored() const { return m_bInlineSvgStored; }
    const std::string& IconFont() const { return m_strIconFont; }

    void OnItem(const std::string& strPath, widgetrecord::CItemTexts& item) override
    {
        Mark(item.strText, strPath + ".m_strText");
        Mark(item.strTarget, strPath + ".m_strTarget");
        MarkLink(item.strURL, strPath + ".m_strURL");
        if (!m_bInlineSvg)
            Mark(item.strIcon, strPath + ".m_strIcon");
    }

private:
    void Mark(CString& strField, std::string strWhere)
    {
        if (!strField.IsEmpty())
            MarkAs(strField, std::move(strWhere), text::ToUtf8(strField));
    }

    // The link as the page carries it.
    void MarkLink(CString& strField, std::string strWhere)
    {
        std::string strLink = text::ToUtf8(strField);
        std::string strPage = m_rewrite(strLink);
        if (strPage == strLink)
        {
            if (!strLink.empty())
                MarkAs(strField, std::move(strWhere), std::move(strLink));
            return;
        }
        const bool bAction = strLink.rfind("smartlink://", 0) == 0;
        if (strPage.empty())
            return;
        if (!bAction)
        {
            const size_t nField = m_fields.size();
            m_fields.push_back({m_nWidget, std::move(strWhere), std::move(strLink)});
            strPage = MarkField(strPage, nField);
        }
        strField = text::FromUtf8(strPage);
    }

    // The field's text, which stays as it is, marked where it stands.
    void MarkAs(CString& strField, std::string strWhere, std::string strText)
    {
        const size_t nField = m_fields.size();
        m_fields.push_back({m_nWidget, std::move(strWhere), std::move(strText)});
        strField = CString(MarkField(std::wstring_view(strField.Str()), nField));
    }

    size_t m_nWidget;
    bool m_bInlineSvg;
    bool m_bInlineSvgStored = false;
    std::string m_strIconFont;
    const LinkRewrite& m_rewrite;
    std::vector<CTracedField>& m_fields;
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

// Whether icons are drawn inline is stored after the items that it decides about: they are marked as
// text first, and once more in a widget that draws them.
void MarkRecord(size_t nWidget, const CPageWidget& widget, const LinkRewrite& rewrite, CMarkedCopies& copies,
                CRecordStream* pStream)
{
    const size_t nFields = copies.fields.size();
    // Room for the fields at once, not grown by copying: an item takes at least 32 bytes of the
    // record, and what is reserved and never written is never given pages by the system.
    copies.fields.reserve(nFields + widget.record.size() / 32);
    for (const bool bInlineSvg : {false, true})
    {
        CMarker marker(nWidget, bInlineSvg, rewrite, copies.fields);
        std::vector<unsigned char> copy;
        if (pStream)
        {
            try
            {
                widgetrecord::CopyRecord(widget.record, marker, widget.strPath, *pStream);
            }
            catch (...)
            {
                pStream->Fail();
                throw;
            }
            pStream->End();
            pStream = nullptr;
        }
        else
            copy = widgetrecord::CopyRecord(widget.record, marker, widget.strPath);
        if (marker.InlineSvgStored() == bInlineSvg)
        {
            copies.records.push_back(std::move(copy));
            copies.iconFonts.push_back(marker.IconFont());
            return;
        }
        copies.fields.erase(copies.fields.begin() + std::ptrdiff_t(nFields), copies.fields.end());
    }
}

CStreamedCopy LoadStreamed(HostContext& ctx, CRecordStream& stream, const std::string& strPath)
{
    CStreamedCopy copy{ctx.NewObject(), nullptr};
    try
    {
        widgetfile::LoadRecord(copy.pObject.get(), stream, strPath);
    }
    catch (...)
    {
        copy.pError = std::current_exception();
    }
    return copy;
}

CTracedPage AssembleMarked(HostContext& ctx, const compose::CPlan& plan, const std::vector<CPageWidget>& widgets,
                           CMarkedCopies copies, std::vector<CStreamedCopy> streamed)
{
    CTracedPage page;
    page.fields = std::move(copies.fields);
    std::vector<compose::CWidget> loaded;
    for (size_t n = 0; n < widgets.size(); ++n)
    {
        ExtensionPtr pCopy;
        if (copies.records[n].empty())
        {
            if (streamed[n].pError)
                std::rethrow_exception(streamed[n].pError);
            pCopy = std::move(streamed[n].pObject);
        }
        else
        {
            pCopy = ctx.NewObject();
            widgetfile::LoadRecord(pCopy.get(), std::move(copies.records[n]), widgets[n].strPath);
        }
        loaded.push_back({std::move(pCopy), widgets[n].strId, widgets[n].rc});
    }
    const std::string marked = compose::AssemblePage(plan, loaded, CheckedAssets(plan, loaded));
    page.text = StripMarkers(marked, page.spans);
    return page;
}

CTracedPage AssembleTraced(HostContext& ctx, const compose::CPlan& plan, std::vector<CPageWidget> widgets,
                           const CSiteStructure& site)
{
    CMarkedCopies copies;
    const LinkRewrite rewrite = [&site](const std::string& strLink) { return compose::RewriteLink(strLink, site); };
    for (size_t n = 0; n < widgets.size(); ++n)
    {
        MarkRecord(n, widgets[n], rewrite, copies);
        std::vector<unsigned char>().swap(widgets[n].record);
    }
    return AssembleMarked(ctx, plan, widgets, std::move(copies));
}

std::string CheckedPage(const compose::CPlan& plan, const compose::CPageParts& parts,
                        const std::vector<compose::CWidget>& widgets)
{
    return compose::AssemblePage(plan, parts, CheckedAssets(plan, widgets));
}

CJudgedPage JudgeTraced(const CParsedPage* pEarly, const CTracedPage& traced)
{
    if (pEarly && pEarly->Text() == traced.text)
        return {JudgeParsed(*pEarly, traced.spans), false};
    return {JudgePage(traced.text, traced.spans), true};
}
} // namespace check
