#pragma once
// The front-end assets a published page takes along: what the widgets ask for (jQuery, Font
// Awesome with its stylesheet, library and menu fonts) and where each file comes from.

#include "publish/Folder.h"
#include "publish/Plan.h"

namespace publish
{
inline constexpr char kJQueryName[] = "jquery-1.11.1.min.js";
inline constexpr char kFontAwesomeFont[] = "fontawesome-webfont.ttf";

// What the page's head and end of body carry for the assets, as published.
struct CPageAssets
{
    std::string strHeadLinks; // stylesheet links
    std::string strScripts;   // script elements
    std::string strFontFaces; // @font-face rules
};

// Publishes every asset the widgets ask for into the folder.
CPageAssets PublishAssets(const HostContext& ctx, const std::vector<CWidget>& widgets, CPublishFolder& folder);

// The pinned front-end assets: --assets, or the node_modules folder above the program.
stdfs::path AssetsFolder(const HostContext& ctx);

// The first font file of a font library folder, in name order; empty when there is none.
stdfs::path LibraryFontFile(const std::string& strLibrary, const std::string& strFont);

std::string FontFaceRule(const std::string& strFamily, const std::string& strUrl);

// Font Awesome's own stylesheet, its font rule pointing at the font file as published.
std::string FontAwesomeStylesheet(const stdfs::path& assets, const std::string& strFontUrl);
} // namespace publish
