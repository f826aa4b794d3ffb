// info: caption, description and version of the module, and the settings and menu of a widget.

#include "Commands.h"
#include "widget/WidgetJson.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace
{
// Takes either of the module's text functions, which share one signature: they fill a caller's
// buffer and are told its size, here 256 wide characters.
std::string Caption(int (*pfn)(wchar_t*, unsigned))
{
    wchar_t buffer[256];
    pfn(buffer, 256);
    return text::ToUtf8(buffer);
}

// One line per item, indented by its level, in stored order; a stack of open levels instead of
// recursion.
void PrintItems(const nlohmann::ordered_json& items)
{
    // Each entry holds an item array and the index of the next item to print in it. The top entry
    // is the level being printed.
    std::vector<std::pair<const nlohmann::ordered_json*, size_t>> stack{{&items, 0}};
    while (!stack.empty())
    {
        auto& [pItems, nNext] = stack.back();
        if (nNext == pItems->size())
        {
            stack.pop_back();
            continue;
        }
        // The index moves on before the push at the end of the loop, because emplace_back may
        // reallocate the stack and leave pItems and nNext dangling. item stays valid, since it
        // refers into the JSON and not the stack.
        const auto& item = (*pItems)[nNext++];
        // The indent is two spaces a level: a top item is printed with one entry on the stack and
        // gets 2, its sub-items get 4.
        std::string line(stack.size() * 2, ' ');
        line += '"';
        line += item["m_strText"].get<std::string>();
        line += '"';
        if (!item["m_crColor"].is_null())
            line += " colour " + item["m_crColor"].dump();
        // Adding 5 skips the "m_str" prefix, so m_strURL is printed as URL. Empty values are left
        // out.
        for (const char* pszKey : {"m_strURL", "m_strTarget", "m_strIcon"})
            if (!item[pszKey].get<std::string>().empty())
                line += std::string(" ") + (pszKey + 5) + " " + item[pszKey].dump();
        std::printf("%s\n", line.c_str());
        // Pushed even when there are no sub-items; the next round then finds index 0 equal to size
        // 0 and pops it.
        stack.emplace_back(&item["m_SubItems"], 0);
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
    // The items are left out here because PrintItems shows them as a tree below.
    for (const auto& [key, value] : widget.items())
        if (key != "m_Items")
            std::printf("  %s: %s\n", key.c_str(), value.dump().c_str());
    std::printf("menu (%d items):\n", pObject->GetURLCount());
    PrintItems(widget["m_Items"]);
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Info, "info", "info [FILE]", "caption, description, version, settings and menu of a widget", "", RunInfo);
