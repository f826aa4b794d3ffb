#pragma once
// The page itself: head, styles, body and ready script, assembled from the widgets' slots.

#include "publish/Assets.h"
#include "publish/Folder.h"
#include "publish/Plan.h"

namespace publish
{
// The complete page text. Each widget gives its stylesheet, the rules of each breakpoint, its
// markup and its ready script, with the placeholders substituted.
std::string AssemblePage(const CPlan& plan, std::vector<CWidget>& widgets, const CPageAssets& assets);

// Writes the page as index.html at the folder's root.
void WritePage(CPublishFolder& folder, const std::string& page);
} // namespace publish
