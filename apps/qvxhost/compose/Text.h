#pragma once
// Small text chores of composing and publishing a page.

#include "Commands.h"
#include "HostText.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace compose
{
namespace stdfs = std::filesystem;

inline std::string EscapeHtml(const std::string& s)
{
    std::string out;
    for (char c : s)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Element ids go into selectors and script text unquoted, so only plain names are taken.
inline bool IsPlainId(const std::string& s)
{
    if (s.empty() || !IsAsciiLetter(s[0]))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return IsAsciiLetterOrDigit(c) || c == '-' || c == '_'; });
}

inline int ParseInt(const std::string& s, const char* pszWhat)
{
    const std::optional<int> n = ToInt(s);
    if (!n)
        throw HostError(std::string(pszWhat) + " must be an integer, not \"" + s + "\"");
    return *n;
}

// Relative url of a path below the page's folder, written the way the widget writes its own.
inline std::string PageRelative(const stdfs::path& path)
{
    return "./" + path.lexically_normal().generic_string();
}

// PageRelative of a url's relative path. Most urls of a site are normal already (no root, no empty,
// "." or ".." segment but a last empty one): they are taken as they are, without a path made of them.
inline std::string PageRelativeUrl(std::string_view url)
{
    bool bNormal = !url.empty() && url[0] != '/';
    for (size_t nStart = 0; bNormal && nStart < url.size();)
    {
        const size_t nEnd = std::min(url.find('/', nStart), url.size());
        const std::string_view segment = url.substr(nStart, nEnd - nStart);
        bNormal = segment != "." && segment != ".." && (!segment.empty() || nEnd == url.size());
        nStart = nEnd + 1;
    }
    if (bNormal)
        return "./" + std::string(url);
    return PageRelative(stdfs::path(url).relative_path());
}
} // namespace compose
