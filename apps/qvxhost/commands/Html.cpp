// html: the widget's markup as the module returns it, placeholders kept.

#include "Commands.h"

namespace
{
int RunHtml(HostContext& ctx)
{
    PrintSlotText(ctx.LoadWidget(ctx.Arg(0, "FILE"))->GetHtml(L""));
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Html, "html", "html FILE", "print the widget's markup as the module returns it", "", RunHtml);
