#pragma once
// The plan of one page as the command line gives it, and its widgets loaded.

#include "compose/Plan.h"

namespace publish
{
// The page's own parts, which publish writes and the check reads, by their names here too.
using namespace compose;

// Reads and checks the command line; HostError on a missing or malformed option.
CPlan MakePlan(const HostContext& ctx);

// Loads the widgets and places them side by side from the top left corner, each in its rectangle.
std::vector<CWidget> LoadWidgets(HostContext& ctx, const CPlan& plan);
} // namespace publish
