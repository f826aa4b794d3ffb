// set-url: one link of the widget's link table written back by its index, and the widget saved.

#include "Commands.h"
#include "HostText.h"

#include <cstdio>

namespace
{
int RunSetUrl(HostContext& ctx)
{
    const std::string& strPath = ctx.Arg(0, "FILE");
    const std::string& strIndex = ctx.Arg(1, "N");
    const CString strURL = text::FromUtf8(ctx.Arg(2, "URL"));
    ExtensionPtr pObject = ctx.LoadWidget(strPath);

    // The count comes from the loaded widget, so the index can only be checked after loading. Both
    // checks come before SetURL, so a bad index leaves the file unwritten.
    const std::optional<int> index = ToInt(strIndex);
    const int nCount = pObject->GetURLCount();
    if (!index)
        throw HostError("set-url: N must be a link index, not \"" + strIndex + "\"");
    const int nIndex = *index;
    // With 3 links, index 3 is refused and the message adds "(0 to 2)"; with none the range is
    // left out, as it would read "0 to -1".
    if (nIndex < 0 || nIndex >= nCount)
        throw HostError("set-url: no link " + strIndex + "; the widget has " + std::to_string(nCount) +
                        (nCount ? " (0 to " + std::to_string(nCount - 1) + ")" : ""));

    pObject->SetURL(nIndex, strURL);
    ctx.SaveWidget(pObject.get(), strPath);
    std::printf("%d\t", nIndex);
    // The link is read back from the widget, so the line shows what it now holds rather than the
    // argument.
    PrintSlotText(pObject->GetURL(nIndex) + L"\n");
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(SetUrl, "set-url", "set-url FILE N URL", "rewrite the link with index N and save the widget", "",
            RunSetUrl);
