#include "NameIndex.h"

#include <functional>

namespace
{
// A power of two with at least twice the room asked for, so that probe runs stay short.
size_t TableSize(size_t nNames)
{
    size_t nSize = 8;
    while (nSize < 2 * nNames)
        nSize *= 2;
    return nSize;
}
} // namespace

CNameIndex::CNameIndex(size_t nExpected) : m_slots(TableSize(nExpected)) {}

// The slot holding name, or the free slot where it belongs.
size_t CNameIndex::SlotOf(std::wstring_view name) const
{
    const size_t nMask = m_slots.size() - 1;
    size_t n = std::hash<std::wstring_view>()(name) & nMask;
    while (m_slots[n].nPlace != npos && m_slots[n].name != name)
        n = (n + 1) & nMask;
    return n;
}

std::pair<size_t, bool> CNameIndex::Insert(std::wstring_view name, size_t nPlace)
{
    if (2 * (m_nCount + 1) > m_slots.size())
        Grow();
    Slot& slot = m_slots[SlotOf(name)];
    if (slot.nPlace != npos)
        return {slot.nPlace, false};
    slot = {name, nPlace};
    ++m_nCount;
    return {nPlace, true};
}

size_t CNameIndex::Find(std::wstring_view name) const
{
    return m_slots[SlotOf(name)].nPlace;
}

void CNameIndex::Grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.nPlace != npos)
            m_slots[SlotOf(slot.name)] = slot;
}
