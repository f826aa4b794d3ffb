#pragma once
// Names to the place where each was first added, in one open-addressing table. The page texts look
// up every icon name of a menu a few times per call, and a node-based map spends most of that time
// allocating and freeing one node per name. The names are views into texts that must outlive it.

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

class CNameIndex
{
public:
    static constexpr size_t npos = size_t(-1);

    // Room for nExpected names without growing.
    explicit CNameIndex(size_t nExpected = 0);

    // The place of name: nPlace when the name is new (second is true), else the place it was added at.
    std::pair<size_t, bool> Insert(std::wstring_view name, size_t nPlace);
    // The place of name, or npos.
    size_t Find(std::wstring_view name) const;
    size_t Size() const { return m_nCount; }

private:
    struct Slot
    {
        std::wstring_view name;
        size_t nPlace = npos; // npos: the slot is free
    };

    size_t SlotOf(std::wstring_view name) const;
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_nCount = 0;
};
