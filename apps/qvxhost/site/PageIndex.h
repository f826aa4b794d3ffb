#pragma once
// Records of a site by one of their texts, in one flat table of open addressing: a site of 100,000
// pages is indexed without an allocation per page and looked up in one probe, mostly. The table
// holds record numbers and hashes only; the texts stay in the records, which the caller hands in.
// A scoped index keys each record by its text within a scope, as bookmarks are named in a page.

#include "site/SiteMemory.h"

#include <cstdint>
#include <string_view>
#include <vector>

template <class T>
using CSiteTable = std::vector<T, CSiteAllocator<T>>;

// Numbers of records below this fit the table's entries.
inline constexpr size_t kSiteRecordLimit = UINT32_MAX;

template <class TRecord>
class CPageIndex
{
public:
    using KeyOf = std::string_view (*)(const TRecord&);
    using ScopeOf = uint32_t (*)(const TRecord&);
    static constexpr size_t kNone = size_t(-1);

    // bNoCase: keys match in any case of ASCII letters. pfnScopeOf: a key is a text within a scope.
    CPageIndex(KeyOf pfnKeyOf, bool bNoCase, ScopeOf pfnScopeOf = nullptr)
        : m_pfnKeyOf(pfnKeyOf), m_pfnScopeOf(pfnScopeOf), m_bNoCase(bNoCase)
    {
    }

    using Takes = bool (*)(const TRecord&);

    // Indexes the records, those the filter takes when there is one. Of records of the same key, the
    // first keeps it. A large index is made in groups at once, by the hashes' top bits.
    void Build(const CSiteTable<TRecord>& records, Takes pfnTakes = nullptr);
    // The record of that key (within the scope, when scoped), or kNone.
    size_t Find(const CSiteTable<TRecord>& records, std::string_view key, uint32_t nScope = 0) const;

    // ASCII letters in lower case; other bytes, UTF-8 included, as they are.
    static char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

private:
    // Eight bytes, so that the table of a large site stays small: record numbers below the limit.
    struct CEntry
    {
        uint32_t nHash = 0;
        uint32_t nRecord = kEmpty;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;

    uint32_t Hash(std::string_view key, uint32_t nScope) const;
    bool Same(std::string_view a, std::string_view b) const;
    uint32_t ScopeIn(const TRecord& record) const { return m_pfnScopeOf ? m_pfnScopeOf(record) : 0; }
    // The entry holding the key, or the empty entry where it would go: in the hash's group.
    size_t Slot(const CSiteTable<TRecord>& records, std::string_view key, uint32_t nScope, uint32_t nHash) const;
    size_t Group(uint32_t nHash) const { return m_nGroupBits ? nHash >> (32 - m_nGroupBits) : 0; }
    // Adds the records of one group, in order.
    void AddGroup(const CSiteTable<TRecord>& records, const std::vector<uint32_t>& hashes, Takes pfnTakes, size_t nGroup);

    KeyOf m_pfnKeyOf;
    ScopeOf m_pfnScopeOf;
    bool m_bNoCase;
    CSiteTable<CEntry> m_entries; // the groups one after the other
    unsigned m_nGroupBits = 0;    // groups: two to this power
    size_t m_nGroupSize = 0;      // entries of a group: a power of two, at most half of them full
};
