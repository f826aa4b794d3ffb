// info: caption, description and version of the module, and the settings and menu of a widget.

#include "Commands.h"
#include "widget/WidgetJson.h"

#include <cstdio>

namespace
{
std::string Caption(int (*pfn)(wchar_t*, unsigned))
{
    wchar_t buffer[256];
    pfn(buffer, 256);
    return text::ToUtf8(buffer);
}

void PrintItems(const nlohmann::ordered_json& items, int nDepth)
{
    for (const auto& item : items)
    {
        std::string line(size_t(nDepth) * 2 + 2, ' ');
        line += "\"" + item["m_strText"].get<std::string>() + "\"";
        if (!item["m_crColor"].is_null())
            line += " colour " + item["m_crColor"].dump();
        for (const char* pszKey : {"m_strURL", "m_strTarget", "m_strIcon"})
            if (!item[pszKey].get<std::string>().empty())
                line += std::string(" ") + (pszKey + 5) + " " + item[pszKey].dump();
        std::printf("%s\n", line.c_str());
        PrintItems(item["m_SubItems"], nDepth + 1);
    }
}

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
} // namespace

QVX_COMMAND(Info, "info", "info [FILE]", "caption, description, version, settings and menu of a widget", "", RunInfo);
