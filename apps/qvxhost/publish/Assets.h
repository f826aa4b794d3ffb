#pragma once
// The front-end assets a published page takes along (compose/Assets.h names them), written into
// the publish folder.

#include "compose/Assets.h"
#include "publish/Folder.h"
#include "publish/Plan.h"

namespace publish
{
// Publishes every asset the widgets ask for into the folder.
CPageAssets PublishAssets(const HostContext& ctx, const std::vector<CWidget>& widgets, CPublishFolder& folder);

// Writes the page layer's script into the folder and adds its element to the page's scripts,
// after jQuery's.
void PublishLayerScript(CPublishFolder& folder, CPageAssets& assets);

// Writes the page as index.html at the folder's root.
void WritePage(CPublishFolder& folder, const std::string& page);
} // namespace publish
