/*
 * Judges item links by what the host can resolve. CheckAction needs only the link, while
 * CheckPageLink looks up its target in the site structure. Each returns quietly for links that are
 * not its concern, so a link can be given to both: a neighbour action passes the first by name,
 * and the second tests whether that page exists.
 */
#include "check/PageLinks.h"

#include "HostText.h"
#include "site/SiteStructure.h"

namespace check
{
namespace
{
constexpr char kActionPrefix[] = "smartlink://";
// Leaves out the terminating zero of the array, which gives 12.
constexpr size_t kPrefixLength = sizeof kActionPrefix - 1;

bool IsAction(const std::string& strLink)
{
    return EqualNoCase(strLink.substr(0, kPrefixLength), kActionPrefix);
}

// The name after "smartlink://" as the host matches it (case matters), or "".
std::string ActionName(const std::string& strLink)
{
    return strLink.compare(0, kPrefixLength, kActionPrefix) == 0 ? strLink.substr(kPrefixLength) : std::string();
}

bool IsBrowserAction(const std::string& strName)
{
    return strName == "back" || strName == "reload" || strName == "print" || strName == "close";
}

bool IsNeighbourAction(const std::string& strName)
{
    return strName == "parent" || strName == "child" || strName == "next" || strName == "previous";
}

// The page a neighbour action leads to.
const CSiteNode* Neighbour(const std::string& strName, const CSiteStructure& site)
{
    if (strName == "parent")
        return site.Parent();
    if (strName == "child")
        return site.FirstChild();
    // Any name but the three others ends up as the previous page, so callers test
    // IsNeighbourAction first.
    return strName == "next" ? site.Next() : site.Previous();
}
} // namespace

void CheckAction(const std::string& strLink, const std::string& strWhere, CFindings& out)
{
    const std::string strName = ActionName(strLink);
    if (IsAction(strLink) && !IsBrowserAction(strName) && !IsNeighbourAction(strName))
        out.push_back({strWhere, EKind::ActionUnknown, "an action the host does not know: " + Quote(strLink)});
}

void CheckPageLink(const std::string& strLink, const CSiteStructure& site, const std::string& strWhere,
                   CFindings& out)
{
    const std::string strAction = ActionName(strLink);
    if (IsNeighbourAction(strAction))
    {
        if (!Neighbour(strAction, site))
            out.push_back({strWhere, EKind::PageUnknown,
                           "the site structure has no " + strAction + " page of the current page: " + Quote(strLink)});
        return;
    }
    // A colon marks a scheme, which also lets the browser actions pass.
    if (strLink.empty() || strLink.find(':') != std::string::npos || strLink[0] == '#')
        return;
    // Without a "#" nHash is npos, and substr then takes the whole link.
    const size_t nHash = strLink.find('#');
    const CSiteNode* pPage = site.FindPage(strLink.substr(0, nHash));
    if (!pPage)
        out.push_back({strWhere, EKind::PageUnknown, "a page the site structure does not have: " + Quote(strLink)});
    else if (nHash != std::string::npos && nHash + 1 < strLink.size() && !site.HasBookmark(*pPage, strLink.substr(nHash + 1)))
        out.push_back({strWhere, EKind::BookmarkUnknown,
                       "a bookmark the page " + Quote(std::string(pPage->strName)) + " does not have: " + Quote(strLink)});
}
} // namespace check
