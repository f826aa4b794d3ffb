// icons, icon-svg: the glyph map of an icon font and the inline SVG of one icon, as the module
// makes them for the icon list, the icon stylesheet and the published markup.

#include "Commands.h"

namespace
{
// Exported, non-virtual members of the widget object, by their decorated names.
const char kGetIconFontMap[] = "_ZN17CQuorvexExtension14GetIconFontMapEPKwR12CStringArray";
const char kGetIconSVG[] = "_ZN17CQuorvexExtension10GetIconSVGEPKwS1_";

int RunIcons(HostContext& ctx)
{
    const CString strFont = text::FromUtf8(ctx.Arg(0, "FONT"));
    ExtensionPtr pObject = ctx.ArgCount() > 1 ? ctx.LoadWidget(ctx.Arg(1, "FILE")) : ctx.NewObject();
    auto* pfnGetIconFontMap = ctx.ExportedMember<void(CQuorvexExtension*, LPCTSTR, CStringArray&)>(kGetIconFontMap);
    CStringArray arrEntries;
    pfnGetIconFontMap(pObject.get(), strFont, arrEntries);
    for (const CString& strEntry : arrEntries)
        PrintSlotText(strEntry + L"\n");
    return 0;
}

int RunIconSvg(HostContext& ctx)
{
    ExtensionPtr pObject = ctx.LoadWidget(ctx.Arg(0, "FILE"));
    const CString strIcon = text::FromUtf8(ctx.Arg(1, "NAME"));
    auto* pfnGetIconSVG = ctx.ExportedMember<CString(CQuorvexExtension*, LPCTSTR, LPCTSTR)>(kGetIconSVG);
    PrintSlotText(pfnGetIconSVG(pObject.get(), strIcon, L"$ID$-icon"));
    return 0;
}
} // namespace

QVX_COMMAND(Icons, "icons", "icons FONT [FILE]", "the glyph map of an icon font, one \"name|code\" a line", "", RunIcons);
QVX_COMMAND(IconSvg, "icon-svg", "icon-svg FILE NAME", "the inline SVG of one icon of the widget's icon font", "",
            RunIconSvg);
