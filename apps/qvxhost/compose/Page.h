#pragma once
// The page itself: head, styles, body and ready script, assembled from the widgets' slots.

#include "compose/Assets.h"
#include "compose/Plan.h"

namespace compose
{
// The widgets' share of the page: each widget's stylesheet and the rules of each breakpoint, its
// markup and its ready script, with the placeholders substituted, and the host's page layer after
// them. It needs no assets, so it can be made while they are still unknown.
struct CPageParts
{
    std::string strStyle, strBody, strReady;
};
CPageParts AssembleWidgets(const CPlan& plan, std::vector<CWidget>& widgets);

// The complete page text: head, assets and the widgets' parts.
std::string AssemblePage(const CPlan& plan, const CPageParts& parts, const CPageAssets& assets);
std::string AssemblePage(const CPlan& plan, std::vector<CWidget>& widgets, const CPageAssets& assets);
} // namespace compose
