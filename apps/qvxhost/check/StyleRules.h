#pragma once
// Rules on settings that the widget and the host write into the page's style element.

#include "check/Finding.h"

namespace check
{
// A setting stands inside a declaration (the font, the breakpoint) or, as a font family, inside
// double quotes. Unquoted, ";", "{" or "}" end the declaration or rule and let the text add rules of
// its own (hiding the page, loading from elsewhere); quoted, a quote, a backslash or a line break
// ends or bends the name.
void CheckStyleSyntax(const std::string& strText, bool bQuoted, const std::string& strWhere, CFindings& out);

// The host looks a font up as a folder of the font library by its name; a name with a path
// separator, or "." or "..", reaches beyond it.
void CheckFontName(const std::string& strFont, const std::string& strWhere, CFindings& out);
// Digits only, at most six: a breakpoint in pixels.
bool IsWholeNumber(const std::string& strText);

// The breakpoint goes into every media query of the widget's rules: a whole number of pixels,
// nothing else ("768/*" comments out the rules after it).
void CheckBreakpoint(const std::string& strBreakpoint, const std::string& strWhere, CFindings& out);
} // namespace check
