#include "XmlDocument.h"

// Only construction and teardown live here for now; the readers come in their own files.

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

CXmlDocument::CXmlDocument() : m_pCurrent(&m_Root) {}

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Clear()
{
    m_Root.DeleteChildren();
    m_Root.m_strName.Empty();
    m_Root.m_strValue.Empty();
    m_Root.m_strAttributes.Empty();
    m_Root.m_Attributes.RemoveAll();
    m_Root.m_pParent = nullptr;
    m_Root.m_posNextChild = m_Root.m_Children.end();
    m_pCurrent = &m_Root;
}
