#pragma once
// A walk over a menu tree in pre-order (an item before its sub-items) with a stack of its own, so
// that no depth a file or the clipboard brings can exhaust the call stack.

#include "MenuItem.h"

#include <vector>

// Calls visit(item) for every item of the array and of all sub-items, in pre-order, until it returns
// true; returns that item, or nullptr when the walk ran to the end.
template <class VISIT>
CMenuItem* WalkMenu(CMenuItemArray& items, VISIT&& visit)
{
    struct CLevel
    {
        CMenuItem* pNext;
        CMenuItem* pEnd;
    };
    std::vector<CLevel> stack;
    stack.push_back({items.GetData(), items.GetData() + items.GetSize()});
    while (!stack.empty())
    {
        CLevel& level = stack.back();
        if (level.pNext == level.pEnd)
        {
            stack.pop_back();
            continue;
        }
        CMenuItem& item = *level.pNext++;
        if (visit(item))
            return &item;
        if (!item.m_SubItems.IsEmpty())
            stack.push_back({item.m_SubItems.GetData(), item.m_SubItems.GetData() + item.m_SubItems.GetSize()});
    }
    return nullptr;
}
