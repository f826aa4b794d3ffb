#pragma once
// The project's site structure as the publishing host reads it: folders and pages, and the current
// page among them. Read once, held flat in document order with each node's parent by index, and
// indexed by url and by name, so that nothing walks it recursively and a page lookup is one probe.
// Names and urls are views into the file's memory, where the document was parsed.

#include "Commands.h"
#include "site/PageIndex.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_document;
}
class CSiteFile;

struct CSiteNode
{
    static constexpr size_t kNone = size_t(-1);

    std::string_view strName;
    std::string_view strUrl;
    bool bPage = false; // a "page" element; folders and other elements only group
    bool bCurrent = false;
    bool bBookmark = false; // a "bookmark" element inside another
    size_t nParent = kNone; // index of the enclosing element; kNone at the top
};

class CSiteStructure
{
public:
    CSiteStructure();
    CSiteStructure(CSiteStructure&&) noexcept;
    ~CSiteStructure();

    // Reads the structure from an XML file; HostError when it cannot be read or is not valid.
    void Load(const std::string& strPath);

    size_t Size() const { return m_nodes.size(); }

    // The first page in document order whose url is the link, or whose name is the link in any
    // case of ASCII letters; nullptr when none is.
    const CSiteNode* FindPage(std::string_view strLink) const;
    const CSiteNode* Current() const { return Node(m_nCurrent); }

    // Neighbours of the current page: the nearest enclosing page, its first child page, and the
    // pages before and after it among its siblings.
    const CSiteNode* Parent() const { return Node(m_nParent); }
    const CSiteNode* FirstChild() const { return Node(m_nFirstChild); }
    const CSiteNode* Previous() const { return Node(m_nPrevious); }
    const CSiteNode* Next() const { return Node(m_nNext); }

    // Whether a "bookmark" element of that name stands directly inside the page.
    bool HasBookmark(const CSiteNode& page, std::string_view strName) const;

private:
    const CSiteNode* Node(size_t n) const { return n == CSiteNode::kNone ? nullptr : &m_nodes[n]; }
    void Read(const std::string& strPath);
    bool ViewsIntoFile() const;
    void Index();
    void FindNeighbours();

    std::unique_ptr<CSiteFile> m_pFile;              // the texts the nodes view, or most of them
    std::unique_ptr<pugi::xml_document> m_pDocument; // goes before the file it was parsed in; kept only
                                                     // when the texts live in it
    CSiteNodes m_nodes;                              // in document order
    CPageIndex m_byUrl{[](const CSiteNode& n) { return n.strUrl; }, false};
    CPageIndex m_byName{[](const CSiteNode& n) { return n.strName; }, true}; // in any case of ASCII letters
    CPageIndex m_bookmarks{[](const CSiteNode& n) { return n.strName; }, false, true}; // by name within the page
    size_t m_nCurrent = CSiteNode::kNone;
    size_t m_nParent = CSiteNode::kNone;
    size_t m_nFirstChild = CSiteNode::kNone;
    size_t m_nPrevious = CSiteNode::kNone;
    size_t m_nNext = CSiteNode::kNone;
};

// The site structure of --site-structure, or an empty one.
CSiteStructure LoadSite(const HostContext& ctx);
