#include "site/PageIndex.h"

#include "site/SiteStructure.h"

#include <algorithm>
#include <stdexcept>

uint32_t CPageIndex::Hash(std::string_view key, size_t nScope) const
{
    uint64_t h = 14695981039346656037ull; // FNV-1a
    for (char c : key)
        h = (h ^ static_cast<unsigned char>(m_bNoCase ? Fold(c) : c)) * 1099511628211ull;
    // Names repeat from page to page ("top"): the page's number spreads them over the table.
    h = (h ^ uint64_t(nScope)) * 0x9E3779B97F4A7C15ull;
    return uint32_t(h ^ (h >> 32)); // the low bits pick the slot: mix the high ones in
}

size_t CPageIndex::ScopeOf(const CSiteNodes& nodes, size_t nNode) const
{
    return m_bScoped ? nodes[nNode].nParent : 0;
}

bool CPageIndex::Same(std::string_view a, std::string_view b) const
{
    if (!m_bNoCase)
        return a == b;
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

size_t CPageIndex::Slot(const CSiteNodes& nodes, std::string_view key, size_t nScope, uint32_t nHash) const
{
    const size_t nMask = m_entries.size() - 1;
    for (size_t i = nHash & nMask;; i = (i + 1) & nMask)
    {
        const CEntry& e = m_entries[i];
        if (e.nNode == kEmpty || (e.nHash == nHash && ScopeOf(nodes, e.nNode) == nScope &&
                                  Same(m_pfnKeyOf(nodes[e.nNode]), key)))
            return i;
    }
}

void CPageIndex::Rehash(size_t nSize)
{
    std::vector<CEntry, CSiteAllocator<CEntry>> old(nSize);
    old.swap(m_entries);
    const size_t nMask = m_entries.size() - 1;
    for (const CEntry& e : old)
        if (e.nNode != kEmpty)
        {
            size_t i = e.nHash & nMask;
            while (m_entries[i].nNode != kEmpty)
                i = (i + 1) & nMask;
            m_entries[i] = e;
        }
}

void CPageIndex::Reserve(size_t nKeys)
{
    size_t nSize = 16;
    while (nSize < nKeys * 2)
        nSize *= 2;
    if (nSize > m_entries.size())
        Rehash(nSize);
}

void CPageIndex::Add(const CSiteNodes& nodes, size_t nNode)
{
    if (nNode >= kNodeLimit)
        throw std::length_error("more site nodes than the page index takes");
    if ((m_nCount + 1) * 2 > m_entries.size())
        Rehash(std::max<size_t>(16, m_entries.size() * 2));
    const std::string_view key = m_pfnKeyOf(nodes[nNode]);
    const size_t nScope = ScopeOf(nodes, nNode);
    const uint32_t nHash = Hash(key, nScope);
    CEntry& e = m_entries[Slot(nodes, key, nScope, nHash)];
    if (e.nNode != kEmpty)
        return;
    e = CEntry{nHash, uint32_t(nNode)};
    ++m_nCount;
}

size_t CPageIndex::Find(const CSiteNodes& nodes, std::string_view key, size_t nScope) const
{
    if (m_entries.empty())
        return CSiteNode::kNone;
    if (!m_bScoped)
        nScope = 0;
    const uint32_t nNode = m_entries[Slot(nodes, key, nScope, Hash(key, nScope))].nNode;
    return nNode == kEmpty ? CSiteNode::kNone : nNode;
}
