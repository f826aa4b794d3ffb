// The rules of `qvxhost check` on any text a widget file can carry: labels read as markup, links
// read as the browser reads them, style settings. Each finding stays one line, and the readings
// keep the properties the rules rely on.

#include "check/LinkRules.h"
#include "check/MarkupScan.h"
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    check::CFindings findings;
    check::ScanMarkup(text, "m_strText", findings);
    check::CheckStyleText(text, "m_strFontName", findings);
    check::CheckStyleSyntax(text, false, "m_strFontName", findings);
    check::CheckStyleSyntax(text, true, "m_strIconFont", findings);
    check::CheckFontName(text, "m_strFontName", findings);
    check::CheckJavascriptLink(text, "m_strURL", findings);
    RequireOneLine(findings);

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
