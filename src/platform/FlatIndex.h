#pragma once
// Items found by a text key through one flat table of their numbers: a million keys cost eight
// bytes of table each (at most half full) and no node or copy of the key. The keys stay with the
// items; lookups compare them through the caller's function. A slot holds the key's hash in its high
// half and the item's number plus one in its low half; zero is free. The table is a power of two,
// and grows by the hashes it keeps, so growing never reads a key again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

class CFlatIndex
{
public:
    static constexpr size_t kNone = size_t(-1);

    template <class TChar>
    static uint32_t Hash(std::basic_string_view<TChar> key)
    {
        const size_t h = std::hash<std::basic_string_view<TChar>>()(key);
        return uint32_t(h ^ (h >> 32));
    }

    // The number of the item whose key isKey(number) accepts, among those of that hash; kNone when
    // there is none.
    template <class TIsKey>
    size_t Find(uint32_t nHash, TIsKey isKey) const
    {
        if (m_slots.empty())
            return kNone;
        const size_t nMask = m_slots.size() - 1;
        for (size_t n = nHash & nMask;; n = (n + 1) & nMask)
        {
            const uint64_t slot = m_slots[n];
            if (slot == 0)
                return kNone;
            if (uint32_t(slot >> 32) == nHash && isKey(size_t(uint32_t(slot)) - 1))
                return size_t(uint32_t(slot)) - 1;
        }
    }

    // Indexes an item whose key is not in yet. Grows first, so a failure leaves the index as it was.
    void Add(uint32_t nHash, size_t nItem)
    {
        if (nItem >= UINT32_MAX - 1)
            throw std::length_error("too many items for a flat index");
        if ((m_nCount + 1) * 2 > m_slots.size())
            Grow();
        Place(m_slots, uint64_t(nHash) << 32 | uint64_t(nItem + 1));
        ++m_nCount;
    }

    void Clear()
    {
        m_slots.clear();
        m_nCount = 0;
    }

private:
    static void Place(std::vector<uint64_t>& table, uint64_t slot)
    {
        const size_t nMask = table.size() - 1;
        size_t n = size_t(slot >> 32) & nMask;
        while (table[n] != 0)
            n = (n + 1) & nMask;
        table[n] = slot;
    }

    void Grow()
    {
        std::vector<uint64_t> table(m_slots.empty() ? 16 : m_slots.size() * 2);
        for (const uint64_t slot : m_slots)
            if (slot != 0)
                Place(table, slot);
        m_slots.swap(table);
    }

    std::vector<uint64_t> m_slots;
    size_t m_nCount = 0;
};
