#pragma once
// The front-end assets a page names: jQuery, Font Awesome with its stylesheet, library and menu
// fonts, where each comes from and how the page refers to it. Publish copies them; the check
// knows their names.

#include "compose/Plan.h"

namespace compose
{
// The names the widget asks for. jQuery is published under the name of the version it is, which
// is the current jQuery 3 unless --jquery-legacy asks for the 1.11.1 the widget names.
inline constexpr char kJQueryName[] = "jquery-1.11.1.min.js";
inline constexpr char kFontAwesomeFont[] = "fontawesome-webfont.ttf";
inline constexpr char kFontAwesomeWoff2[] = "fontawesome-webfont.woff2";

// What the page's head and end of body carry for the assets, as published.
struct CPageAssets
{
    std::string strHeadLinks; // stylesheet links
    std::string strScripts;   // script elements
    std::string strFontFaces; // @font-face rules
};

// The pinned front-end assets, laid out as in node_modules: --assets, TIERVANE_ASSETS, or the data
// folder of the build or installed tree (InstallLayout.h).
stdfs::path AssetsFolder(const HostContext& ctx);

// The first font file of a font library folder, in name order; empty when there is none.
stdfs::path LibraryFontFile(const std::string& strLibrary, const std::string& strFont);

// The version of an npm package folder, from its package.json; HostError when it has none.
std::string PackageVersion(const stdfs::path& package);

// A font rule that offers the WOFF2 file first (when there is one) and the TTF as fallback.
std::string FontFaceRule(const std::string& strFamily, const std::string& strWoff2Url, const std::string& strTtfUrl);

// Font Awesome's own stylesheet, its font rule pointing at the font files as published.
std::string FontAwesomeStylesheet(const stdfs::path& assets, const std::string& strWoff2Url,
                                  const std::string& strTtfUrl);
} // namespace compose
