#pragma once
// The rules on each field of one widget by itself, in its JSON form (the host's reading of the
// stored record): the settings that reach the style element, and every menu item at every depth.
// What the texts make of the page is judged on the parsed page (PageParse).

#include "check/Finding.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <unordered_set>

class CSiteStructure;

namespace check
{
struct CWidgetContext
{
    std::filesystem::path folder;                    // the widget file's folder, canonical
    const std::unordered_set<std::string>* pIcons;   // the names the widget's icon font has
    std::string strIconFont;                         // that font, as the finding names it
    std::string strIconNote;                         // why the font has no names, or ""
    const CSiteStructure* pSite = nullptr;  // none: page links are not checked
    const std::unordered_set<std::string>* pPageFiles = nullptr; // names the page publishes, lower case
};

CFindings CheckWidget(const nlohmann::ordered_json& widget, const CWidgetContext& ctx);
} // namespace check
