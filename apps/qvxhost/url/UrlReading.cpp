/*
 * Judges whether a url would run script or open a document of its own once followed, and decodes
 * the character references that can hide such a scheme. Attribute text goes through
 * DecodeCharacterReferences first; the judging functions take the decoded result and decode
 * nothing themselves. They share one path: UrlAsFollowed drops the characters a browser ignores,
 * WithLowerScheme lowers the scheme, and the prefix is then compared. Nothing is kept between
 * calls.
 */
#include "url/UrlReading.h"

#include <algorithm>
#include <cstring>

namespace url
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// Takes a code point up to 0x10FFFF that is no surrogate, which DecodeNumeric and the table see
// to. 0xA0 becomes the two bytes C2 A0.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800)
    {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// -1 for anything that is no digit in the base, which is what ends the number in DecodeNumeric.
int DigitValue(char c, bool bHex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (bHex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (bHex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "&#106;", "&#x6A", "&#0000106": the reference at i, its length in n; false when there is none.
bool DecodeNumeric(const std::string& s, size_t i, char32_t& c, size_t& n)
{
    // Past "&#", which the caller has already found at i.
    size_t j = i + 2;
    const bool bHex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
    if (bHex)
        ++j;
    const size_t nDigits = j;
    unsigned long value = 0;
    // Held at one above the last code point, so that a long row of digits cannot overflow and come
    // round to an ordinary character. Leading zeros add nothing: "0000106" is still 106, 'j'.
    for (int d; j < s.size() && (d = DigitValue(s[j], bHex)) >= 0; ++j)
        value = std::min<unsigned long>(value * (bHex ? 16 : 10) + unsigned(d), 0x110000);
    // "&#;" and "&#x" have no digits and stay as text.
    if (j == nDigits)
        return false;
    if (j < s.size() && s[j] == ';')
        ++j;
    const bool bSurrogate = value >= 0xD800 && value <= 0xDFFF;
    // Still a reference when its number is no character: it is consumed whole and one replacement
    // character stands for it.
    c = value == 0 || value > 0x10FFFF || bSurrogate ? kReplacement : char32_t(value);
    n = j - i;
    return true;
}

struct CNamedReference
{
    const char* pszName; // without "&"
    char32_t c;
    bool bLegacy; // also recognised without its semicolon
};

// Matched in exact case, with the semicolon as part of the name.
const CNamedReference kNamed[] = {
    {"Tab;", 0x09, false},   {"NewLine;", 0x0A, false}, {"colon;", ':', false},  {"sol;", '/', false},
    {"period;", '.', false}, {"lpar;", '(', false},     {"rpar;", ')', false},   {"apos;", '\'', false},
    {"amp;", '&', true},     {"lt;", '<', true},        {"gt;", '>', true},      {"quot;", '"', true},
    {"nbsp;", 0xA0, true},
};

bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || IsAsciiAlpha(c);
}

// The reference at i, where the '&' stands; c and n are set only when it returns true. "&amp;"
// gives n = 5, "&amp" gives 4.
bool DecodeNamed(const std::string& s, size_t i, char32_t& c, size_t& n)
{
    for (const CNamedReference& ref : kNamed)
    {
        const size_t nLen = std::strlen(ref.pszName);
        if (s.compare(i + 1, nLen, ref.pszName) == 0)
        {
            c = ref.c;
            n = nLen + 1;
            return true;
        }
        // Without the semicolon, and not followed by what would continue a name (as in an
        // attribute value).
        const size_t nBare = nLen - 1;
        // "&lt/" is read as '<' and a slash, while "&ltx" and "&lt=" stay as they are.
        const size_t nNext = i + 1 + nBare;
        if (ref.bLegacy && s.compare(i + 1, nBare, ref.pszName, nBare) == 0 &&
            (nNext >= s.size() || (!IsAsciiAlnum(s[nNext]) && s[nNext] != '=')))
        {
            c = ref.c;
            n = nBare + 1;
            return true;
        }
    }
    return false;
}

bool IsSchemeChar(char c)
{
    return IsAsciiAlnum(c) || c == '+' || c == '-' || c == '.';
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The URL as followed, its scheme in lower case: "" for a relative URL, whose first colon comes
// after a character no scheme has (a scheme begins with a letter).
std::string WithLowerScheme(std::string_view decoded)
{
    std::string url = UrlAsFollowed(std::string(decoded));
    // Only the first colon can end a scheme: in "/a:b" the slash before it makes the url relative.
    const size_t nColon = url.find(':');
    if (nColon == std::string::npos || nColon == 0 || !IsAsciiAlpha(url[0]))
        return std::string();
    for (size_t i = 0; i < nColon; ++i)
    {
        if (!IsSchemeChar(url[i]))
            return std::string();
        url[i] = LowerAscii(url[i]);
    }
    return url;
}
} // namespace

// One pass, whose output is not read again: "&amp;#106;" becomes "&#106;", not "j".
std::string DecodeCharacterReferences(const std::string& strText)
{
    std::string out;
    // Enough for the whole result, as no reference is shorter than its UTF-8: "&#0" is three bytes
    // and so is its replacement character.
    out.reserve(strText.size());
    for (size_t i = 0; i < strText.size();)
    {
        char32_t c;
        size_t n;
        const bool bReference = strText[i] == '&' && (i + 1 < strText.size() && strText[i + 1] == '#'
                                                          ? DecodeNumeric(strText, i, c, n)
                                                          : DecodeNamed(strText, i, c, n));
        if (bReference)
        {
            AppendUtf8(out, c);
            i += n;
        }
        else
            out += strText[i++];
    }
    return out;
}

std::string UrlAsFollowed(const std::string& strUrl)
{
    size_t nBegin = 0, nEnd = strUrl.size();
    // Compared unsigned: where char is signed, the bytes of non-ASCII text would be negative and
    // trimmed as well.
    while (nBegin < nEnd && static_cast<unsigned char>(strUrl[nBegin]) <= 0x20)
        ++nBegin;
    while (nEnd > nBegin && static_cast<unsigned char>(strUrl[nEnd - 1]) <= 0x20)
        --nEnd;
    std::string out;
    // Tabs and line breaks go from the middle too, so "java", a line break and "script:" read as
    // one scheme.
    for (size_t i = nBegin; i < nEnd; ++i)
        if (strUrl[i] != '\t' && strUrl[i] != '\n' && strUrl[i] != '\r')
            out += strUrl[i];
    return out;
}

bool IsJavascriptUrl(const std::string& strUrl)
{
    return WithLowerScheme(strUrl).rfind("javascript:", 0) == 0;
}

ERisk Risk(std::string_view decodedUrl)
{
    // Without a colon there is no scheme: most urls of a site, judged without a copy.
    if (decodedUrl.find(':') == std::string_view::npos)
        return ERisk::None;
    // Empty for a relative url, which then matches none of the prefixes below.
    const std::string scheme = WithLowerScheme(decodedUrl);
    if (scheme.rfind("javascript:", 0) == 0)
        return ERisk::Javascript;
    if (scheme.rfind("vbscript:", 0) == 0)
        return ERisk::Vbscript;
    // An image is only drawn; any other data: document (HTML, SVG with script) runs in a frame
    // or a new page.
    if (scheme.rfind("data:", 0) == 0)
    {
        std::string type = scheme.substr(5, 20);
        // WithLowerScheme lowers only what stands before the colon, so the media type is lowered
        // here.
        std::transform(type.begin(), type.end(), type.begin(), LowerAscii);
        const size_t nStart = type.find_first_not_of(" \t");
        // "data:image/png" passes; "data:,x" names no type and counts as a document.
        const bool bImage = nStart != std::string::npos && type.compare(nStart, 6, "image/") == 0 &&
                            type.compare(nStart, 13, "image/svg+xml") != 0;
        if (!bImage)
            return ERisk::DataDocument;
    }
    return ERisk::None;
}

// The first risk among values separated by semicolons. They must be decoded beforehand, or the
// semicolon of "&#106;" would split a value.
ERisk ListRisk(std::string_view decodedValues)
{
    size_t nStart = 0;
    while (nStart <= decodedValues.size())
    {
        size_t nEnd = decodedValues.find(';', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = decodedValues.size();
        if (const ERisk risk = Risk(decodedValues.substr(nStart, nEnd - nStart)); risk != ERisk::None)
            return risk;
        // After the last value this is one past the size, which ends the loop.
        nStart = nEnd + 1;
    }
    return ERisk::None;
}
} // namespace url
