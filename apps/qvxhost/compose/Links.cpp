#include "compose/Links.h"

#include <map>

namespace compose
{
std::string PageUrl(const CSiteNode& page)
{
    std::string url = page.strUrl.empty() ? std::string(page.strName) + ".html" : std::string(page.strUrl);
    if (url.find("://") != std::string::npos)
        return url;
    return PageRelativeUrl(url);
}

namespace
{
// A local file named without a folder ("file://x.pdf") is copied beside the page like any other,
// but the widget rewrites a link only up to its last separator, and this one has none: it would
// stay "file://x.pdf", which a browser reads as a host. Written as "file://./x.pdf" it names the
// same file, and the widget's rewrite points it at the copy.
std::string WithFolder(const std::string& strLink)
{
    const size_t nScheme = strLink.find("file://");
    if (nScheme == std::string::npos)
        return strLink;
    const size_t nPath = nScheme + 7;
    const std::string strPath = strLink.substr(nPath);
    if (strPath.empty() || strPath == "." || strPath == ".." || strPath.find_first_of("/\\") != std::string::npos)
        return strLink;
    return strLink.substr(0, nPath) + "./" + strPath;
}
} // namespace

std::string RewriteLink(const std::string& strLink, const CSiteStructure& site)
{
    if (strLink.find("file://") != std::string::npos)
        return WithFolder(strLink);
    static const std::map<std::string, std::string> kBrowserActions = {
        {"smartlink://back", "javascript:history.back()"},
        {"smartlink://reload", "javascript:location.reload()"},
        {"smartlink://print", "javascript:window.print()"},
        {"smartlink://close", "javascript:window.close()"},
    };
    if (const auto it = kBrowserActions.find(strLink); it != kBrowserActions.end())
        return it->second;
    const CSiteNode* pTarget = nullptr;
    if (strLink == "smartlink://parent")
        pTarget = site.Parent();
    else if (strLink == "smartlink://child")
        pTarget = site.FirstChild();
    else if (strLink == "smartlink://next")
        pTarget = site.Next();
    else if (strLink == "smartlink://previous")
        pTarget = site.Previous();
    if (pTarget)
        return PageUrl(*pTarget);
    if (strLink.empty() || strLink.find(':') != std::string::npos || strLink[0] == '#')
        return strLink;

    // A page of the project, by its address or its name, with or without a bookmark.
    const size_t nHash = strLink.find('#');
    const std::string strPage = strLink.substr(0, nHash);
    const std::string strBookmark = nHash == std::string::npos ? std::string() : strLink.substr(nHash);
    if (const CSiteNode* pPage = site.FindPage(strPage))
        return PageUrl(*pPage) + strBookmark;
    return strLink;
}

CRewrittenLinks RewriteLinks(std::vector<CWidget>& widgets, const CSiteStructure& site)
{
    CRewrittenLinks changed;
    for (CWidget& widget : widgets)
    {
        CQuorvexExtension* p = widget.pObject.get();
        const int nLinks = p->GetURLCount();
        for (int n = 0; n < nLinks; ++n)
        {
            const std::string strLink = text::ToUtf8(p->GetURL(n));
            const std::string strNew = RewriteLink(strLink, site);
            if (strNew != strLink)
            {
                p->SetURL(n, text::FromUtf8(strNew));
                changed.emplace(strLink, strNew);
            }
        }
    }
    return changed;
}
} // namespace compose
