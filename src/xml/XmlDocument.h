#pragma once
// A small, forgiving reader that turns XML or JSON text into one tree of elements.

#include "platform/Platform.h"
#include "xml/JsonToken.h"
#include "xml/XmlAttributeMap.h"
#include "xml/XmlChildList.h"
#include "xml/XmlElementPool.h"
#include "xml/XmlText.h"
#include "xml/XmlTextArena.h"

#include <vector>

class CXmlElement : public CObject
{
public:
    CXmlElement() = default;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;
    ~CXmlElement() override;

    CString GetAttribute(LPCTSTR pszName) const;
    CString GetValue() const;

    CXmlText m_strName;
    CXmlText m_strAttributes; // the attribute map's names and values are pieces of this text
    CXmlChildList m_Children; // owned, in document order
    CXmlAttributeMap m_Attributes;
    CXmlElement* m_pParent = nullptr;
    CXmlElement* m_posNextChild = nullptr; // the child GetNextChild gives next; null before and after a walk
    CString m_strValue;

    // Deletes every child and its subtree without recursing once per level.
    void DeleteChildren();
    // Holds heap storage or children that its destructor would give back.
    bool OwnsStorage() const;

private:
    friend class CXmlDocument;
    friend class CXmlChildList;
    CXmlElement* m_pNextSibling = nullptr;
    CXmlElementPool* m_pPool = nullptr; // where the element lives when its document made it
};

inline CXmlChildList::iterator& CXmlChildList::iterator::operator++()
{
    m_p = m_p->m_pNextSibling;
    return *this;
}

inline void CXmlChildList::push_back(CXmlElement* pChild)
{
    pChild->m_pNextSibling = nullptr;
    (m_pLast ? m_pLast->m_pNextSibling : m_pFirst) = pChild;
    m_pLast = pChild;
    ++m_nSize;
}

class CXmlDocument
{
public:
    CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    virtual ~CXmlDocument();

    // XML text, or the text of an XML file, into the tree: TRUE when it was read.
    BOOL Parse(LPCTSTR pszText);
    BOOL LoadFile(LPCTSTR pszPath);

    // Results of the JSON reader. On every failure the tree is left empty, as Clear leaves it (a file
    // that cannot be read leaves the document as it was).
    enum
    {
        JSON_OK = 0,       // the tree holds the text, below a root named "JSON"
        JSON_INVALID = -2, // not JSON as the reader takes it; from LoadJsonFile also a file that cannot be read
        JSON_UNCLOSED = -3 // an object or array is still open at the end of the text
    };
    int ParseJson(LPCTSTR pszText);
    int LoadJsonFile(LPCTSTR pszPath);
    void Clear();

    // Elements made here belong to this document: they may be attached below its elements only.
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

    // Turns tokens from index nIndex on into elements below pElement (none when it is null) and returns
    // how many tokens that consumed.
    int BuildFromTokens(const wchar_t* pszText, const std::vector<CJsonToken>& tokens, int nIndex, int nRemaining,
                        CXmlElement* pElement);

private:
    friend class CJsonTreeBuilder; // names elements in the arena

    // Storage of the tree; declared before it, so that it outlives every element.
    CXmlElementPool m_pool;
    CXmlTextArena m_arena;

public:
    CXmlElement m_Root;
    CXmlElement* m_pCurrent;

private:
    CXmlElement* NewElement();
    // Clear, keeping the storage for a tree that is built right after when bKeepStorage; a reading
    // ends with ReleaseSpareStorage, which gives back what its tree did not need.
    void ClearTree(bool bKeepStorage);
    void ReleaseSpareStorage();
    BOOL ParseText(LPCTSTR pszText);
    // Name and attribute text of a start tag, kept in the arena, with the attributes read from it.
    void SetTag(CXmlElement* pElement, std::wstring_view name, std::wstring_view attributes);
};
