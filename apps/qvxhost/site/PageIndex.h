#pragma once
// Nodes of a site by one of their texts, in one flat table of open addressing: a site of 100,000
// pages is indexed without an allocation per page and looked up in one probe, mostly. The table
// holds node numbers and hashes only; the texts stay in the nodes, which the caller hands in. A
// scoped index keys each node by its text within its parent, as bookmarks are named in a page.

#include "site/SiteMemory.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct CSiteNode;
using CSiteNodes = std::vector<CSiteNode, CSiteAllocator<CSiteNode>>;

class CPageIndex
{
public:
    using KeyOf = std::string_view (*)(const CSiteNode&);

    // bNoCase: keys match in any case of ASCII letters. bScoped: a key is a text within a parent.
    CPageIndex(KeyOf pfnKeyOf, bool bNoCase, bool bScoped = false)
        : m_pfnKeyOf(pfnKeyOf), m_bNoCase(bNoCase), m_bScoped(bScoped)
    {
    }

    // Room for that many keys without growing.
    void Reserve(size_t nKeys);
    // Adds a node unless a node of the same key is in already: the first one added keeps a key.
    void Add(const CSiteNodes& nodes, size_t nNode);
    // The node of that key (within the parent nScope, when scoped), or CSiteNode::kNone.
    size_t Find(const CSiteNodes& nodes, std::string_view key, size_t nScope = 0) const;

    // ASCII letters in lower case; other bytes, UTF-8 included, as they are.
    static char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

private:
    // Eight bytes, so that the table of a large site stays small: node numbers below kNodeLimit.
    struct CEntry
    {
        uint32_t nHash = 0;
        uint32_t nNode = kEmpty;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;

    uint32_t Hash(std::string_view key, size_t nScope) const;
    bool Same(std::string_view a, std::string_view b) const;
    size_t ScopeOf(const CSiteNodes& nodes, size_t nNode) const;
    // The entry holding the key, or the empty entry where it would go.
    size_t Slot(const CSiteNodes& nodes, std::string_view key, size_t nScope, uint32_t nHash) const;
    void Rehash(size_t nSize);

public:
    static constexpr size_t kNodeLimit = kEmpty;

private:

    KeyOf m_pfnKeyOf;
    bool m_bNoCase;
    bool m_bScoped;
    std::vector<CEntry, CSiteAllocator<CEntry>> m_entries; // a power of two in size, at most half full
    size_t m_nCount = 0;
};
