#pragma once
// A small, forgiving reader that turns XML or JSON text into one tree of elements.

#include "platform/Platform.h"
#include "xml/JsonToken.h"
#include "xml/XmlAttributeMap.h"

#include <list>
#include <vector>

class CXmlElement : public CObject
{
public:
    CXmlElement() : m_posNextChild(m_Children.end()) {}
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;
    ~CXmlElement() override;

    CString GetAttribute(LPCTSTR pszName) const;
    CString GetValue() const;

    CString m_strName;
    CString m_strAttributes;
    std::list<CXmlElement*> m_Children;
    CXmlAttributeMap m_Attributes;
    CXmlElement* m_pParent = nullptr;
    std::list<CXmlElement*>::iterator m_posNextChild;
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

    // Tag kinds of ParseTag.
    enum
    {
        TAG_SKIPPED = -1,
        TAG_START = 0,
        TAG_END = 1,
        TAG_EMPTY = 2
    };
    // Classifies the characters from a '<' to its '>' and gives the tag text without the brackets.
    static int ParseTag(const CString& strTag, CString& strTagText);
    // Fills the map from attribute text such as `name="A" url="a.html"`.
    static void ParseAttributes(const CString& strText, CXmlAttributeMap& map);

    CString m_strText;
    CXmlElement m_Root;
    CXmlElement* m_pCurrent;

    // Turns tokens from index nIndex on into elements below pElement (none when it is null) and returns
    // how many tokens that consumed.
    int BuildFromTokens(const wchar_t* pszText, const std::vector<CJsonToken>& tokens, int nIndex,
                        int nRemaining, CXmlElement* pElement);
};
