// toolbar: the module's toolbar bitmap.

#include "commands/Png.h"

#include <memory>

namespace
{
int RunToolbar(HostContext& ctx)
{
    const std::string strPng = PngPath(ctx, "toolbar");
    // The unique_ptr takes ownership of the bitmap the module hands out, so it is deleted after
    // writing and also when WritePng throws.
    std::unique_ptr<CBitmap> pBitmap(ctx.Module().m_pfnGetToolbarBitmap());
    if (!pBitmap)
        throw HostError("toolbar: the module has no toolbar bitmap");
    WritePng(*pBitmap, strPng);
    return 0;
}
} // namespace

QVX_COMMAND(Toolbar, "toolbar", "toolbar --png OUT.png", "the module's toolbar bitmap", "", RunToolbar);
