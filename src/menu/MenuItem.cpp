/*
 * Copies menu trees deeply and writes or reads them through an archive, in one form with a colour
 * and one without. Assignment and serialization both handle an item's own fields first and then
 * pass on to its sub-item array, so one call covers the whole subtree. The order of the fields is
 * the stored format: loading has to read exactly what storing wrote.
 */
#include "MenuItem.h"

IMPLEMENT_SERIAL(CMenuItem, CObject, 1)
IMPLEMENT_SERIAL(CMenuBarItem, CObject, 1)

namespace
{
// Assigns sub-items in place: the array takes the source's size, then each element is assigned.
template <class ARRAY>
void AssignSubItems(ARRAY& dst, const ARRAY& src)
{
    // Sub-items already in dst are overwritten and surplus ones dropped: assigning 2 over 5 leaves
    // 2.
    dst.SetSize(src.GetSize());
    for (int i = 0; i < src.GetSize(); ++i)
        dst[i] = src[i];
}

template <class ITEM>
void SerializeStrings(ITEM& item, CArchive& ar)
{
    if (ar.IsStoring())
        ar << item.m_strText << item.m_strURL << item.m_strTarget << item.m_strIcon << item.m_strTextCopy;
    else
        ar >> item.m_strText >> item.m_strURL >> item.m_strTarget >> item.m_strIcon >> item.m_strTextCopy;
}
} // namespace

CMenuItem::CMenuItem() : m_crColor(COLORREF(-1)) {}

CMenuItem::CMenuItem(const CMenuItem& src) : CObject(), m_crColor(COLORREF(-1))
{
    *this = src;
}

CMenuItem& CMenuItem::operator=(const CMenuItem& src)
{
    if (this != &src)
    {
        m_strText = src.m_strText;
        m_strURL = src.m_strURL;
        m_strTarget = src.m_strTarget;
        m_strIcon = src.m_strIcon;
        m_strTextCopy = src.m_strTextCopy;
        m_crColor = src.m_crColor;
        AssignSubItems(m_SubItems, src.m_SubItems);
    }
    return *this;
}

CMenuItem::~CMenuItem() = default;

void CMenuItem::Serialize(CArchive& ar)
{
    // Held until the function returns, the guard still counts this item while its sub-items are
    // serialized, which is how it measures nesting.
    CArchiveDepth depth(ar, kMaxMenuDepth);
    SerializeStrings(*this, ar);
    if (ar.IsStoring())
        ar << DWORD(m_crColor);
    else
    {
        DWORD crColor;
        ar >> crColor;
        m_crColor = crColor;
    }
    m_SubItems.Serialize(ar);
}

CMenuBarItem::CMenuBarItem() = default;

CMenuBarItem::CMenuBarItem(const CMenuBarItem& src) : CObject()
{
    *this = src;
}

CMenuBarItem& CMenuBarItem::operator=(const CMenuBarItem& src)
{
    if (this != &src)
    {
        m_strText = src.m_strText;
        m_strURL = src.m_strURL;
        m_strTarget = src.m_strTarget;
        m_strIcon = src.m_strIcon;
        m_strTextCopy = src.m_strTextCopy;
        AssignSubItems(m_SubItems, src.m_SubItems);
    }
    return *this;
}

CMenuBarItem::~CMenuBarItem() = default;

void CMenuBarItem::Serialize(CArchive& ar)
{
    CArchiveDepth depth(ar, kMaxMenuDepth);
    // No colour follows the strings, whereas CMenuItem puts a DWORD between them and the
    // sub-items, so neither class can read the other's records.
    SerializeStrings(*this, ar);
    m_SubItems.Serialize(ar);
}
