#pragma once
// The project's site structure as the publishing host reads it: folders and pages, the current
// page among them, and the rewriting of item links to pages and page actions.

#include "PublishText.h"

#include <QFile>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <vector>

namespace publish
{
struct CSiteNode
{
    std::string strKind; // "page", "folder" or another element name, lower case
    std::string strName;
    std::string strUrl;
    bool bCurrent = false;
    CSiteNode* pParent = nullptr;
    std::vector<std::unique_ptr<CSiteNode>> children;
};

class CSiteStructure
{
public:
    void Load(const std::string& strPath)
    {
        QFile file(QString::fromStdString(strPath));
        if (!file.open(QIODevice::ReadOnly))
            throw HostError(strPath + ": cannot open the site structure");
        QXmlStreamReader xml(&file);
        CSiteNode* pNode = &m_root;
        while (!xml.atEnd())
        {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement)
            {
                auto child = std::make_unique<CSiteNode>();
                child->strKind = Lower(xml.name().toString().toStdString());
                const auto attrs = xml.attributes();
                child->strName = attrs.value(QLatin1String("name")).toString().toStdString();
                child->strUrl = attrs.value(QLatin1String("url")).toString().toStdString();
                child->bCurrent = attrs.value(QLatin1String("current_page")).toString().toLower() == QLatin1String("true");
                child->pParent = pNode;
                pNode->children.push_back(std::move(child));
                pNode = pNode->children.back().get();
                if (pNode->bCurrent && pNode->strKind == "page" && !m_pCurrent)
                    m_pCurrent = pNode;
            }
            else if (token == QXmlStreamReader::EndElement)
                pNode = pNode->pParent;
        }
        if (xml.hasError())
            throw HostError(strPath + ": not a valid site structure: " + xml.errorString().toStdString());
    }

    // The page a link names, by its url or by its name; nullptr when none does.
    const CSiteNode* FindPage(const std::string& strLink) const { return Find(m_root, strLink); }
    const CSiteNode* Current() const { return m_pCurrent; }

    // Neighbours of the current page: the nearest enclosing page, its first child page, and the
    // pages before and after it among its siblings.
    const CSiteNode* Parent() const
    {
        for (const CSiteNode* p = m_pCurrent ? m_pCurrent->pParent : nullptr; p; p = p->pParent)
            if (p->strKind == "page")
                return p;
        return nullptr;
    }
    const CSiteNode* FirstChild() const
    {
        if (m_pCurrent)
            for (const auto& child : m_pCurrent->children)
                if (child->strKind == "page")
                    return child.get();
        return nullptr;
    }
    const CSiteNode* Sibling(int nStep) const
    {
        if (!m_pCurrent || !m_pCurrent->pParent)
            return nullptr;
        std::vector<const CSiteNode*> pages;
        for (const auto& child : m_pCurrent->pParent->children)
            if (child->strKind == "page")
                pages.push_back(child.get());
        const auto it = std::find(pages.begin(), pages.end(), m_pCurrent);
        const long n = long(it - pages.begin()) + nStep;
        return n >= 0 && n < long(pages.size()) ? pages[size_t(n)] : nullptr;
    }

private:
    static const CSiteNode* Find(const CSiteNode& node, const std::string& strLink)
    {
        for (const auto& child : node.children)
        {
            if (child->strKind == "page" &&
                ((!child->strUrl.empty() && child->strUrl == strLink) || EqualNoCase(child->strName, strLink)))
                return child.get();
            if (const CSiteNode* p = Find(*child, strLink))
                return p;
        }
        return nullptr;
    }

    CSiteNode m_root;
    const CSiteNode* m_pCurrent = nullptr;
};

// A page's address as the published page reaches it; the page is written at the site's root.
inline std::string PageUrl(const CSiteNode& page)
{
    std::string url = page.strUrl.empty() ? page.strName + ".html" : page.strUrl;
    if (url.find("://") != std::string::npos)
        return url;
    return PageRelative(stdfs::path(url).relative_path());
}

// The link as the published page needs it, or the link itself when the host has nothing to say.
inline std::string RewriteLink(const std::string& strLink, const CSiteStructure& site)
{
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
        pTarget = site.Sibling(1);
    else if (strLink == "smartlink://previous")
        pTarget = site.Sibling(-1);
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
} // namespace publish
