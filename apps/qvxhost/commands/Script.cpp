// script: the widget's document-ready script as the module returns it.

#include "Commands.h"

namespace
{
int RunScript(HostContext& ctx)
{
    PrintSlotText(ctx.LoadWidget(ctx.Arg(0, "FILE"))->GetDocumentReadyScript());
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Script, "script", "script FILE", "print the widget's document-ready script", "", RunScript);
