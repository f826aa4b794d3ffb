// breakpoint-css: the rules of one breakpoint as the module returns them.

#include "Commands.h"
#include "HostText.h"

namespace
{
// FILE is loaded before BP is parsed, so when both are wrong the load error is the one reported.
int RunBreakpointCss(HostContext& ctx)
{
    ExtensionPtr pObject = ctx.LoadWidget(ctx.Arg(0, "FILE"));
    const std::string& strBreakpoint = ctx.Arg(1, "BP");
    const std::optional<int> nBreakpoint = ToInt(strBreakpoint);
    // Text that ToInt cannot turn into a number stops the command before the module is asked for
    // any rules.
    if (!nBreakpoint)
        throw HostError("breakpoint-css: BP must be an integer, not \"" + strBreakpoint + "\"");
    PrintSlotText(pObject->GetBreakPointCSS(0, 0, *nBreakpoint, 0));
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(BreakpointCss, "breakpoint-css", "breakpoint-css FILE BP", "print the rules of one breakpoint", "",
            RunBreakpointCss);
