#include "host/QuorvexExtension.h"

// Counting and finding items in pre-order: an item is numbered before its sub-items.

int CQuorvexExtension::GetURLCountMenu(CMenuItem* pItem)
{
    int nCount = pItem->m_SubItems.GetSize();
    for (CMenuItem& sub : pItem->m_SubItems)
        nCount += GetURLCountMenu(&sub);
    return nCount;
}

CMenuItem* CQuorvexExtension::GetMenuItem(int nIndex, int& nCounter, CMenuItem* pParent)
{
    CMenuItemArray& items = pParent ? pParent->m_SubItems : m_Items;
    for (CMenuItem& item : items)
    {
        if (++nCounter == nIndex)
            return &item;
        if (CMenuItem* pFound = GetMenuItem(nIndex, nCounter, &item))
            return pFound;
    }
    return nullptr;
}
