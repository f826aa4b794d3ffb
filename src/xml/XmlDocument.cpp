#include "XmlDocument.h"

// The element tree itself: ownership, teardown, the child cursor and elements made by code.

CXmlElement::~CXmlElement()
{
    DeleteChildren();
}

void CXmlElement::DeleteChildren()
{
    // Detach whole subtrees onto a work list so that destruction never recurses per level.
    std::list<CXmlElement*> pending;
    pending.splice(pending.end(), m_Children);
    while (!pending.empty())
    {
        CXmlElement* p = pending.front();
        pending.pop_front();
        pending.splice(pending.end(), p->m_Children);
        delete p;
    }
    m_posNextChild = m_Children.end();
}

CString CXmlElement::GetAttribute(LPCTSTR pszName) const
{
    const CXmlAttributeMap::CPair* pPair = m_Attributes.PLookup(pszName);
    return pPair ? pPair->value : CString();
}

CString CXmlElement::GetValue() const
{
    return CXmlDocument::UnescapeText(m_strValue);
}

CXmlDocument::CXmlDocument() : m_pCurrent(&m_Root) {}

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Clear()
{
    m_Root.DeleteChildren();
    m_Root.m_strName.Empty();
    m_Root.m_strValue.Empty();
    m_Root.m_strAttributes.Empty();
    // The root's attributes go too: a new text must not inherit those of the previous root.
    m_Root.m_Attributes.RemoveAll();
    m_Root.m_pParent = nullptr;
    m_Root.m_posNextChild = m_Root.m_Children.end();
    m_pCurrent = &m_Root;
}

CXmlElement* CXmlDocument::AddElement(CXmlElement* pParent, LPCTSTR pszName, LPCTSTR pszValue,
                                      LPCTSTR pszAttributes)
{
    auto* pElement = new CXmlElement;
    pElement->m_strName = pszName;
    pElement->m_strName.Trim();
    if (pszValue)
        pElement->m_strValue = EscapeText(pszValue, FALSE);
    if (pszAttributes)
    {
        pElement->m_strAttributes = pszAttributes;
        ParseAttributes(pElement->m_strAttributes, pElement->m_Attributes);
    }
    (pParent ? pParent : &m_Root)->m_Children.push_back(pElement);
    return pElement;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement* pElement)
{
    if (!pElement || pElement->m_Children.empty())
    {
        if (pElement)
            pElement->m_posNextChild = pElement->m_Children.end();
        return nullptr;
    }
    pElement->m_posNextChild = std::next(pElement->m_Children.begin());
    return pElement->m_Children.front();
}

CXmlElement* CXmlDocument::GetNextChild(CXmlElement* pElement)
{
    if (!pElement || pElement->m_posNextChild == pElement->m_Children.end())
        return nullptr;
    return *pElement->m_posNextChild++;
}
