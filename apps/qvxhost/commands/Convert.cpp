// convert: a widget file from one form into the other, through a widget object.

#include "Commands.h"

#include <cstdio>

namespace
{
int RunConvert(HostContext& ctx)
{
    const std::string& strIn = ctx.Arg(0, "IN");
    const std::string& strOut = ctx.Arg(1, "OUT");
    ExtensionPtr pObject = ctx.LoadWidget(strIn);
    ctx.SaveWidget(pObject.get(), strOut);
    std::printf("%s\n", strOut.c_str());
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Convert, "convert", "convert IN OUT", "convert between .qvx and .json", "", RunConvert);
