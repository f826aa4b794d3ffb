// urls: the widget's link table as a host walks it to rewrite links: the count, then each link by
// its index.

#include "Commands.h"

#include <cstdio>

namespace
{
int RunUrls(HostContext& ctx)
{
    ExtensionPtr pObject = ctx.LoadWidget(ctx.Arg(0, "FILE"));
    const int nCount = pObject->GetURLCount();
    for (int i = 0; i < nCount; ++i)
    {
        std::printf("%d\t", i);
        PrintSlotText(pObject->GetURL(i) + L"\n");
    }
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Urls, "urls", "urls FILE", "every item link in link-table order, with its index", "", RunUrls);
