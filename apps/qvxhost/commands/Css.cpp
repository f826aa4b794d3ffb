// css: the widget's stylesheet as the module returns it, placeholders kept.

#include "Commands.h"

namespace
{
int RunCss(HostContext& ctx)
{
    PrintSlotText(ctx.LoadWidget(ctx.Arg(0, "FILE"))->GetCSS());
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Css, "css", "css FILE", "print the widget's stylesheet as the module returns it", "", RunCss);
