/*
 * Builds and searches a hash table of record numbers, split into groups that can be filled at the
 * same time. A hash's top bits choose the group and its low bits the first slot; probing wraps
 * within the group, so tasks filling different groups never write the same entry. Build hashes the
 * records, sizes the groups and then fills them. Find must be given the same records as Build,
 * since the table keeps no texts.
 */
#include "site/PageIndex.h"

#include "site/RunAtOnce.h"
#include "site/SiteStructure.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace
{
constexpr size_t kMinGrouped = 65536; // records below this are indexed as one group
constexpr unsigned kGroupBits = 3;

// Stretches [from, to) of [0, n), at most that many, at once.
template <class F>
void RunInStretches(size_t n, size_t nStretches, const F& run)
{
    // Rounded up: 10 records in 8 stretches make 2 each, so 5 stretches run. The outer max keeps
    // the division below from dividing by zero when there are no records.
    const size_t nEach = std::max<size_t>(1, (n + nStretches - 1) / std::max<size_t>(1, nStretches));
    RunAtOnce((n + nEach - 1) / nEach, [&](size_t i) { run(i * nEach, std::min(n, (i + 1) * nEach)); });
}
} // namespace

template <class TRecord>
uint32_t CPageIndex<TRecord>::Hash(std::string_view key, uint32_t nScope) const
{
    uint64_t h = 14695981039346656037ull; // FNV-1a
    // Folds as Same does; otherwise keys that differ only in case would start at different slots
    // and be missed.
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
    const size_t nMask = m_nGroupSize - 1;
    const size_t nBase = Group(nHash) * m_nGroupSize;
    // Ends only because a group always has an empty entry; Build keeps at least half of them free.
    for (size_t i = nHash & nMask;; i = (i + 1) & nMask)
    {
        const CEntry& e = m_entries[nBase + i];
        if (e.nRecord == kEmpty)
            return nBase + i;
        // The stored hash is compared first, so that most other keys are passed over without
        // reading their records.
        if (e.nHash == nHash)
        {
            const TRecord& record = records[e.nRecord];
            if (ScopeIn(record) == nScope && Same(m_pfnKeyOf(record), key))
                return nBase + i;
        }
    }
}

template <class TRecord>
void CPageIndex<TRecord>::AddGroup(const CSiteTable<TRecord>& records, const std::vector<uint32_t>& hashes,
                                   Takes pfnTakes, size_t nGroup)
{
    // Every group walks all the records in ascending order, which is what lets the first of equal
    // keys keep its entry.
    for (size_t n = 0; n < records.size(); ++n)
    {
        const uint32_t nHash = hashes[n];
        if (Group(nHash) != nGroup || (pfnTakes && !pfnTakes(records[n])))
            continue;
        const TRecord& record = records[n];
        CEntry& e = m_entries[Slot(records, m_pfnKeyOf(record), ScopeIn(record), nHash)];
        if (e.nRecord == kEmpty)
            e = CEntry{nHash, uint32_t(n)};
    }
}

template <class TRecord>
void CPageIndex<TRecord>::Build(const CSiteTable<TRecord>& records, Takes pfnTakes)
{
    // The largest 32-bit number marks an empty entry, so no record may have it.
    if (records.size() >= kSiteRecordLimit)
        throw std::length_error("more site records than the page index takes");
    const size_t nRecords = records.size();
    // Must be set before the counting below, since Group reads it. With 3 bits there are 8 groups,
    // and the hash 0xA0000000 falls in group 5.
    m_nGroupBits = nRecords >= kMinGrouped ? kGroupBits : 0;
    const size_t nGroups = size_t(1) << m_nGroupBits;
    std::vector<uint32_t> hashes(nRecords); // for the while only: the C library's memory
    std::vector<size_t> counts(nGroups);
    RunInStretches(nRecords, nGroups, [&](size_t nFrom, size_t nTo) {
        for (size_t n = nFrom; n < nTo; ++n)
            hashes[n] = Hash(m_pfnKeyOf(records[n]), ScopeIn(records[n]));
    });
    for (size_t n = 0; n < nRecords; ++n)
        ++counts[Group(hashes[n])];
    m_nGroupSize = 16;
    // Sized for the fullest group, as all share one size: 8 records fit 16 entries, 10 need 32.
    // Records the filter refuses are counted too, which only leaves more room.
    while (m_nGroupSize < *std::max_element(counts.begin(), counts.end()) * 2)
        m_nGroupSize *= 2;
    m_entries = CSiteTable<CEntry>(nGroups * m_nGroupSize);
    RunAtOnce(nGroups, [&](size_t nGroup) { AddGroup(records, hashes, pfnTakes, nGroup); });
}

template <class TRecord>
size_t CPageIndex<TRecord>::Find(const CSiteTable<TRecord>& records, std::string_view key, uint32_t nScope) const
{
    // Before Build the group size is zero and Slot would have no entries to probe.
    if (m_entries.empty())
        return kNone;
    // Without a scope function the records were hashed with scope 0, so a lookup must use 0 as
    // well.
    if (!m_pfnScopeOf)
        nScope = 0;
    const uint32_t nRecord = m_entries[Slot(records, key, nScope, Hash(key, nScope))].nRecord;
    return nRecord == kEmpty ? kNone : nRecord;
}

// The method bodies are in this source file, so each record type used elsewhere needs its
// instantiation here.
template class CPageIndex<CSiteNode>;
template class CPageIndex<CSiteBookmark>;
