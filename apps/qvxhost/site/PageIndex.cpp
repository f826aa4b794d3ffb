#include "site/PageIndex.h"

#include "site/SiteStructure.h"

#include <algorithm>
#include <stdexcept>

template <class TRecord>
uint32_t CPageIndex<TRecord>::Hash(std::string_view key, uint32_t nScope) const
{
    uint64_t h = 14695981039346656037ull; // FNV-1a
    for (char c : key)
        h = (h ^ static_cast<unsigned char>(m_bNoCase ? Fold(c) : c)) * 1099511628211ull;
    // Names repeat from page to page ("top"): the page's number spreads them over the table.
    h = (h ^ uint64_t(nScope)) * 0x9E3779B97F4A7C15ull;
    return uint32_t(h ^ (h >> 32)); // the low bits pick the slot: mix the high ones in
}

template <class TRecord>
bool CPageIndex<TRecord>::Same(std::string_view a, std::string_view b) const
{
    if (!m_bNoCase)
        return a == b;
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

template <class TRecord>
size_t CPageIndex<TRecord>::Slot(const CSiteTable<TRecord>& records, std::string_view key, uint32_t nScope,
                                 uint32_t nHash) const
{
    const size_t nMask = m_entries.size() - 1;
    for (size_t i = nHash & nMask;; i = (i + 1) & nMask)
    {
        const CEntry& e = m_entries[i];
        if (e.nRecord == kEmpty)
            return i;
        if (e.nHash == nHash)
        {
            const TRecord& record = records[e.nRecord];
            if (ScopeIn(record) == nScope && Same(m_pfnKeyOf(record), key))
                return i;
        }
    }
}

template <class TRecord>
void CPageIndex<TRecord>::Rehash(size_t nSize)
{
    CSiteTable<CEntry> old(nSize);
    old.swap(m_entries);
    const size_t nMask = m_entries.size() - 1;
    for (const CEntry& e : old)
        if (e.nRecord != kEmpty)
        {
            size_t i = e.nHash & nMask;
            while (m_entries[i].nRecord != kEmpty)
                i = (i + 1) & nMask;
            m_entries[i] = e;
        }
}

template <class TRecord>
void CPageIndex<TRecord>::Reserve(size_t nKeys)
{
    size_t nSize = 16;
    while (nSize < nKeys * 2)
        nSize *= 2;
    if (nSize > m_entries.size())
        Rehash(nSize);
}

template <class TRecord>
void CPageIndex<TRecord>::Add(const CSiteTable<TRecord>& records, size_t nRecord)
{
    if (nRecord >= kSiteRecordLimit)
        throw std::length_error("more site records than the page index takes");
    if ((m_nCount + 1) * 2 > m_entries.size())
        Rehash(std::max<size_t>(16, m_entries.size() * 2));
    const TRecord& record = records[nRecord];
    const std::string_view key = m_pfnKeyOf(record);
    const uint32_t nScope = ScopeIn(record);
    const uint32_t nHash = Hash(key, nScope);
    CEntry& e = m_entries[Slot(records, key, nScope, nHash)];
    if (e.nRecord != kEmpty)
        return;
    e = CEntry{nHash, uint32_t(nRecord)};
    ++m_nCount;
}

template <class TRecord>
size_t CPageIndex<TRecord>::Find(const CSiteTable<TRecord>& records, std::string_view key, uint32_t nScope) const
{
    if (m_entries.empty())
        return kNone;
    if (!m_pfnScopeOf)
        nScope = 0;
    const uint32_t nRecord = m_entries[Slot(records, key, nScope, Hash(key, nScope))].nRecord;
    return nRecord == kEmpty ? kNone : nRecord;
}

template class CPageIndex<CSiteNode>;
template class CPageIndex<CSiteBookmark>;
