/*
 * Judges from a link's text alone whether it can lead anywhere; nothing is opened or resolved.
 * CheckLinkForms walks the first two levels of m_Items and passes the stored links the page uses
 * to LinkFormProblem, which returns the first problem it meets. The walk then adds the item's path
 * to make a finding, so LinkFormProblem itself needs no widget and can judge a link on its own.
 * Forms it does not recognise pass.
 */
#include "check/LinkForm.h"

#include <cctype>

namespace check
{
namespace
{
using nlohmann::ordered_json;

// Only the characters of s are lowered, so the prefix must be given in lower case. The cast
// matters because tolower is undefined for the negative values non-ASCII bytes can have.
bool StartsWith(const std::string& s, const char* pszPrefix)
{
    const size_t n = std::char_traits<char>::length(pszPrefix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != pszPrefix[i])
            return false;
    return true;
}

// The host of "scheme://host[:port]/...": letters, digits, dots and hyphens (any non-ASCII
// letters too, as a browser turns them into their ASCII form), not empty, a port of digits.
bool IsWebHost(const std::string& strRest)
{
    // Without a separator this is npos, and the substr below takes the whole rest.
    size_t nEnd = strRest.find_first_of("/?#");
    const std::string strAuthority = strRest.substr(0, nEnd);
    const std::string strHost = strAuthority.substr(strAuthority.rfind('@') + 1);
    const size_t nColon = strHost.find(':');
    const std::string strName = strHost.substr(0, nColon);
    if (strName.empty() || strName.front() == '.' || strName.front() == '-')
        return false;
    for (unsigned char c : strName)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c >= 0x80))
            return false;
    if (nColon != std::string::npos)
    {
        const std::string strPort = strHost.substr(nColon + 1);
        // A colon with nothing after it, as in "example.com:", is refused.
        if (strPort.empty())
            return false;
        for (unsigned char c : strPort)
            if (!std::isdigit(c))
                return false;
    }
    return true;
}

std::optional<CLinkProblem> Malformed(std::string strWhat)
{
    return CLinkProblem{EKind::LinkMalformed, std::move(strWhat)};
}

// Levels count from 1 here, whereas CheckItemPlace counts them from 0. An m_SubItems that is empty
// or no array counts as none, so such a top-level item is still judged by its own link.
bool IsLinkedFrom(const ordered_json& item, size_t nDepth)
{
    const auto sub = item.find("m_SubItems");
    const bool bHasSub = sub != item.end() && sub->is_array() && !sub->empty();
    return nDepth == 1 ? !bHasSub : nDepth == 2;
}

// A missing link, or one that is no string, reads as "" and is therefore reported as empty.
std::string Link(const ordered_json& item)
{
    const auto it = item.find("m_strURL");
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

std::optional<CLinkProblem> LinkFormProblem(const std::string& strLink)
{
    if (strLink.find_first_not_of(" \t\r\n") == std::string::npos)
        return CLinkProblem{EKind::LinkEmpty, "the link is empty"};
    if (StartsWith(strLink, "smartlink:") || StartsWith(strLink, "javascript:"))
        return std::nullopt;
    for (const char* pszScheme : {"http://", "https://"})
        if (StartsWith(strLink, pszScheme))
        {
            const std::string strRest = strLink.substr(std::char_traits<char>::length(pszScheme));
            if (StartsWith(strRest, "http:") || StartsWith(strRest, "https:"))
                return Malformed("a web address with its scheme twice: " + Quote(strLink));
            if (!IsWebHost(strRest))
                return Malformed("a web address without a valid host: " + Quote(strLink));
            return std::nullopt;
        }
    if (StartsWith(strLink, "mailto:"))
    {
        const std::string strAddress = strLink.substr(7, strLink.find('?') - 7);
        const size_t nAt = strAddress.find('@');
        // There must be something on both sides of the "@": "@b.c" and "a@" are both refused.
        if (nAt == std::string::npos || nAt == 0 || nAt + 1 == strAddress.size())
            return Malformed("an e-mail link without an address: " + Quote(strLink));
        return std::nullopt;
    }
    // Only the bare prefix is caught here; whether a named file exists is for CheckFileLink to
    // find out.
    if (StartsWith(strLink, "file://") && strLink.size() == 7)
        return Malformed("a file link without a file: " + Quote(strLink));
    if (strLink == "#")
        return Malformed("a bookmark link without a bookmark: " + Quote(strLink));
    if (StartsWith(strLink, "www."))
        return Malformed("a web address without http:// or https://: " + Quote(strLink));
    // Relative page names, named bookmarks and other schemes end here without a problem.
    return std::nullopt;
}

void CheckLinkForms(const ordered_json& widget, CFindings& out)
{
    const auto root = widget.find("m_Items");
    if (root == widget.end() || !root->is_array())
        return;
    for (size_t i = 0; i < root->size(); ++i)
    {
        const ordered_json& item = (*root)[i];
        const std::string strPath = "m_Items[" + std::to_string(i) + "]";
        if (IsLinkedFrom(item, 1))
            if (const auto problem = LinkFormProblem(Link(item)))
                out.push_back({strPath + ".m_strURL", problem->kind, problem->strWhat});
        const auto sub = item.find("m_SubItems");
        if (sub == item.end() || !sub->is_array())
            continue;
        // Sub-items are not put to IsLinkedFrom, since it holds for every item at level 2.
        for (size_t j = 0; j < sub->size(); ++j)
            if (const auto problem = LinkFormProblem(Link((*sub)[j])))
                out.push_back({strPath + ".m_SubItems[" + std::to_string(j) + "].m_strURL", problem->kind,
                               problem->strWhat});
    }
}
} // namespace check
