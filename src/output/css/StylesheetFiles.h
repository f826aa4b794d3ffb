#pragma once
// The fixed rules of the stylesheet, kept as text files beside this header (button.css and
// overlay.css) and compiled into the module.

#include <string_view>

namespace css::files
{
std::string_view Button();
std::string_view Overlay();
} // namespace css::files
