// resources: the resources the widget's page needs, as the module lists them.

#include "Commands.h"

namespace
{
int RunResources(HostContext& ctx)
{
    CStringArray list;
    ctx.LoadWidget(ctx.Arg(0, "FILE"))->IncludeResource(list);
    PrintSlotList(list);
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Resources, "resources", "resources FILE", "print the resources the widget's page needs, one a line", "",
            RunResources);
