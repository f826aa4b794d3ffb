#include "site/SiteStructure.h"

#include "site/RunAtOnce.h"
#include "site/SiteFile.h"
#include "site/SiteMemory.h"
#include "site/SiteParts.h"

#include <pugixml.hpp>

#include <algorithm>
#include <future>
#include <utility>
#include <vector>

CSiteStructure::CSiteStructure() = default;
CSiteStructure::CSiteStructure(CSiteStructure&&) noexcept = default;
CSiteStructure::~CSiteStructure() = default;

void CSiteStructure::Load(const std::string& strPath, size_t nMinSplit)
{
    UseSiteMemory();
    {
        CSiteFile file(strPath);
        pugi::xml_document document;
        // Parsed where it was read: the records view the texts there until they are kept.
        std::vector<CSitePart> parts = ReadSiteParts(document, file.Data(), file.Size(), nMinSplit, strPath);
        // Texts converted from another encoding are the document's; otherwise it can go now.
        if (TextsInFile(document, std::string_view(file.Data(), file.Size())))
            document.reset();
        Keep(parts);
    } // the file and its document go before the indexes take their memory
    Index();
    FindNeighbours();
}

// The names and urls are a third of a large file, in which they are scattered among what the host
// never reads (titles, descriptions, markup): they are copied into one text of their own, so that the
// file and its document go as soon as they are read. Each part is kept in its place among the
// others, with its numbers moved there, at once.
void CSiteStructure::Keep(std::vector<CSitePart>& parts)
{
    struct CPlace
    {
        size_t nPage = 0, nBookmark = 0, nText = 0;
        uint32_t nElementsBefore = 0, nPagesBefore = 0; // in the parts between the first and this one

        // A part's numbers as the whole document counts.
        uint32_t Element(const CSitePart& part, uint32_t n) const
        {
            return CSitePart::Moved(n, part.nElementBase, nElementsBefore);
        }
        uint32_t Page(const CSitePart& part, uint32_t n) const { return CSitePart::Moved(n, part.nPageBase, nPagesBefore); }
    };
    std::vector<CPlace> places(parts.size());
    CPlace next;
    for (size_t j = 0; j < parts.size(); ++j)
    {
        places[j] = next;
        const CSitePart& part = parts[j];
        next.nPage += part.pages.size();
        next.nBookmark += part.bookmarks.size();
        for (const CSiteNode& n : part.pages)
            next.nText += n.strName.size() + n.strUrl.size();
        for (const CSiteBookmark& b : part.bookmarks)
            next.nText += b.nNameSize;
        if (j > 0)
        {
            next.nElementsBefore += part.nElements;
            next.nPagesBefore += uint32_t(part.pages.size());
        }
    }
    // The first current page in document order.
    const auto itCurrent = std::find_if(parts.begin(), parts.end(), [](const CSitePart& part) { return part.nCurrent != kTop; });
    if (itCurrent != parts.end())
    {
        const CSitePart& part = *itCurrent;
        const CPlace& place = places[size_t(itCurrent - parts.begin())];
        m_nCurrent = place.Page(part, part.nCurrent);
        m_nCurrentElement = place.Element(part, part.nCurrentElement);
        m_nSiblingsOf = place.Element(part, part.nSiblingsOf);
        if (part.nParent != kTop)
            m_nParent = place.Page(part, part.nParent);
    }
    m_pages.resize(next.nPage);
    m_pageParents.resize(next.nPage);
    m_bookmarkNames.resize(next.nBookmark);
    m_texts = CSiteTable<char>(next.nText);
    const auto keepPart = [&](size_t j) {
        CSitePart& part = parts[j];
        const CPlace& place = places[j];
        char* p = m_texts.data() + place.nText;
        const auto keep = [&p](std::string_view s) {
            std::copy(s.begin(), s.end(), p);
            return std::string_view(std::exchange(p, p + s.size()), s.size());
        };
        for (size_t i = 0; i < part.pages.size(); ++i)
        {
            const CSiteNode& n = part.pages[i];
            m_pages[place.nPage + i] = CSiteNode{keep(n.strName), keep(n.strUrl)};
            m_pageParents[place.nPage + i] = place.Element(part, part.pageParents[i]);
        }
        for (size_t i = 0; i < part.bookmarks.size(); ++i)
        {
            const CSiteBookmark& b = part.bookmarks[i];
            m_bookmarkNames[place.nBookmark + i] = CSiteBookmark{keep(b.Name()).data(), b.nNameSize, place.Page(part, b.nPage)};
        }
        part = CSitePart();
    };
    RunAtOnce(parts.size(), keepPart);
}

// Indexed once all records are in, so that each table is made at its size in one go. The three
// tables share nothing but the records they read, and are made side by side.
void CSiteStructure::Index()
{
    auto bookmarks = std::async(std::launch::async, [this] { m_bookmarks.Build(m_bookmarkNames); });
    // The first page in document order keeps a url or a name that several pages share.
    auto names = std::async(std::launch::async, [this] { m_byName.Build(m_pages); });
    m_byUrl.Build(m_pages, [](const CSiteNode& n) { return !n.strUrl.empty(); });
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
