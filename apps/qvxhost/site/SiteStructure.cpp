#include "site/SiteStructure.h"

#include "HostText.h"
#include "site/SiteFile.h"
#include "site/SiteMemory.h"
#include "url/UrlReading.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <future>
#include <utility>
#include <vector>

namespace
{
// Whether a text is the given lower-case word, in any case of ASCII letters.
bool IsNamed(const char* psz, const char* pszLower)
{
    for (; *psz && *pszLower; ++psz, ++pszLower)
        if (CPageIndex<CSiteNode>::Fold(*psz) != *pszLower)
            return false;
    return *psz == *pszLower;
}

// At least as many as the document has elements, each of which opens with '<' and a name: end tags,
// declarations and instructions aside. Counted in the bytes before they are parsed, in any of the
// encodings the parser reads (a '<' is that byte in each), instead of walking the document once more.
size_t CountTagOpenings(const char* p, size_t nSize)
{
    size_t n = 0;
    for (const char* pEnd = p + nSize; (p = static_cast<const char*>(std::memchr(p, '<', size_t(pEnd - p))));)
    {
        ++p;
        n += p == pEnd || (*p != '/' && *p != '!' && *p != '?');
    }
    return n;
}

// A page's url goes into the href of every link to it, where the browser decodes it and follows
// its scheme: one that runs script or opens a document of its own is refused here, where it is read.
void CheckPageUrl(const std::string& strPath, std::string_view strName, std::string_view strUrl)
{
    // Decoding can only change a url that has a character reference in it.
    const url::ERisk risk = strUrl.find('&') == std::string_view::npos
                                ? url::Risk(strUrl)
                                : url::Risk(url::DecodeCharacterReferences(std::string(strUrl)));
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
    UseSiteMemory();
    {
        CSiteFile file(strPath);
        const size_t nElements = CountTagOpenings(file.Data(), file.Size());
        pugi::xml_document document;
        // Parsed where it was read: the records view the texts there until they are kept.
        const pugi::xml_parse_result result = document.load_buffer_inplace(file.Data(), file.Size());
        if (!result)
            throw HostError(strPath + ": not a valid site structure: " + result.description() + " at byte " +
                            std::to_string(result.offset));
        Reserve(nElements);
        Read(document, strPath);
        KeepTexts();
    } // the file and its document go before the indexes take their memory
    Index();
    FindNeighbours();
}

// The tables take their memory once, not twice that while growing. The count is an upper bound:
// what is reserved and never written is never given pages by the system.
void CSiteStructure::Reserve(size_t nElements)
{
    nElements = std::min(nElements, kSiteRecordLimit);
    try
    {
        m_pages.reserve(nElements);
        m_pageParents.reserve(nElements);
        m_bookmarkNames.reserve(nElements);
    }
    catch (const std::bad_alloc&)
    {
        // A file of little but '<' in its comments: the tables grow as they are filled instead.
    }
}

// The elements in document order. The walk keeps the enclosing elements on a stack of its own
// rather than on the call stack, however deep the site is.
void CSiteStructure::Read(const pugi::xml_document& document, const std::string& strPath)
{
    struct COpen
    {
        uint32_t nElement;
        uint32_t nPage; // kTop when the element is not a page
    };
    std::vector<COpen> open;
    size_t nElements = 0;
    pugi::xml_node node = document.first_child();
    while (node)
    {
        if (node.type() == pugi::node_element)
        {
            const COpen* pParent = open.empty() ? nullptr : &open.back();
            // The first attribute of a name counts; one pass over them instead of a search for each.
            std::string_view strName, strUrl;
            bool bName = false, bUrl = false, bCurrent = false, bIsCurrent = false;
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            {
                const std::string_view strAttribute = a.name();
                if (strAttribute == "name" && !std::exchange(bName, true))
                    strName = a.value();
                else if (strAttribute == "url" && !std::exchange(bUrl, true))
                    strUrl = a.value();
                else if (strAttribute == "current_page" && !std::exchange(bCurrent, true))
                    bIsCurrent = IsNamed(a.value(), "true");
            }
            if (bUrl)
                CheckPageUrl(strPath, strName, strUrl);
            if (nElements == kSiteRecordLimit)
                throw HostError(strPath + ": the site structure has more elements than the host takes");
            const uint32_t nElement = uint32_t(nElements++);
            uint32_t nPage = kTop;
            if (IsNamed(node.name(), "page"))
            {
                nPage = uint32_t(m_pages.size());
                if (bIsCurrent && m_nCurrent == kNone)
                {
                    m_nCurrent = nPage;
                    m_nCurrentElement = nElement;
                    m_nSiblingsOf = pParent ? pParent->nElement : kTop;
                    const auto itPage =
                        std::find_if(open.rbegin(), open.rend(), [](const COpen& o) { return o.nPage != kTop; });
                    if (itPage != open.rend())
                        m_nParent = itPage->nPage;
                }
                m_pages.push_back(CSiteNode{strName, strUrl});
                m_pageParents.push_back(pParent ? pParent->nElement : kTop);
            }
            else if (pParent && pParent->nPage != kTop && IsNamed(node.name(), "bookmark"))
            {
                if (strName.size() > UINT32_MAX)
                    throw HostError(strPath + ": the site structure has a bookmark name longer than the host takes");
                m_bookmarkNames.push_back(CSiteBookmark{strName.data(), uint32_t(strName.size()), pParent->nPage});
            }
            if (node.first_child())
            {
                open.push_back(COpen{nElement, nPage});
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

// The names and urls are a third of a large file, in which they are scattered among what the host
// never reads (titles, descriptions, markup): they are copied into one text of their own, so that the
// file and its document go as soon as they are read.
void CSiteStructure::KeepTexts()
{
    size_t nSize = 0;
    for (const CSiteNode& n : m_pages)
        nSize += n.strName.size() + n.strUrl.size();
    for (const CSiteBookmark& b : m_bookmarkNames)
        nSize += b.nNameSize;
    CSiteTable<char> texts(nSize);
    char* p = texts.data();
    const auto keep = [&p](std::string_view s) {
        std::copy(s.begin(), s.end(), p);
        return std::string_view(std::exchange(p, p + s.size()), s.size());
    };
    for (CSiteNode& n : m_pages)
        n = CSiteNode{keep(n.strName), keep(n.strUrl)};
    for (CSiteBookmark& b : m_bookmarkNames)
        b.pName = keep(b.Name()).data();
    m_texts.swap(texts);
}

// Indexed once all records are in, so that each table is made at its size in one go. The three
// tables share nothing but the records they read, and are made side by side.
void CSiteStructure::Index()
{
    auto bookmarks = std::async(std::launch::async, [this] {
        m_bookmarks.Reserve(m_bookmarkNames.size());
        for (size_t i = 0; i < m_bookmarkNames.size(); ++i)
            m_bookmarks.Add(m_bookmarkNames, i);
    });
    // The first page in document order keeps a url or a name that several pages share.
    auto names = std::async(std::launch::async, [this] {
        m_byName.Reserve(m_pages.size());
        for (size_t i = 0; i < m_pages.size(); ++i)
            m_byName.Add(m_pages, i);
    });
    m_byUrl.Reserve(m_pages.size());
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (!m_pages[i].strUrl.empty())
            m_byUrl.Add(m_pages, i);
    names.get();
    bookmarks.get();
}

// One pass over the pages after the current one has been found, instead of a walk per link.
void CSiteStructure::FindNeighbours()
{
    if (m_nCurrent != kNone)
        for (size_t i = 0; i < m_pages.size(); ++i)
        {
            const uint32_t nParent = m_pageParents[i];
            if (nParent == m_nCurrentElement && m_nFirstChild == kNone)
                m_nFirstChild = i;
            if (nParent == m_nSiblingsOf && i != m_nCurrent)
            {
                if (i < m_nCurrent)
                    m_nPrevious = i;
                else if (m_nNext == kNone)
                    m_nNext = i;
            }
        }
    m_pageParents = CSiteTable<uint32_t>();
}

const CSiteNode* CSiteStructure::FindPage(std::string_view strLink) const
{
    return Page(std::min(m_byUrl.Find(m_pages, strLink), m_byName.Find(m_pages, strLink)));
}

bool CSiteStructure::HasBookmark(const CSiteNode& page, std::string_view strName) const
{
    return m_bookmarks.Find(m_bookmarkNames, strName, uint32_t(&page - m_pages.data())) != kNone;
}

CSiteStructure LoadSite(const HostContext& ctx)
{
    CSiteStructure site;
    if (const auto path = ctx.Options().Value("--site-structure"))
        site.Load(*path);
    return site;
}
