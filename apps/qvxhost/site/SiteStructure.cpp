#include "site/SiteStructure.h"

#include "HostText.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace
{
std::string BookmarkKey(size_t nPage, const std::string& strName)
{
    return std::to_string(nPage) + "#" + strName;
}
} // namespace

void CSiteStructure::Load(const std::string& strPath)
{
    QFile file(QString::fromStdString(strPath));
    if (!file.open(QIODevice::ReadOnly))
        throw HostError(strPath + ": cannot open the site structure");
    QXmlStreamReader xml(&file);
    size_t nOpen = CSiteNode::kNone; // the element whose children are being read
    while (!xml.atEnd())
    {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
        {
            CSiteNode node;
            node.bPage = xml.name().compare(QLatin1String("page"), Qt::CaseInsensitive) == 0;
            const auto attrs = xml.attributes();
            node.strName = attrs.value(QLatin1String("name")).toString().toStdString();
            node.strUrl = attrs.value(QLatin1String("url")).toString().toStdString();
            node.bCurrent = attrs.value(QLatin1String("current_page")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            node.nParent = nOpen;
            if (nOpen != CSiteNode::kNone && xml.name().compare(QLatin1String("bookmark"), Qt::CaseInsensitive) == 0)
                m_bookmarks.insert(BookmarkKey(nOpen, node.strName));
            nOpen = m_nodes.size();
            if (node.bCurrent && node.bPage && m_nCurrent == CSiteNode::kNone)
                m_nCurrent = nOpen;
            m_nodes.push_back(std::move(node));
        }
        else if (token == QXmlStreamReader::EndElement && nOpen != CSiteNode::kNone)
            nOpen = m_nodes[nOpen].nParent;
    }
    if (xml.hasError())
        throw HostError(strPath + ": not a valid site structure: " + xml.errorString().toStdString());
    Index();
    FindNeighbours();
}

void CSiteStructure::Index()
{
    m_byUrl.reserve(m_nodes.size());
    m_byName.reserve(m_nodes.size());
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        const CSiteNode& node = m_nodes[i];
        if (!node.bPage)
            continue;
        // The first page in document order keeps a url or a name that several pages share.
        if (!node.strUrl.empty())
            m_byUrl.try_emplace(node.strUrl, i);
        m_byName.try_emplace(Lower(node.strName), i);
    }
}

// One pass over the nodes after the current page has been found, instead of a walk per link.
void CSiteStructure::FindNeighbours()
{
    if (m_nCurrent == CSiteNode::kNone)
        return;
    for (size_t n = m_nodes[m_nCurrent].nParent; n != CSiteNode::kNone; n = m_nodes[n].nParent)
        if (m_nodes[n].bPage)
        {
            m_nParent = n;
            break;
        }
    const size_t nSiblingsOf = m_nodes[m_nCurrent].nParent;
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        const CSiteNode& node = m_nodes[i];
        if (!node.bPage)
            continue;
        if (node.nParent == m_nCurrent && m_nFirstChild == CSiteNode::kNone)
            m_nFirstChild = i;
        if (node.nParent == nSiblingsOf && i != m_nCurrent)
        {
            if (i < m_nCurrent)
                m_nPrevious = i;
            else if (m_nNext == CSiteNode::kNone)
                m_nNext = i;
        }
    }
}

const CSiteNode* CSiteStructure::FindPage(const std::string& strLink) const
{
    size_t n = CSiteNode::kNone;
    if (const auto it = m_byUrl.find(strLink); it != m_byUrl.end())
        n = it->second;
    if (const auto it = m_byName.find(Lower(strLink)); it != m_byName.end())
        n = std::min(n, it->second);
    return Node(n);
}

bool CSiteStructure::HasBookmark(const CSiteNode& page, const std::string& strName) const
{
    return m_bookmarks.count(BookmarkKey(size_t(&page - m_nodes.data()), strName)) > 0;
}

CSiteStructure LoadSite(const HostContext& ctx)
{
    CSiteStructure site;
    if (const auto path = ctx.Options().Value("--site-structure"))
        site.Load(*path);
    return site;
}
