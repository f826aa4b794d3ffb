// fonts: the fonts the widget's page needs, as the module lists them.

#include "Commands.h"

namespace
{
int RunFonts(HostContext& ctx)
{
    CStringArray list;
    ctx.LoadWidget(ctx.Arg(0, "FILE"))->IncludeFonts(list);
    PrintSlotList(list);
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Fonts, "fonts", "fonts FILE", "print the fonts the widget's page needs, one a line", "", RunFonts);
