#include "site/SiteStructure.h"

#include "HostText.h"
#include "site/SiteFile.h"
#include "site/SiteMemory.h"
#include "url/UrlReading.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <utility>

namespace
{
// Whether a text is the given lower-case word, in any case of ASCII letters.
bool IsNamed(const char* psz, const char* pszLower)
{
    for (; *psz && *pszLower; ++psz, ++pszLower)
        if (CPageIndex::Fold(*psz) != *pszLower)
            return false;
    return *psz == *pszLower;
}

// The next node in document order below an element, or after it; nullptr after the last one.
pugi::xml_node NextNode(pugi::xml_node node)
{
    if (node.type() == pugi::node_element && node.first_child())
        return node.first_child();
    while (node && !node.next_sibling())
        node = node.parent();
    return node ? node.next_sibling() : node;
}

size_t CountElements(const pugi::xml_document& document)
{
    size_t n = 0;
    for (pugi::xml_node node = document.first_child(); node; node = NextNode(node))
        n += node.type() == pugi::node_element;
    return n;
}

// A page's url goes into the href of every link to it, where the browser decodes it and follows
// its scheme: one that runs script or opens a document of its own is refused here, where it is read.
void CheckPageUrl(const std::string& strPath, std::string_view strName, std::string_view strUrl)
{
    const url::ERisk risk = url::Risk(url::DecodeCharacterReferences(std::string(strUrl)));
    if (risk == url::ERisk::None)
        return;
    throw HostError(strPath + ": page \"" + std::string(strName) + "\" has a url that " +
                    (risk == url::ERisk::DataDocument ? "opens a document of its own" : "runs script") + ": \"" +
                    std::string(strUrl) + "\"");
}
} // namespace

CSiteStructure::CSiteStructure() = default;
CSiteStructure::CSiteStructure(CSiteStructure&&) noexcept = default;
CSiteStructure::~CSiteStructure() = default;

void CSiteStructure::Load(const std::string& strPath)
{
    m_pFile = std::make_unique<CSiteFile>(strPath);
    UseSiteMemory();
    m_pDocument = std::make_unique<pugi::xml_document>();
    // Parsed where it was read; the names and urls the nodes view stay in the file's memory.
    const pugi::xml_parse_result result = m_pDocument->load_buffer_inplace(m_pFile->Data(), m_pFile->Size());
    if (!result)
        throw HostError(strPath + ": not a valid site structure: " + result.description() + " at byte " +
                        std::to_string(result.offset));
    Read(strPath);
    // The document is twice the file in memory: it goes once its texts are known to be views into
    // the file, which they are unless the parser had to convert the file from another encoding.
    if (ViewsIntoFile())
        m_pDocument.reset();
    Index();
    FindNeighbours();
}

// The elements in document order. The walk keeps the enclosing elements on a stack of its own
// rather than on the call stack, however deep the site is.
void CSiteStructure::Read(const std::string& strPath)
{
    std::vector<size_t> open;
    // Counted first, so that the nodes take their memory once, not twice that while growing.
    m_nodes.reserve(std::min(CountElements(*m_pDocument), CPageIndex::kNodeLimit));
    pugi::xml_node node = m_pDocument->first_child();
    while (node)
    {
        if (node.type() == pugi::node_element)
        {
            const size_t nParent = open.empty() ? CSiteNode::kNone : open.back();
            CSiteNode site;
            site.bPage = IsNamed(node.name(), "page");
            site.nParent = nParent;
            // The first attribute of a name counts; one pass over them instead of a search for each.
            bool bName = false, bUrl = false, bCurrent = false;
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            {
                const std::string_view strAttribute = a.name();
                if (strAttribute == "name" && !std::exchange(bName, true))
                    site.strName = a.value();
                else if (strAttribute == "url" && !std::exchange(bUrl, true))
                    site.strUrl = a.value();
                else if (strAttribute == "current_page" && !std::exchange(bCurrent, true))
                    site.bCurrent = IsNamed(a.value(), "true");
            }
            if (bUrl)
                CheckPageUrl(strPath, site.strName, site.strUrl);
            site.bBookmark = nParent != CSiteNode::kNone && IsNamed(node.name(), "bookmark");
            if (site.bCurrent && site.bPage && m_nCurrent == CSiteNode::kNone)
                m_nCurrent = m_nodes.size();
            if (m_nodes.size() == CPageIndex::kNodeLimit)
                throw HostError(strPath + ": the site structure has more elements than the host takes");
            m_nodes.push_back(site);
            if (node.first_child())
            {
                open.push_back(m_nodes.size() - 1);
                node = node.first_child();
                continue;
            }
        }
        while (node && !node.next_sibling())
        {
            node = node.parent();
            if (node.type() != pugi::node_element)
                node = pugi::xml_node(); // back at the document
            else
                open.pop_back();
        }
        if (node)
            node = node.next_sibling();
    }
}

bool CSiteStructure::ViewsIntoFile() const
{
    const char* pBegin = m_pFile->Data();
    const char* pEnd = pBegin + m_pFile->Size();
    const auto inFile = [pBegin, pEnd](std::string_view s) {
        return s.empty() || (std::less_equal<>()(pBegin, s.data()) && std::less_equal<>()(s.data() + s.size(), pEnd));
    };
    return std::all_of(m_nodes.begin(), m_nodes.end(),
                       [&inFile](const CSiteNode& n) { return inFile(n.strName) && inFile(n.strUrl); });
}

// Indexed once all nodes are in, so that each table is made at its size in one go.
void CSiteStructure::Index()
{
    const size_t nPages = size_t(std::count_if(m_nodes.begin(), m_nodes.end(), [](const CSiteNode& n) { return n.bPage; }));
    const size_t nBookmarks =
        size_t(std::count_if(m_nodes.begin(), m_nodes.end(), [](const CSiteNode& n) { return n.bBookmark; }));
    m_byUrl.Reserve(nPages);
    m_byName.Reserve(nPages);
    m_bookmarks.Reserve(nBookmarks);
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        if (m_nodes[i].bBookmark)
            m_bookmarks.Add(m_nodes, i);
        if (!m_nodes[i].bPage)
            continue;
        // The first page in document order keeps a url or a name that several pages share.
        if (!m_nodes[i].strUrl.empty())
            m_byUrl.Add(m_nodes, i);
        m_byName.Add(m_nodes, i);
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

const CSiteNode* CSiteStructure::FindPage(std::string_view strLink) const
{
    return Node(std::min(m_byUrl.Find(m_nodes, strLink), m_byName.Find(m_nodes, strLink)));
}

bool CSiteStructure::HasBookmark(const CSiteNode& page, std::string_view strName) const
{
    return m_bookmarks.Find(m_nodes, strName, size_t(&page - m_nodes.data())) != CSiteNode::kNone;
}

CSiteStructure LoadSite(const HostContext& ctx)
{
    CSiteStructure site;
    if (const auto path = ctx.Options().Value("--site-structure"))
        site.Load(*path);
    return site;
}
