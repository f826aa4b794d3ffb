#pragma once
// A small, forgiving reader that turns XML or JSON text into one tree of elements.

#include "platform/Platform.h"

#include <list>

class CXmlElement : public CObject
{
public:
    CXmlElement() = default;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;
    ~CXmlElement() override;

    CString GetAttribute(LPCTSTR pszName) const;
    CString GetValue() const;

    CString m_strName;
    CString m_strAttributes;
    std::list<CXmlElement*> m_Children;
    CMapStringToString m_Attributes;
    CXmlElement* m_pParent = nullptr;
    std::list<CXmlElement*>::iterator m_posNextChild{};
    CString m_strValue;

    // Deletes every child and its subtree without recursing once per level.
    void DeleteChildren();
};

class CXmlDocument
{
public:
    CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    virtual ~CXmlDocument();

    BOOL Parse(LPCTSTR pszText);
    BOOL LoadFile(LPCTSTR pszPath);
    int ParseJson(LPCTSTR pszText);
    int LoadJsonFile(LPCTSTR pszPath);
    void Clear();

    CXmlElement* AddElement(CXmlElement* pParent, LPCTSTR pszName, LPCTSTR pszValue, LPCTSTR pszAttributes);
    CXmlElement* GetFirstChild(CXmlElement* pElement);
    CXmlElement* GetNextChild(CXmlElement* pElement);

    static CString EscapeText(LPCTSTR pszText, BOOL bQuotes);
    static CString UnescapeText(LPCTSTR pszText);

    CString m_strText;
    CXmlElement m_Root;
    CXmlElement* m_pCurrent;
};
