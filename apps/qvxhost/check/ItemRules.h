#pragma once
// What the page makes of an item as a whole: whether it is shown at all, and whether a shown
// item's link has a name.

#include "check/Finding.h"

#include <nlohmann/json.hpp>

namespace check
{
// The page shows top-level items and their sub-items; deeper items are kept but not published.
constexpr size_t kShownLevels = 2;

// One item at its depth (0 for a top-level item). The first hidden item of a branch is named once,
// with the number of items it takes with it; a shown item without text is a nameless link.
void CheckItemPlace(const nlohmann::ordered_json& item, size_t nDepth, const std::string& strPath, CFindings& out);
} // namespace check
