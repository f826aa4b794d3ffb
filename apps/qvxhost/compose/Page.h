#pragma once
// The page itself: head, styles, body and ready script, assembled from the widgets' slots.

#include "compose/Assets.h"
#include "compose/Plan.h"

namespace compose
{
// The complete page text. Each widget gives its stylesheet, the rules of each breakpoint, its
// markup and its ready script, with the placeholders substituted.
std::string AssemblePage(const CPlan& plan, std::vector<CWidget>& widgets, const CPageAssets& assets);
} // namespace compose
