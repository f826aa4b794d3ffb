// icon-svg: the inline SVG of one icon, as the module writes it into the published markup.

#include "Commands.h"

namespace
{
// An exported, non-virtual member of the widget object, by its decorated name.
const char kGetIconSVG[] = "_ZN17CQuorvexExtension10GetIconSVGEPKwS1_";

int RunIconSvg(HostContext& ctx)
{
    ExtensionPtr pObject = ctx.LoadWidget(ctx.Arg(0, "FILE"));
    const CString strIcon = text::FromUtf8(ctx.Arg(1, "NAME"));
    auto* pfnGetIconSVG = ctx.ExportedMember<CString(CQuorvexExtension*, LPCTSTR, LPCTSTR)>(kGetIconSVG);
    PrintSlotText(pfnGetIconSVG(pObject.get(), strIcon, L"$ID$-icon"));
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(IconSvg, "icon-svg", "icon-svg FILE NAME", "the inline SVG of one icon of the widget's icon font", "",
            RunIconSvg);
