// html, css, script, resources, fonts: the raw answers of one widget's publishing slots, placeholders
// kept, so that a page builder or a test can take them as the module gives them.

#include "Commands.h"

#include <cstdio>

namespace
{
int RunHtml(HostContext& ctx)
{
    PrintSlotText(ctx.LoadWidget(ctx.Arg(0, "FILE"))->GetHtml(L""));
    return 0;
}

int RunCss(HostContext& ctx)
{
    PrintSlotText(ctx.LoadWidget(ctx.Arg(0, "FILE"))->GetCSS());
    return 0;
}

int RunScript(HostContext& ctx)
{
    PrintSlotText(ctx.LoadWidget(ctx.Arg(0, "FILE"))->GetDocumentReadyScript());
    return 0;
}

// A list slot fills a list the host hands in; each name goes on a line of its own.
void PrintList(const CStringArray& list)
{
    for (const CString& name : list)
        PrintSlotText(name + L"\n");
}

int RunResources(HostContext& ctx)
{
    CStringArray list;
    ctx.LoadWidget(ctx.Arg(0, "FILE"))->IncludeResource(list);
    PrintList(list);
    return 0;
}

int RunFonts(HostContext& ctx)
{
    CStringArray list;
    ctx.LoadWidget(ctx.Arg(0, "FILE"))->IncludeFonts(list);
    PrintList(list);
    return 0;
}
} // namespace

QVX_COMMAND(Html, "html", "html FILE", "print the widget's markup as the module returns it", "", RunHtml);
QVX_COMMAND(Css, "css", "css FILE", "print the widget's stylesheet as the module returns it", "", RunCss);
QVX_COMMAND(Script, "script", "script FILE", "print the widget's document-ready script", "", RunScript);
QVX_COMMAND(Resources, "resources", "resources FILE", "print the resources the widget's page needs, one a line", "",
            RunResources);
QVX_COMMAND(Fonts, "fonts", "fonts FILE", "print the fonts the widget's page needs, one a line", "", RunFonts);
