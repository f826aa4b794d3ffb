/*
 * Builds the HTML text of a page in two stages. AssembleWidgets asks each widget object for its
 * stylesheet, markup and ready script, substitutes the placeholders and gathers the three texts
 * separately. AssemblePage then sets them into the document's skeleton, together with the title,
 * the description and the assets. The widgets are passed non-const because reading their styles
 * switches the breakpoint data loaded in the objects, so the order of calls on a widget matters.
 */
#include "compose/Page.h"

#include "compose/Placeholders.h"
#include "compose/layer/PageLayer.h"

namespace compose
{
namespace
{
// The page publishes no icon of its own: an empty one keeps browsers from asking the server for
// /favicon.ico, a request that can only fail.
const char kNoIcon[] = "<link rel=\"icon\" href=\"data:,\">\r\n";

// Sizes are the rectangle's extents as bare numbers: left 10 and right 210 give "200". AppendBody
// adds the px itself.
CPlaceholders PlaceholdersOf(const CWidget& widget)
{
    return {widget.strId, std::to_string(widget.rc.right - widget.rc.left),
            std::to_string(widget.rc.bottom - widget.rc.top)};
}

// Each line of the text after three spaces.
void AppendIndented(std::string& out, std::string_view text)
{
    size_t start = 0;
    while (start < text.size())
    {
        // The end lies one past the line break, so the break is copied with its line; a last line
        // without one ends with the text. "a\nb" becomes "   a\n   b", and an empty text adds
        // nothing.
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        out.append("   ").append(text, start, end - start);
        start = end;
    }
}

void AppendStyle(std::string& out, CWidget& w, const CPlaceholders& values, const std::vector<int>& breakpoints)
{
    CQuorvexExtension* p = w.pObject.get();
    p->LoadBreakpointData(-1, 0);
    AppendSubstituted(out, text::ToUtf8(p->GetCSS()), values);
    std::string strRules;
    // Blocks follow the plan's order, widest first. A 400px window matches both max-width 768 and
    // 480, and between equal selectors the later, narrower block wins.
    for (int nBreakpoint : breakpoints)
    {
        p->LoadBreakpointData(nBreakpoint, 0);
        strRules.clear();
        AppendSubstituted(strRules, text::ToUtf8(p->GetBreakPointCSS(0, 0, nBreakpoint, 0)), values);
        out.append("@media (max-width: ").append(std::to_string(nBreakpoint)).append("px)\r\n{\r\n");
        AppendIndented(out, strRules);
        out.append("}\r\n");
    }
    // Back to the data the base stylesheet was read with, so that the markup and script fetched
    // next are not read with the last breakpoint loaded.
    p->LoadBreakpointData(-1, 0);
}

void AppendBody(std::string& out, CWidget& w, const CPlaceholders& values)
{
    CQuorvexExtension* p = w.pObject.get();
    const bool bDiv = p->UseDIV();
    // The container carries the widget's place on the page; without it the markup goes into the
    // body as the widget wrote it.
    if (bDiv)
        out.append("<div id=\"")
            .append(w.strId)
            .append("-container\" style=\"position: absolute; left: ")
            .append(std::to_string(w.rc.left))
            .append("px; top: ")
            .append(std::to_string(w.rc.top))
            .append("px; width: ")
            .append(values.strWidth)
            .append("px; height: ")
            .append(values.strHeight)
            .append("px;\">\r\n");
    AppendSubstituted(out, text::ToUtf8(p->GetHtml(L"")), values);
    if (bDiv)
        out.append("</div>\r\n");
}
} // namespace

CPageParts AssembleWidgets(const CPlan& plan, std::vector<CWidget>& widgets)
{
    CPageParts parts;
    for (CWidget& w : widgets)
    {
        // One set of values serves all three texts, so the id in the selectors, the markup and the
        // script agree.
        const CPlaceholders values = PlaceholdersOf(w);
        AppendStyle(parts.strStyle, w, values, plan.breakpoints);
        AppendBody(parts.strBody, w, values);
        AppendSubstituted(parts.strReady, text::ToUtf8(w.pObject->GetDocumentReadyScript()), values);
    }
    // The host's page layer follows the widgets: its rules after theirs, its call after their scripts.
    if (plan.bLayer)
        for (const CWidget& w : widgets)
        {
            parts.strStyle += layer::StylesheetFor(w.strId);
            parts.strReady += layer::EnhanceCall(w.strId, plan.strLabel);
        }
    return parts;
}

std::string AssemblePage(const CPlan& plan, std::vector<CWidget>& widgets, const CPageAssets& assets)
{
    return AssemblePage(plan, AssembleWidgets(plan, widgets), assets);
}

std::string AssemblePage(const CPlan& plan, const CPageParts& parts, const CPageAssets& assets)
{
    // Stands ahead of the widgets' styles, so an equally specific body rule from a widget
    // overrides it.
    const char kBodyRule[] = "body\r\n{\r\n   margin: 0;\r\n}\r\n";
    const std::string strDescription =
        plan.strDescription.empty() ? std::string()
                                    : "<meta name=\"description\" content=\"" + EscapeHtml(plan.strDescription) + "\">\r\n";
    const std::string strTitle = EscapeHtml(plan.strTitle);
    std::string page;
    // Only an estimate that saves reallocations: 512 covers the fixed markup, and the string still
    // grows if that is short.
    page.reserve(strTitle.size() + strDescription.size() + assets.strHeadLinks.size() + assets.strFontFaces.size() +
                 parts.strStyle.size() + parts.strBody.size() + assets.strScripts.size() + parts.strReady.size() + 512);
    // The asset scripts come before the inline one, which calls $ as soon as it is parsed. An
    // empty description leaves its meta element out altogether.
    page.append("<!DOCTYPE html>\r\n<html lang=\"")
        .append(plan.strLang)
        .append("\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n<title>")
        .append(strTitle)
        .append("</title>\r\n")
        .append(strDescription)
        .append(kNoIcon)
        .append(assets.strHeadLinks)
        .append("<style>\r\n")
        .append(assets.strFontFaces)
        .append(kBodyRule)
        .append(parts.strStyle)
        .append("</style>\r\n</head>\r\n<body>\r\n")
        .append(parts.strBody)
        .append(assets.strScripts)
        .append("<script>\r\n$(document).ready(function()\r\n{\r\n")
        .append(parts.strReady)
        .append("});\r\n</script>\r\n</body>\r\n</html>\r\n");
    return page;
}
} // namespace compose
