#pragma once
// The project's site structure as the publishing host reads it: folders and pages, and the current
// page among them. Read once into two flat tables in document order, the pages and the bookmarks
// that stand directly in a page, and indexed by url, by name and by bookmark within its page, so
// that nothing walks it recursively and a lookup is one probe. Elements that are neither (folders)
// only shape the pages' neighbours and take no memory once read. Names and urls are views into one
// text that holds them all; the file and its document go once read.

#include "Commands.h"
#include "site/PageIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CSitePart;

// A page of the site.
struct CSiteNode
{
    std::string_view strName;
    std::string_view strUrl;
};

// A "bookmark" element directly inside a page: sixteen bytes, as a large site has several a page.
struct CSiteBookmark
{
    const char* pName;
    uint32_t nNameSize;
    uint32_t nPage; // the page's number in document order
    std::string_view Name() const { return {pName, nNameSize}; }
};

class CSiteStructure
{
public:
    CSiteStructure();
    CSiteStructure(CSiteStructure&&) noexcept;
    ~CSiteStructure();

    // Reads the structure from an XML file; HostError when it cannot be read or is not valid. A
    // file of nMinSplit bytes or more is walked in stretches at once, each a run of the subtrees
    // below the first element with more than one element in it.
    void Load(const std::string& strPath, size_t nMinSplit = size_t(1) << 20);

    // The first page in document order whose url is the link, or whose name is the link in any
    // case of ASCII letters; nullptr when none is.
    const CSiteNode* FindPage(std::string_view strLink) const;
    const CSiteNode* Current() const { return Page(m_nCurrent); }

    // Neighbours of the current page: the nearest enclosing page, its first child page, and the
    // pages before and after it among its siblings.
    const CSiteNode* Parent() const { return Page(m_nParent); }
    const CSiteNode* FirstChild() const { return Page(m_nFirstChild); }
    const CSiteNode* Previous() const { return Page(m_nPrevious); }
    const CSiteNode* Next() const { return Page(m_nNext); }

    // Whether a "bookmark" element of that name stands directly inside the page.
    bool HasBookmark(const CSiteNode& page, std::string_view strName) const;

private:
    static constexpr size_t kNone = size_t(-1);
    static constexpr uint32_t kTop = UINT32_MAX; // the parent of a top-level element

    const CSiteNode* Page(size_t n) const { return n == kNone ? nullptr : &m_pages[n]; }
    void Keep(std::vector<CSitePart>& parts);
    void Index();
    void FindNeighbours();

    CSiteTable<char> m_texts;                        // the names and urls the records view
    CSiteTable<CSiteNode> m_pages;                   // in document order
    CSiteTable<CSiteBookmark> m_bookmarkNames;       // in document order
    CSiteTable<uint32_t> m_pageParents;              // each page's enclosing element, while neighbours are found
    CPageIndex<CSiteNode> m_byUrl{[](const CSiteNode& n) { return n.strUrl; }, false};
    CPageIndex<CSiteNode> m_byName{[](const CSiteNode& n) { return n.strName; }, true}; // in any case of ASCII letters
    CPageIndex<CSiteBookmark> m_bookmarks{[](const CSiteBookmark& b) { return b.Name(); }, false,
                                          [](const CSiteBookmark& b) { return b.nPage; }};
    size_t m_nCurrent = kNone; // pages by number
    size_t m_nParent = kNone;
    size_t m_nFirstChild = kNone;
    size_t m_nPrevious = kNone;
    size_t m_nNext = kNone;
    uint32_t m_nCurrentElement = kTop; // elements by number in document order
    uint32_t m_nSiblingsOf = kTop;
};

// The site structure of --site-structure, or an empty one.
CSiteStructure LoadSite(const HostContext& ctx);
