#include "site/SiteStructure.h"

#include "HostText.h"

#include <pugixml.hpp>

#include <algorithm>

namespace
{
// ASCII letters in lower case; other bytes, UTF-8 included, as they are.
char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether a text is the given lower-case word, in any case of ASCII letters.
bool IsNamed(const char* psz, const char* pszLower)
{
    for (; *psz && *pszLower; ++psz, ++pszLower)
        if (Fold(*psz) != *pszLower)
            return false;
    return *psz == *pszLower;
}

std::string BookmarkKey(size_t nPage, std::string_view strName)
{
    return std::to_string(nPage) + "#" + std::string(strName);
}
} // namespace

CSiteStructure::CSiteStructure() = default;
CSiteStructure::CSiteStructure(CSiteStructure&&) noexcept = default;
CSiteStructure::~CSiteStructure() = default;

void CSiteStructure::Load(const std::string& strPath)
{
    m_pDocument = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = m_pDocument->load_file(strPath.c_str());
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error)
        throw HostError(strPath + ": cannot open the site structure");
    if (!result)
        throw HostError(strPath + ": not a valid site structure: " + result.description() + " at byte " +
                        std::to_string(result.offset));
    Read();
    Index();
    FindNeighbours();
}

// The elements in document order. The walk keeps the enclosing elements on a stack of its own
// rather than on the call stack, however deep the site is.
void CSiteStructure::Read()
{
    std::vector<size_t> open;
    pugi::xml_node node = m_pDocument->first_child();
    while (node)
    {
        if (node.type() == pugi::node_element)
        {
            const size_t nParent = open.empty() ? CSiteNode::kNone : open.back();
            if (nParent != CSiteNode::kNone && IsNamed(node.name(), "bookmark"))
                m_bookmarks.insert(BookmarkKey(nParent, node.attribute("name").value()));
            CSiteNode site;
            site.bPage = IsNamed(node.name(), "page");
            site.strName = node.attribute("name").value();
            site.strUrl = node.attribute("url").value();
            site.bCurrent = IsNamed(node.attribute("current_page").value(), "true");
            site.nParent = nParent;
            if (site.bCurrent && site.bPage && m_nCurrent == CSiteNode::kNone)
                m_nCurrent = m_nodes.size();
            m_nodes.push_back(std::move(site));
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
        m_byName.try_emplace(node.strName, i);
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
    size_t n = CSiteNode::kNone;
    if (const auto it = m_byUrl.find(strLink); it != m_byUrl.end())
        n = it->second;
    if (const auto it = m_byName.find(strLink); it != m_byName.end())
        n = std::min(n, it->second);
    return Node(n);
}

size_t CSiteStructure::CNoCaseHash::operator()(std::string_view s) const
{
    size_t h = 14695981039346656037ull; // FNV-1a
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(Fold(c))) * 1099511628211ull;
    return h;
}

bool CSiteStructure::CNoCaseEqual::operator()(std::string_view a, std::string_view b) const
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

bool CSiteStructure::HasBookmark(const CSiteNode& page, std::string_view strName) const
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
