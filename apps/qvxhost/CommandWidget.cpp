// Commands on widget files: show, create, convert, and the breakpoint rules.

#include "Commands.h"
#include "WidgetJson.h"

#include <cstdio>

namespace
{
// Calls a module function that fills a text buffer. The size passed is in characters, not bytes,
// and the text is read up to its terminating zero.
std::string Caption(int (*pfn)(wchar_t*, unsigned))
{
    wchar_t buffer[256];
    pfn(buffer, 256);
    return text::ToUtf8(buffer);
}

// Prints a menu level and then, below each item, its submenu by recursion. Depth 0 is indented by
// two blanks, depth 1 by four; a null colour and empty strings are left out.
void PrintItems(const nlohmann::ordered_json& items, int nDepth)
{
    for (const auto& item : items)
    {
        std::string line(size_t(nDepth) * 2 + 2, ' ');
        line += "\"" + item["m_strText"].get<std::string>() + "\"";
        if (!item["m_crColor"].is_null())
            line += " colour " + item["m_crColor"].dump();
        // Adding 5 skips the "m_str" prefix, so "m_strURL" is printed as "URL".
        for (const char* pszKey : {"m_strURL", "m_strTarget", "m_strIcon"})
            if (!item[pszKey].get<std::string>().empty())
                line += std::string(" ") + (pszKey + 5) + " " + item[pszKey].dump();
        std::printf("%s\n", line.c_str());
        PrintItems(item["m_SubItems"], nDepth + 1);
    }
}

// Without a file it describes a new object, that is, the defaults. The settings are read from the
// record the object stores, and m_Items is held back from them to be printed as a tree at the end.
int RunInfo(HostContext& ctx)
{
    ExtensionPtr pObject = ctx.ArgCount() > 0 ? ctx.LoadWidget(ctx.Arg(0, "FILE")) : ctx.NewObject();
    std::printf("caption: %s\n", Caption(ctx.Module().m_pfnGetToolbarText).c_str());
    std::printf("description: %s\n", Caption(ctx.Module().m_pfnGetDescription).c_str());
    std::printf("version: %d\n", pObject->GetVersion());
    const auto widget = widgetjson::FromRecord(StoreRecord(pObject.get()), "widget");
    std::printf("settings:\n");
    for (const auto& [key, value] : widget.items())
        if (key != "m_Items")
            std::printf("  %s: %s\n", key.c_str(), value.dump().c_str());
    std::printf("menu (%d items):\n", pObject->GetURLCount());
    PrintItems(widget["m_Items"], 0);
    return 0;
}

int RunNew(HostContext& ctx)
{
    const std::string& strPath = ctx.Arg(0, "FILE");
    ExtensionPtr pObject = ctx.NewObject();
    ctx.SaveWidget(pObject.get(), strPath);
    std::printf("%s\n", strPath.c_str());
    return 0;
}

// Conversion is a load followed by a save, so the content passes through the module's own object.
// Both arguments are fetched first, so a missing OUT fails before anything is loaded.
int RunConvert(HostContext& ctx)
{
    const std::string& strIn = ctx.Arg(0, "IN");
    const std::string& strOut = ctx.Arg(1, "OUT");
    ExtensionPtr pObject = ctx.LoadWidget(strIn);
    ctx.SaveWidget(pObject.get(), strOut);
    std::printf("%s\n", strOut.c_str());
    return 0;
}

int RunBreakpointCss(HostContext& ctx)
{
    ExtensionPtr pObject = ctx.LoadWidget(ctx.Arg(0, "FILE"));
    const std::string& strBreakpoint = ctx.Arg(1, "BP");
    char* pEnd = nullptr;
    const long nBreakpoint = std::strtol(strBreakpoint.c_str(), &pEnd, 10);
    // strtol stops at the first character it cannot use, so "768px" leaves pEnd at "p" and is
    // refused. Empty text needs its own test because it would pass as 0, and the range test keeps
    // the cast to int from changing the value.
    if (strBreakpoint.empty() || *pEnd || nBreakpoint < INT32_MIN || nBreakpoint > INT32_MAX)
        throw HostError("breakpoint-css: BP must be an integer, not \"" + strBreakpoint + "\"");
    PrintSlotText(pObject->GetBreakPointCSS(0, 0, int(nBreakpoint), 0));
    return 0;
}
} // namespace

QVX_COMMAND(Info, "info", "info [FILE]", "caption, description, version, settings and menu of a widget", "", RunInfo);
QVX_COMMAND(New, "new", "new FILE", "write a widget with the defaults (.qvx record or .json)", "", RunNew);
QVX_COMMAND(Convert, "convert", "convert IN OUT", "convert between .qvx and .json", "", RunConvert);
QVX_COMMAND(BreakpointCss, "breakpoint-css", "breakpoint-css FILE BP", "print the rules of one breakpoint", "",
            RunBreakpointCss);
