/*
 * Looks in setting texts for characters that would end the style element, the declaration or the
 * quoted name they stand in, or that turn a font name into a path. The checks do not depend on one
 * another: each appends to the caller's findings, and an empty value adds none.
 */
#include "check/StyleRules.h"

#include "check/MarkupScan.h"

namespace check
{
namespace
{
bool EndsStyleTag(const std::string& s, size_t nAfter)
{
    if (nAfter >= s.size())
        return true;
    const char c = s[nAfter];
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '/' || c == '>';
}

// Where the text ends the style element, or npos.
size_t StyleEnd(const std::string& s)
{
    static const char kTag[] = "</style";
    const size_t nTag = sizeof kTag - 1;
    for (size_t i = s.find("</"); i != std::string::npos; i = s.find("</", i + 1))
    {
        size_t n = 2;
        // The find has matched "</" already, so n starts at 2; | 0x20 folds capitals. "</STYLE >"
        // brings n to 7 and the blank there ends the tag, while "</styles" also reaches 7 but
        // fails on the "s".
        while (n < nTag && i + n < s.size() && (s[i + n] | 0x20) == kTag[n])
            ++n;
        if (n == nTag && EndsStyleTag(s, i + n))
            return i;
    }
    return std::string::npos;
}
} // namespace

void CheckStyleText(const std::string& strText, const std::string& strWhere, CFindings& out)
{
    const size_t nEnd = StyleEnd(strText);
    if (nEnd == std::string::npos)
        return;
    out.push_back({strWhere, EKind::StyleClose, "text that ends the style element: " + Quote(strText)});
    // The rest starts at the "</" itself, not behind the tag.
    ScanMarkup(strText.substr(nEnd), strWhere, out);
}

void CheckStyleSyntax(const std::string& strText, bool bQuoted, const std::string& strWhere, CFindings& out)
{
    // One finding per value, however many such characters it holds.
    if (strText.find_first_of(bQuoted ? "\"\\\n" : ";{}") != std::string::npos)
        out.push_back({strWhere, EKind::StyleBreak,
                       std::string(bQuoted ? "text that ends its quoted name" : "text that ends its rule") +
                           " in the style element: " + Quote(strText)});
}

void CheckFontName(const std::string& strFont, const std::string& strWhere, CFindings& out)
{
    if (strFont.find_first_of("/\\") != std::string::npos || strFont == "." || strFont == "..")
        out.push_back({strWhere, EKind::FontPath, "a font name that leaves the font library: " + Quote(strFont)});
}
} // namespace check
