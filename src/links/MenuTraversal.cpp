#include "menu/MenuWalk.h"
#include "host/QuorvexExtension.h"

// Counting and finding items in pre-order, as the host link table numbers them: an item is numbered
// before its sub-items.

int CQuorvexExtension::GetURLCountMenu(CMenuItem* pItem)
{
    int nCount = 0;
    WalkMenu(pItem->m_SubItems, [&](CMenuItem&) {
        ++nCount;
        return false;
    });
    return nCount;
}

CMenuItem* CQuorvexExtension::GetMenuItem(int nIndex, int& nCounter, CMenuItem* pParent)
{
    return WalkMenu(pParent ? pParent->m_SubItems : m_Items, [&](CMenuItem&) { return ++nCounter == nIndex; });
}
