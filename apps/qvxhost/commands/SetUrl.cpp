// set-url: one link of the widget's link table written back by its index, and the widget saved.

#include "Commands.h"

#include <cstdio>
#include <cstdlib>

namespace
{
int RunSetUrl(HostContext& ctx)
{
    const std::string& strPath = ctx.Arg(0, "FILE");
    const std::string& strIndex = ctx.Arg(1, "N");
    const CString strURL = text::FromUtf8(ctx.Arg(2, "URL"));
    ExtensionPtr pObject = ctx.LoadWidget(strPath);

    char* pEnd = nullptr;
    const long nIndex = std::strtol(strIndex.c_str(), &pEnd, 10);
    const int nCount = pObject->GetURLCount();
    if (strIndex.empty() || *pEnd)
        throw HostError("set-url: N must be a link index, not \"" + strIndex + "\"");
    if (nIndex < 0 || nIndex >= nCount)
        throw HostError("set-url: no link " + strIndex + "; the widget has " + std::to_string(nCount) +
                        (nCount ? " (0 to " + std::to_string(nCount - 1) + ")" : ""));

    pObject->SetURL(int(nIndex), strURL);
    ctx.SaveWidget(pObject.get(), strPath);
    std::printf("%ld\t", nIndex);
    PrintSlotText(pObject->GetURL(int(nIndex)) + L"\n");
    return 0;
}
} // namespace

QVX_COMMAND(SetUrl, "set-url", "set-url FILE N URL", "rewrite the link with index N and save the widget", "",
            RunSetUrl);
