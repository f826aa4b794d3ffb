#include "site/SiteParts.h"

#include "HostError.h"
#include "site/RunAtOnce.h"
#include "url/UrlReading.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace
{
constexpr uint32_t kTop = CSitePart::kTop;
constexpr size_t kMaxRuns = 8;

// An element being read, for the elements inside it.
struct COpen
{
    uint32_t nElement;
    uint32_t nPage; // kTop when the element is not a page
};

// Whether a text is the given lower-case word, in any case of ASCII letters.
bool IsNamed(const char* psz, const char* pszLower)
{
    for (; *psz && *pszLower; ++psz, ++pszLower)
        if (CPageIndex<CSiteNode>::Fold(*psz) != *pszLower)
            return false;
    return *psz == *pszLower;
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

// Visits the elements from the node up to the end (a later sibling, or none), with all that is
// inside them, in document order; what the visit returns for an element stands for it on the stack
// of the elements around those inside it. The walk keeps that stack of its own rather than the call
// stack, however deep the site is.
template <class TOpen, class FVisit>
void WalkSubtrees(pugi::xml_node node, pugi::xml_node end, std::vector<TOpen> open, const FVisit& visit)
{
    const size_t nTop = open.size();
    while (node && node != end)
    {
        if (node.type() == pugi::node_element)
        {
            TOpen opened = visit(node, open);
            if (node.first_child())
            {
                open.push_back(opened);
                node = node.first_child();
                continue;
            }
        }
        for (; open.size() > nTop && !node.next_sibling(); open.pop_back())
            node = node.parent();
        node = node.next_sibling();
    }
}

// Reads elements into one part.
class CPartReader
{
public:
    CPartReader(CSitePart& part, const std::string& strPath) : m_part(part), m_strPath(strPath) {}

    // One element inside the open ones; what it opens for the elements inside it.
    COpen Element(pugi::xml_node node, const std::vector<COpen>& open);

    void Subtrees(pugi::xml_node node, pugi::xml_node end, std::vector<COpen> open)
    {
        WalkSubtrees(node, end, std::move(open), [this](pugi::xml_node element, const std::vector<COpen>& around) {
            return Element(element, around);
        });
    }

private:
    CSitePart& m_part;
    const std::string& m_strPath;
};

COpen CPartReader::Element(pugi::xml_node node, const std::vector<COpen>& open)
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
        CheckPageUrl(m_strPath, strName, strUrl);
    if (size_t(m_part.nElementBase) + m_part.nElements >= kSiteRecordLimit)
        throw HostError(m_strPath + ": the site structure has more elements than the host takes");
    const uint32_t nElement = m_part.nElementBase + m_part.nElements++;
    uint32_t nPage = kTop;
    if (IsNamed(node.name(), "page"))
    {
        nPage = uint32_t(m_part.nPageBase + m_part.pages.size());
        if (bIsCurrent && m_part.nCurrent == kTop)
        {
            m_part.nCurrent = nPage;
            m_part.nCurrentElement = nElement;
            m_part.nSiblingsOf = pParent ? pParent->nElement : kTop;
            const auto itPage = std::find_if(open.rbegin(), open.rend(), [](const COpen& o) { return o.nPage != kTop; });
            if (itPage != open.rend())
                m_part.nParent = itPage->nPage;
        }
        m_part.pages.push_back(CSiteNode{strName, strUrl});
        m_part.pageParents.push_back(pParent ? pParent->nElement : kTop);
    }
    else if (pParent && pParent->nPage != kTop && IsNamed(node.name(), "bookmark"))
    {
        if (strName.size() > UINT32_MAX)
            throw HostError(m_strPath + ": the site structure has a bookmark name longer than the host takes");
        m_part.bookmarks.push_back(CSiteBookmark{strName.data(), uint32_t(strName.size()), pParent->nPage});
    }
    return COpen{nElement, nPage};
}

// At least as many as the bytes hold elements, each of which opens with '<' and a name: end tags,
// declarations and instructions aside. In any of the encodings the parser reads, a '<' is that byte.
size_t CountTagOpenings(std::string_view bytes)
{
    size_t n = 0;
    const char* p = bytes.data();
    for (const char* pEnd = p + bytes.size(); (p = static_cast<const char*>(std::memchr(p, '<', size_t(pEnd - p))));)
    {
        ++p;
        n += p == pEnd || (*p != '/' && *p != '!' && *p != '?');
    }
    return n;
}

// The tables take their memory once, not twice that while growing. The count is an upper bound:
// what is reserved and never written is never given pages by the system.
void Reserve(CSitePart& part, size_t nElements)
{
    nElements = std::min(nElements, kSiteRecordLimit);
    try
    {
        part.pages.reserve(nElements);
        part.pageParents.reserve(nElements);
        part.bookmarks.reserve(nElements);
    }
    catch (const std::bad_alloc&)
    {
        // A file of little but '<' in its comments: the tables grow as they are filled instead.
    }
}

// A run's tables at their sizes, from a walk that only counts: a run's share of the document's
// elements would leave room it never fills between runs, which the system gives large pages for.
void ReserveRun(CSitePart& part, pugi::xml_node first, pugi::xml_node end, const std::vector<COpen>& around)
{
    std::vector<bool> open; // whether each element around is a page
    for (const COpen& o : around)
        open.push_back(o.nPage != kTop);
    size_t nPages = 0, nBookmarks = 0;
    WalkSubtrees(first, end, std::move(open), [&](pugi::xml_node element, const std::vector<bool>& inside) {
        const bool bPage = IsNamed(element.name(), "page");
        nPages += bPage;
        nBookmarks += !bPage && !inside.empty() && inside.back() && IsNamed(element.name(), "bookmark");
        return bPage;
    });
    part.pages.reserve(nPages);
    part.pageParents.reserve(nPages);
    part.bookmarks.reserve(nBookmarks);
}

// Where a node's name stands in the file, which holds the texts of a document parsed in place.
size_t OffsetIn(std::string_view file, const char* p)
{
    return size_t(reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(file.data()));
}

// The elements inside the node, in document order.
std::vector<pugi::xml_node> ElementsIn(pugi::xml_node node)
{
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            elements.push_back(child);
    return elements;
}

// Where each run of the elements begins: runs of about as many bytes, at most one per element.
std::vector<size_t> RunStarts(const std::vector<pugi::xml_node>& elements, std::string_view file)
{
    const size_t nRuns = std::min({elements.size(), kMaxRuns, size_t(std::max(1u, std::thread::hardware_concurrency()))});
    const size_t nFrom = OffsetIn(file, elements.front().name());
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < elements.size() && starts.size() < nRuns; ++i)
        if (OffsetIn(file, elements[i].name()) >= nFrom + (file.size() - nFrom) / nRuns * starts.size())
            starts.push_back(i);
    return starts;
}
} // namespace

bool TextsInFile(const pugi::xml_document& document, std::string_view file)
{
    const pugi::xml_node first = document.first_child();
    return first && *first.name() && OffsetIn(file, first.name()) < file.size();
}

std::vector<CSitePart> ReadSiteParts(pugi::xml_document& document, char* pFile, size_t nSize, size_t nMinSplit,
                                     const std::string& strPath)
{
    const std::string_view file(pFile, nSize);
    // A file of fewer bytes has fewer elements than the limit; one beyond it is counted by one part,
    // in order, which stops at the limit. One part reserves its tables from the tags in the bytes,
    // counted before the parser writes its ends of texts over some of the '<'.
    const bool bMaySplit = nSize >= nMinSplit && nSize < kSiteRecordLimit;
    const size_t nCounted = bMaySplit ? 0 : CountTagOpenings(file);
    const pugi::xml_parse_result result = document.load_buffer_inplace(pFile, nSize);
    if (!result)
        throw HostError(strPath + ": not a valid site structure: " + result.description() + " at byte " +
                        std::to_string(result.offset));
    std::vector<CSitePart> parts(1);
    if (!bMaySplit || !TextsInFile(document, file))
    {
        // Parsed from another encoding, the document left the file's bytes as they were.
        Reserve(parts[0], bMaySplit ? CountTagOpenings(file) : nCounted);
        CPartReader(parts[0], strPath).Subtrees(document.first_child(), pugi::xml_node(), {});
        return parts;
    }
    // The first part: the elements down to the first that holds more than one element.
    CPartReader first(parts[0], strPath);
    std::vector<COpen> open;
    std::vector<pugi::xml_node> elements = ElementsIn(document);
    for (; elements.size() == 1; elements = ElementsIn(elements.front()))
        open.push_back(first.Element(elements.front(), open));
    if (elements.empty())
        return parts;
    const std::vector<size_t> starts = RunStarts(elements, file);
    parts.resize(1 + starts.size());
    const auto readRun = [&](size_t nRun) {
        CSitePart& part = parts[1 + nRun];
        part.nElementBase = parts[0].nElements;
        part.nPageBase = uint32_t(parts[0].pages.size());
        const bool bLast = nRun + 1 == starts.size();
        try
        {
            const pugi::xml_node end = bLast ? pugi::xml_node() : elements[starts[nRun + 1]];
            ReserveRun(part, elements[starts[nRun]], end, open);
            CPartReader(part, strPath).Subtrees(elements[starts[nRun]], end, open);
        }
        catch (...)
        {
            part.pError = std::current_exception();
        }
    };
    RunAtOnce(starts.size(), readRun);
    // Each part stopped at its first fault: the first part's is the document's first.
    for (const CSitePart& part : parts)
        if (part.pError)
            std::rethrow_exception(part.pError);
    return parts;
}
