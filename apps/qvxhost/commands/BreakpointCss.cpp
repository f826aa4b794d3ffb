// breakpoint-css: the rules of one breakpoint as the module returns them.

#include "Commands.h"

#include <cstdlib>

namespace
{
int RunBreakpointCss(HostContext& ctx)
{
    ExtensionPtr pObject = ctx.LoadWidget(ctx.Arg(0, "FILE"));
    const std::string& strBreakpoint = ctx.Arg(1, "BP");
    char* pEnd = nullptr;
    const long nBreakpoint = std::strtol(strBreakpoint.c_str(), &pEnd, 10);
    if (strBreakpoint.empty() || *pEnd || nBreakpoint < INT32_MIN || nBreakpoint > INT32_MAX)
        throw HostError("breakpoint-css: BP must be an integer, not \"" + strBreakpoint + "\"");
    PrintSlotText(pObject->GetBreakPointCSS(0, 0, int(nBreakpoint), 0));
    return 0;
}
} // namespace

QVX_COMMAND(BreakpointCss, "breakpoint-css", "breakpoint-css FILE BP", "print the rules of one breakpoint", "",
            RunBreakpointCss);
