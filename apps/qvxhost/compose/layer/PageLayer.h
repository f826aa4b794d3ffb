#pragma once
// The host's page layer: a script and a stylesheet that make each published widget usable by
// keyboard, screen reader, touch and reduced motion. Their text lives in tiervane-layer.js and
// tiervane-layer.css beside this header and is compiled into the program.

#include <string>
#include <string_view>

namespace compose::layer
{
inline constexpr char kScriptName[] = "tiervane-layer.js";
inline constexpr char kDefaultLabel[] = "Menu";

// The files as they are in the tree (generated at build time).
std::string_view Script();
std::string_view Stylesheet();

// The layer's rules for one widget, its id in place of the placeholder.
std::string StylesheetFor(const std::string& strId);
// The ready-script line that hands one widget to the layer once its own script has run.
std::string EnhanceCall(const std::string& strId, const std::string& strLabel);
} // namespace compose::layer
