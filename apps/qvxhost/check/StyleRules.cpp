/*
 * Judges single style settings by the characters they hold; each check adds at most one finding to
 * the caller's list.
 */
#include "check/StyleRules.h"

namespace check
{
void CheckStyleSyntax(const std::string& strText, bool bQuoted, const std::string& strWhere, CFindings& out)
{
    // "a;b" passes quoted and fails unquoted; an empty text passes both ways.
    if (strText.find_first_of(bQuoted ? "\"\\\n" : ";{}") != std::string::npos)
        out.push_back({strWhere, EKind::StyleBreak,
                       std::string(bQuoted ? "text that ends its quoted name" : "text that ends its rule") +
                           " in the style element: " + Quote(strText)});
}

void CheckFontName(const std::string& strFont, const std::string& strWhere, CFindings& out)
{
    // Dots count only as the whole name: "a..b" passes, "../b" fails by its slash.
    if (strFont.find_first_of("/\\") != std::string::npos || strFont == "." || strFont == "..")
        out.push_back({strWhere, EKind::FontPath, "a font name that leaves the font library: " + Quote(strFont)});
}
bool IsWholeNumber(const std::string& strText)
{
    // Without the empty test "" would pass, since find_first_not_of finds nothing in it.
    return !strText.empty() && strText.size() <= 6 && strText.find_first_not_of("0123456789") == std::string::npos;
}

void CheckBreakpoint(const std::string& strBreakpoint, const std::string& strWhere, CFindings& out)
{
    // CheckWidget hands in "" for an absent setting, which is reported too.
    if (!IsWholeNumber(strBreakpoint))
        out.push_back({strWhere, EKind::Breakpoint,
                       "a breakpoint that is no whole number of pixels: " + Quote(strBreakpoint)});
}
} // namespace check
