// new: a widget with the defaults, written as a .qvx record or a .json description.

#include "Commands.h"

#include <cstdio>

namespace
{
int RunNew(HostContext& ctx)
{
    const std::string& strPath = ctx.Arg(0, "FILE");
    ExtensionPtr pObject = ctx.NewObject();
    ctx.SaveWidget(pObject.get(), strPath);
    std::printf("%s\n", strPath.c_str());
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(New, "new", "new FILE", "write a widget with the defaults (.qvx record or .json)", "", RunNew);
