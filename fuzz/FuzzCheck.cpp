// The rules of `qvxhost check` on any text a widget file can carry: labels judged on the page the
// parser builds, links read as the browser reads them, style settings. Each finding stays one
// line, a sanitized label leaves nothing to find, and the readings keep the properties the rules
// rely on.

#include "check/FieldMarkers.h"
#include "check/LabelSanitize.h"
#include "check/LinkRules.h"
#include "check/PageParse.h"
#include "check/StyleRules.h"

#include <cstdlib>

namespace
{
void Require(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

void RequireOneLine(const check::CFindings& findings)
{
    for (const check::CFinding& f : findings)
        Require(check::FormatFinding("f", f).find_first_of("\r\n") == std::string::npos);
}

// An attribute value as the widget writes one: only the quote that would end it changes.
std::string AttributeValue(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == '"' ? std::string("&quot;") : std::string(1, c);
    return out;
}

// A page as the widget writes one, the text as an item's label and the setting in its style.
std::vector<check::CPageFinding> JudgeAsLabel(const std::string& text, const std::string& setting)
{
    const std::string marked = "<!DOCTYPE html>\r\n<html><head><style>\r\nbody { font-family: " +
                               check::MarkField(setting, 0) + "; }\r\n</style></head><body>\r\n<ul id=\"menu\">" +
                               "<li class=\"menu-link\"><a class=\"text-item\" href=\"\" title=\"" +
                               AttributeValue(check::MarkField(text, 1)) + "\"><span>" + check::MarkField(text, 1) +
                               "</span></a></li>\r\n</ul>\r\n<script src=\"./jquery.min.js\"></script>\r\n</body></html>";
    std::vector<check::CFieldSpan> spans;
    const std::string page = check::StripMarkers(marked, spans);
    Require(page.find("\xEE\x80\x80") == std::string::npos);
    for (size_t i = 1; i < spans.size(); ++i)
        Require(spans[i - 1].nEnd <= spans[i].nBegin);
    return check::JudgePage(page, spans);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    check::CFindings findings;
    for (const check::CPageFinding& f : JudgeAsLabel(text, text))
    {
        Require(f.nField <= 1);
        findings.push_back({"m_Items[0].m_strText", f.kind, f.strWhat + " in " + check::Quote(text)});
    }
    check::CheckStyleSyntax(text, false, "m_strFontName", findings);
    check::CheckStyleSyntax(text, true, "m_strIconFont", findings);
    check::CheckFontName(text, "m_strFontName", findings);
    check::CheckBreakpoint(text, "m_strBreakpoint", findings);
    check::CheckJavascriptLink(text, "m_strURL", findings);
    RequireOneLine(findings);

    // What --sanitize publishes carries nothing the check would name.
    Require(JudgeAsLabel(check::SanitizeLabel(text), check::SanitizeStyleName(text)).empty());
    Require(check::SanitizeLabel(check::SanitizeLabel(text)) == check::SanitizeLabel(text));

    // Leading blanks and tabs inside change nothing a browser sees in a link's scheme.
    const bool bScript = check::IsJavascriptUrl(text);
    Require(check::IsJavascriptUrl(" \x01\t" + text) == bScript);
    Require(check::IsJavascriptUrl(text.substr(0, nSize / 2) + "\n" + text.substr(nSize / 2)) == bScript);
    // Without "&" there is nothing to decode, and decoding never lengthens a text.
    const std::string decoded = check::DecodeCharacterReferences(text);
    if (text.find('&') == std::string::npos)
        Require(decoded == text);
    Require(decoded.size() <= text.size());
    return 0;
}
