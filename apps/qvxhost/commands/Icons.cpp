// icons: the glyph map of an icon font, as the module makes it for the icon list and the icon
// stylesheet.

#include "Commands.h"

namespace
{
// An exported, non-virtual member of the widget object, by its decorated name.
const char kGetIconFontMap[] = "_ZN17CQuorvexExtension14GetIconFontMapEPKwR12CStringArray";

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
} // namespace

QVX_WINDOWLESS_COMMAND(Icons, "icons", "icons FONT [FILE]", "the glyph map of an icon font, one \"name|code\" a line", "", RunIcons);
