#include "check/LinkRules.h"

#include "check/LabelPolicy.h"

#include <algorithm>
#include <cstring>

namespace check
{
namespace stdfs = std::filesystem;

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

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
    size_t j = i + 2;
    const bool bHex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
    if (bHex)
        ++j;
    const size_t nDigits = j;
    unsigned long value = 0;
    for (int d; j < s.size() && (d = DigitValue(s[j], bHex)) >= 0; ++j)
        value = std::min<unsigned long>(value * (bHex ? 16 : 10) + unsigned(d), 0x110000);
    if (j == nDigits)
        return false;
    if (j < s.size() && s[j] == ';')
        ++j;
    const bool bSurrogate = value >= 0xD800 && value <= 0xDFFF;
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
} // namespace

std::string DecodeCharacterReferences(const std::string& strText)
{
    std::string out;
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
    while (nBegin < nEnd && static_cast<unsigned char>(strUrl[nBegin]) <= 0x20)
        ++nBegin;
    while (nEnd > nBegin && static_cast<unsigned char>(strUrl[nEnd - 1]) <= 0x20)
        --nEnd;
    std::string out;
    for (size_t i = nBegin; i < nEnd; ++i)
        if (strUrl[i] != '\t' && strUrl[i] != '\n' && strUrl[i] != '\r')
            out += strUrl[i];
    return out;
}

bool IsJavascriptUrl(const std::string& strUrl)
{
    const std::string url = UrlAsFollowed(strUrl);
    const size_t nColon = url.find(':');
    if (nColon == std::string::npos || nColon == 0 || !IsAsciiAlpha(url[0]))
        return false;
    // A scheme begins with a letter; any other character before the colon makes the URL relative.
    std::string strScheme;
    for (size_t i = 0; i < nColon; ++i)
    {
        if (!IsSchemeChar(url[i]))
            return false;
        strScheme += url[i] >= 'A' && url[i] <= 'Z' ? char(url[i] - 'A' + 'a') : url[i];
    }
    return strScheme == "javascript";
}

bool CheckJavascriptLink(const std::string& strLink, const std::string& strWhere, CFindings& out)
{
    // The link lands in an href attribute, where the browser decodes references first.
    const std::string decoded = DecodeCharacterReferences(strLink);
    const std::optional<EKind> kind = UrlKind(decoded);
    if (!kind)
        return false;
    const std::string followed = UrlAsFollowed(decoded);
    out.push_back({strWhere, *kind,
                   std::string(*kind == EKind::DataDocument ? "a link to a document of its own: "
                                                            : "a link that runs script: ") +
                       Quote(strLink) + (followed != strLink ? ", read as " + Quote(followed) : std::string())});
    return true;
}

void CheckFileName(const std::string& strLink, const std::unordered_set<std::string>& pageFiles,
                   const std::string& strWhere, CFindings& out)
{
    const size_t nScheme = strLink.find("file://");
    if (nScheme == std::string::npos)
        return;
    const size_t nSep = strLink.find_last_of("/\\");
    std::string strName = strLink.substr(nSep == std::string::npos || nSep < nScheme + 7 ? nScheme + 7 : nSep + 1);
    for (char& c : strName)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (pageFiles.count(strName))
        out.push_back({strWhere, EKind::FileNameTaken,
                       "a linked file that would replace the page's own " + Quote(strName) + ": " + Quote(strLink)});
}

void CheckFileLink(const std::string& strLink, const stdfs::path& folder, const std::string& strWhere,
                   CFindings& out)
{
    const size_t nScheme = strLink.find("file://");
    if (nScheme == std::string::npos)
        return;
    std::string strSource = strLink.substr(nScheme + 7);
    std::replace(strSource.begin(), strSource.end(), '\\', '/');
    const stdfs::path source(strSource);
    const std::string strName = source.filename().string();
    if (strName.empty() || strName == "." || strName == "..")
    {
        out.push_back({strWhere, EKind::FileMissing, "a file:// link that names no file: " + Quote(strLink)});
        return;
    }
    std::error_code ec;
    const stdfs::path resolved = stdfs::weakly_canonical(stdfs::absolute(source, ec), ec);
    const auto [itFolder, itPath] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
    (void)itPath;
    const std::string strRead = " (reads " + Quote(resolved.string()) + ")";
    if (ec || itFolder != folder.end())
        out.push_back({strWhere, EKind::FileOutside,
                       "a file:// link outside the widget's folder " + Quote(folder.string()) + ": " + Quote(strLink) +
                           strRead});
    else if (!stdfs::is_regular_file(resolved, ec))
        out.push_back({strWhere, EKind::FileMissing, "a file:// link to no file: " + Quote(strLink) + strRead});
}
} // namespace check
