#pragma once
// The label policy applied instead of judged, for widgets from others (publish --sanitize): each
// text keeps the label markup LabelPolicy allows and shows everything else as text.

#include <string>

namespace check
{
// A label: every "<" that does not begin a label element's tag, with label attributes only, is
// written "&lt;". Kept tags are written anew: lower case, each value in double quotes.
std::string SanitizeLabel(const std::string& strText);

// A link that runs script or opens a data: document becomes ""; any other stays.
std::string SanitizeLink(const std::string& strLink);

// A setting written into the style element keeps none of the characters that end its name, its
// rule or the element.
std::string SanitizeStyleName(const std::string& strName);

// A breakpoint that is no whole number of pixels becomes strDefault.
std::string SanitizeBreakpoint(const std::string& strBreakpoint, const std::string& strDefault);
} // namespace check
