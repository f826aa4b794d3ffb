#include "site/SiteStructure.h"

#include "HostText.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace
{
const CSiteNode* Find(const CSiteNode& node, const std::string& strLink)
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
} // namespace

CSiteStructure::CSiteStructure() : m_pRoot(std::make_unique<CSiteNode>()) {}

void CSiteStructure::Load(const std::string& strPath)
{
    QFile file(QString::fromStdString(strPath));
    if (!file.open(QIODevice::ReadOnly))
        throw HostError(strPath + ": cannot open the site structure");
    QXmlStreamReader xml(&file);
    CSiteNode* pNode = m_pRoot.get();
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

const CSiteNode* CSiteStructure::FindPage(const std::string& strLink) const
{
    return Find(*m_pRoot, strLink);
}

const CSiteNode* CSiteStructure::Parent() const
{
    for (const CSiteNode* p = m_pCurrent ? m_pCurrent->pParent : nullptr; p; p = p->pParent)
        if (p->strKind == "page")
            return p;
    return nullptr;
}

const CSiteNode* CSiteStructure::FirstChild() const
{
    if (m_pCurrent)
        for (const auto& child : m_pCurrent->children)
            if (child->strKind == "page")
                return child.get();
    return nullptr;
}

const CSiteNode* CSiteStructure::Sibling(int nStep) const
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

CSiteStructure LoadSite(const HostContext& ctx)
{
    CSiteStructure site;
    if (const auto path = ctx.Options().Value("--site-structure"))
        site.Load(*path);
    return site;
}
