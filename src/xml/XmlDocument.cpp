#include "XmlDocument.h"
#include "XmlTagScan.h"

// The element tree itself: ownership, teardown, the child cursor and elements made by code.

namespace
{
void DestroyElement(CXmlElement* p, CXmlElementPool* pPool)
{
    if (!pPool)
    {
        delete p; // made elsewhere with new
        return;
    }
    // When the whole pool goes, an element that holds nothing of its own needs no destructor: its
    // storage goes back with the pool's chunks.
    if (!pPool->IsDiscarding() || p->OwnsStorage())
        p->CXmlElement::~CXmlElement(); // a pool holds elements of this class only
    pPool->Free(p);
}
} // namespace

CXmlElement::~CXmlElement()
{
    DeleteChildren();
}

void CXmlElement::DeleteChildren()
{
    // The sibling links make the work list: an element's children take its place at the front of
    // the list before it goes, so destruction never recurses and needs no memory of its own.
    CXmlElement* pPending = m_Children.m_pFirst;
    m_Children.m_pFirst = m_Children.m_pLast = nullptr;
    m_Children.m_nSize = 0;
    m_posNextChild = nullptr;
    while (pPending)
    {
        CXmlElement* p = pPending;
        pPending = p->m_pNextSibling;
        if (p->m_Children.m_pLast)
        {
            p->m_Children.m_pLast->m_pNextSibling = pPending;
            pPending = p->m_Children.m_pFirst;
            p->m_Children.m_pFirst = p->m_Children.m_pLast = nullptr;
            p->m_Children.m_nSize = 0;
        }
        DestroyElement(p, p->m_pPool);
    }
}

bool CXmlElement::OwnsStorage() const
{
    // A string in its inline room has the capacity of an empty one.
    static const size_t kInlineCapacity = std::wstring().capacity();
    return m_strName.IsOwned() || m_strAttributes.IsOwned() || m_Attributes.OwnsStorage() ||
           m_strValue.Str().capacity() > kInlineCapacity || !m_Children.empty();
}

CString CXmlElement::GetAttribute(LPCTSTR pszName) const
{
    std::wstring_view value;
    return m_Attributes.Find(pszName ? pszName : L"", value) ? CString(value) : CString();
}

CString CXmlElement::GetValue() const
{
    return CXmlDocument::UnescapeText(m_strValue);
}

CXmlDocument::CXmlDocument() : m_pool(sizeof(CXmlElement)), m_pCurrent(&m_Root)
{
    m_Root.m_Attributes.UseArena(&m_arena);
}

CXmlDocument::~CXmlDocument()
{
    m_pool.DiscardFrees();
    m_Root.DeleteChildren(); // while the pool is still there
}

CXmlElement* CXmlDocument::NewElement()
{
    auto* p = new (m_pool.Allocate()) CXmlElement;
    p->m_pPool = &m_pool;
    p->m_Attributes.UseArena(&m_arena);
    return p;
}

void CXmlDocument::Clear()
{
    ClearTree(false);
}

void CXmlDocument::ClearTree(bool bKeepStorage)
{
    // Every element of the pool goes now, so the pool takes back its chunks at once at the end.
    m_pool.DiscardFrees();
    m_Root.DeleteChildren();
    m_Root.m_strName.Empty();
    m_Root.m_strValue.Empty();
    m_Root.m_strAttributes.Empty();
    // The root's attributes go too: a new text must not inherit those of the previous root.
    m_Root.m_Attributes.RemoveAll();
    m_Root.m_pParent = nullptr;
    m_Root.m_posNextChild = nullptr;
    m_pCurrent = &m_Root;
    if (bKeepStorage)
    {
        // A reading that follows builds its tree in the memory of the last one, which is already
        // mapped: a site structure handed over again costs no page faults for its storage.
        m_pool.RecycleIfUnused();
        m_arena.Recycle();
        return;
    }
    m_pool.ReleaseIfUnused();
    m_arena.Release();
}

void CXmlDocument::ReleaseSpareStorage()
{
    m_pool.ReleaseSpare();
    m_arena.ReleaseSpare();
}

CXmlElement* CXmlDocument::AddElement(CXmlElement* pParent, LPCTSTR pszName, LPCTSTR pszValue,
                                      LPCTSTR pszAttributes)
{
    CXmlElement* pElement = NewElement();
    if (pszValue)
        pElement->m_strValue = EscapeText(pszValue, FALSE);
    SetTag(pElement, xmlscan::Trim(pszName ? pszName : L""), pszAttributes ? pszAttributes : L"");
    (pParent ? pParent : &m_Root)->m_Children.push_back(pElement);
    return pElement;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement* pElement)
{
    if (!pElement)
        return nullptr;
    pElement->m_posNextChild = pElement->m_Children.front();
    return GetNextChild(pElement);
}

CXmlElement* CXmlDocument::GetNextChild(CXmlElement* pElement)
{
    if (!pElement || !pElement->m_posNextChild)
        return nullptr;
    CXmlElement* pChild = pElement->m_posNextChild;
    pElement->m_posNextChild = pChild->m_pNextSibling;
    return pChild;
}
