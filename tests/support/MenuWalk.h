#pragma once
// The walk that the link table's index replaced, for tests and benchmarks that compare against it:
// pre-order from the first item, counting with nCounter until it reaches nIndex.

#include "menu/MenuItem.h"

inline CMenuItem* WalkToIndex(CMenuItemArray& items, int nIndex, int& nCounter)
{
    for (CMenuItem& item : items)
    {
        if (++nCounter == nIndex)
            return &item;
        if (CMenuItem* pFound = WalkToIndex(item.m_SubItems, nIndex, nCounter))
            return pFound;
    }
    return nullptr;
}
