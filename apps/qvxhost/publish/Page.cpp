/*
 * Builds the text of one HTML page from the loaded widgets and stages it as index.html. Each
 * widget is asked for its styles, markup and ready script in turn; the placeholders are replaced
 * and the results gathered in three strings, joined at the end with the head and the assets. The
 * styles must come first, because reading them switches the breakpoint data loaded in the widget.
 */
#include "publish/Page.h"

#include "publish/layer/PageLayer.h"

namespace publish
{
namespace
{
// The page publishes no icon of its own: an empty one keeps browsers from asking the server for
// /favicon.ico, a request that can only fail.
const char kNoIcon[] = "<link rel=\"icon\" href=\"data:,\">\r\n";

// The size comes from the rectangle's edges: left 332 and right 632 give 300 for $WIDTH$.
std::string Substitute(const CString& strText, const CWidget& widget)
{
    std::string s = text::ToUtf8(strText);
    ReplaceAll(s, "$ID$", widget.strId);
    ReplaceAll(s, "$WIDTH$", std::to_string(widget.rc.right - widget.rc.left));
    ReplaceAll(s, "$HEIGHT$", std::to_string(widget.rc.bottom - widget.rc.top));
    return s;
}

std::string Indent(const std::string& text)
{
    std::string out;
    size_t start = 0;
    while (start < text.size())
    {
        // The newline stays with its line, and a last line without one runs to the end of the
        // text.
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        out += "   " + text.substr(start, end - start);
        start = end;
    }
    return out;
}

// LoadBreakpointData changes the widget itself, so each load must come right before the rules read
// from it. The last call, with -1 again, keeps the markup and ready script that AssemblePage reads
// next from being taken with the narrowest breakpoint still loaded.
std::string WidgetStyle(CWidget& w, const std::vector<int>& breakpoints)
{
    CQuorvexExtension* p = w.pObject.get();
    p->LoadBreakpointData(-1, 0);
    std::string strStyle = Substitute(p->GetCSS(), w);
    for (int nBreakpoint : breakpoints)
    {
        p->LoadBreakpointData(nBreakpoint, 0);
        strStyle += "@media (max-width: " + std::to_string(nBreakpoint) + "px)\r\n{\r\n" +
                    Indent(Substitute(p->GetBreakPointCSS(0, 0, nBreakpoint, 0), w)) + "}\r\n";
    }
    p->LoadBreakpointData(-1, 0);
    return strStyle;
}

std::string WidgetBody(CWidget& w)
{
    CQuorvexExtension* p = w.pObject.get();
    const std::string strPlace = "left: " + std::to_string(w.rc.left) + "px; top: " + std::to_string(w.rc.top) +
                                 "px; width: " + std::to_string(w.rc.right - w.rc.left) + "px; height: " +
                                 std::to_string(w.rc.bottom - w.rc.top) + "px;";
    // Only here does the page add a container that carries the position; otherwise the widget's
    // markup goes in as it is.
    if (p->UseDIV())
        return "<div id=\"" + w.strId + "-container\" style=\"position: absolute; " + strPlace + "\">\r\n" +
               Substitute(p->GetHtml(L""), w) + "</div>\r\n";
    return Substitute(p->GetHtml(L""), w);
}
} // namespace

std::string AssemblePage(const CPlan& plan, std::vector<CWidget>& widgets, const CPageAssets& assets)
{
    std::string strStyle = assets.strFontFaces + "body\r\n{\r\n   margin: 0;\r\n}\r\n";
    std::string strBody, strReady;
    for (CWidget& w : widgets)
    {
        strStyle += WidgetStyle(w, plan.breakpoints);
        strBody += WidgetBody(w);
        strReady += Substitute(w.pObject->GetDocumentReadyScript(), w);
    }
    // The host's page layer follows the widgets: its rules after theirs, its call after their scripts.
    if (plan.bLayer)
        for (const CWidget& w : widgets)
        {
            strStyle += layer::StylesheetFor(w.strId);
            strReady += layer::EnhanceCall(w.strId, plan.strLabel);
        }
    const std::string strDescription =
        plan.strDescription.empty() ? std::string()
                                    : "<meta name=\"description\" content=\"" + EscapeHtml(plan.strDescription) + "\">\r\n";
    // The order matters: the ready script calls $, so the assets' scripts stand before it. The
    // language goes in unescaped, as MakePlan lets through only letters, digits and hyphens, while
    // the title is free text and is escaped.
    return "<!DOCTYPE html>\r\n<html lang=\"" + plan.strLang + "\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n<title>" +
           EscapeHtml(plan.strTitle) + "</title>\r\n" + strDescription + kNoIcon +
           assets.strHeadLinks + "<style>\r\n" + strStyle +
           "</style>\r\n</head>\r\n<body>\r\n" + strBody + assets.strScripts +
           "<script>\r\n$(document).ready(function()\r\n{\r\n" + strReady + "});\r\n</script>\r\n</body>\r\n</html>\r\n";
}

void WritePage(CPublishFolder& folder, const std::string& page)
{
    folder.WriteNow("index.html", page);
}
} // namespace publish
