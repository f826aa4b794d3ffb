#include "XmlDocument.h"
#include "XmlTagScan.h"

#include <algorithm>

// XML text to the element tree. The reader never rejects input: every character has a defined effect,
// and the tree is kept with an explicit current element, so nesting depth costs no stack.

namespace xmlscan
{
std::wstring_view Trim(std::wstring_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsTrimmed(s[b]))
        ++b;
    while (e > b && IsTrimmed(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

int ClassifyTag(std::wstring_view tag, std::wstring& strText)
{
    strText.clear();
    if (tag.empty())
        return CXmlDocument::TAG_SKIPPED;
    int nKind = CXmlDocument::TAG_START;
    wchar_t chPrev = 0; // none before the first character; a 0 matches neither test below
    for (const wchar_t ch : tag)
    {
        if (chPrev == L'<')
        {
            if (ch == L'!' || ch == L'?')
                return CXmlDocument::TAG_SKIPPED; // comments, declarations, processing instructions
            if (ch == L'/')
                nKind = CXmlDocument::TAG_END;
            else if (ch != L'<' && ch != L'>')
                strText += ch;
        }
        else if (chPrev == L'/' && ch == L'>')
        {
            if (!strText.empty())
                strText.pop_back();
            nKind = CXmlDocument::TAG_EMPTY;
        }
        else if (ch != L'<' && ch != L'>')
            strText += ch;
        chPrev = ch;
    }
    return nKind;
}

int ClassifySimpleTag(std::wstring_view tag, std::wstring_view& text)
{
    // tag is '<' ... '>' with no other '<' and no '>' before the last character.
    const size_t nLength = tag.size();
    const wchar_t ch1 = tag[1];
    if (ch1 == L'!' || ch1 == L'?')
    {
        text = {};
        return CXmlDocument::TAG_SKIPPED;
    }
    int nKind = CXmlDocument::TAG_START;
    size_t nBegin = 1;
    if (ch1 == L'/')
    {
        nKind = CXmlDocument::TAG_END;
        nBegin = 2;
    }
    text = nBegin < nLength - 1 ? tag.substr(nBegin, nLength - 1 - nBegin) : std::wstring_view();
    if (nLength >= 3 && tag[nLength - 2] == L'/')
    {
        if (!text.empty())
            text.remove_suffix(1);
        nKind = CXmlDocument::TAG_EMPTY;
    }
    return nKind;
}
} // namespace xmlscan

namespace
{
// A working buffer of Parse: room for 4096 characters from the start, doubled whenever outgrown.
class CParseBuffer
{
public:
    CParseBuffer() { m_str.reserve(4096); }

    void Append(const wchar_t* p, size_t n)
    {
        Reserve(n);
        m_str.append(p, n);
    }
    void Append(wchar_t ch)
    {
        Reserve(1);
        m_str.push_back(ch);
    }
    void Clear() { m_str.clear(); }
    std::wstring_view View() const { return m_str; }

private:
    void Reserve(size_t n)
    {
        if (m_str.size() + n <= m_str.capacity())
            return;
        size_t nCapacity = m_str.capacity();
        while (nCapacity < m_str.size() + n)
            nCapacity *= 2;
        m_str.reserve(nCapacity);
    }

    std::wstring m_str;
};

void FillAttributes(std::wstring_view text, CXmlAttributeMap& map)
{
    // Only a few slots up front: a tag full of '=' must not reserve memory for each of them.
    map.Reserve(map.Pairs().size() + std::min<size_t>(size_t(std::count(text.begin(), text.end(), L'=')), 8));
    const size_t n = text.size();
    size_t nPos = 0;
    while (nPos < n)
    {
        const size_t nEquals = text.find(L'=', nPos);
        if (nEquals == std::wstring_view::npos)
            break;
        const std::wstring_view name = xmlscan::Trim(text.substr(nPos, nEquals - nPos));
        size_t nOpen = text.find(L'"', nEquals);
        if (nOpen == std::wstring_view::npos)
            nOpen = n;
        size_t nClose = nOpen < n ? text.find(L'"', nOpen + 1) : n;
        if (nClose == std::wstring_view::npos)
            nClose = n;
        const std::wstring_view value = nOpen < n ? text.substr(nOpen + 1, nClose - nOpen - 1) : std::wstring_view();
        map.SetAt(name, value);
        nPos = nClose + 1;
    }
}
} // namespace

int CXmlDocument::ParseTag(const CString& strTag, CString& strTagText)
{
    return xmlscan::ClassifyTag(strTag.Str(), strTagText.Str());
}

void CXmlDocument::ParseAttributes(const CString& strText, CXmlAttributeMap& map)
{
    FillAttributes(strText.Str(), map);
}

BOOL CXmlDocument::Parse(LPCTSTR pszText)
{
    Clear();
    m_strText = pszText;
    const std::wstring& text = m_strText.Str();
    if (text.empty())
        return TRUE;

    CParseBuffer tag, content;
    std::wstring strGeneralTagText; // only for tags that hold a second '<'
    bool bInTag = false;
    bool bSecondOpen = false; // the tag buffer holds a '<' after its first character
    const wchar_t* p = text.data();
    const wchar_t* const pEnd = p + text.size();
    while (p < pEnd)
    {
        // Runs of ordinary characters go into their buffer in one piece.
        const wchar_t* q = p;
        while (q < pEnd && *q != L'<' && *q != L'>')
            ++q;
        if (q != p)
        {
            (bInTag ? tag : content).Append(p, size_t(q - p));
            p = q;
            if (p == pEnd)
                break;
        }

        if (*p++ == L'<')
        {
            if (bInTag)
                bSecondOpen = true;
            tag.Append(L'<');
            const std::wstring_view value = xmlscan::Trim(content.View());
            m_pCurrent->m_strValue.Str().assign(value);
            content.Clear();
            bInTag = true;
            continue;
        }

        tag.Append(L'>');
        const std::wstring_view buffer = tag.View();
        std::wstring_view tagText;
        int nKind;
        if (bInTag && !bSecondOpen)
            nKind = xmlscan::ClassifySimpleTag(buffer, tagText);
        else
        {
            nKind = xmlscan::ClassifyTag(buffer, strGeneralTagText);
            tagText = strGeneralTagText;
        }
        bInTag = false;
        bSecondOpen = false;

        if (nKind == TAG_START || nKind == TAG_EMPTY)
        {
            const size_t nBlank = tagText.find(L' ');
            const std::wstring_view name = tagText.substr(0, nBlank);
            const std::wstring_view attributes =
                nBlank == std::wstring_view::npos ? std::wstring_view() : xmlscan::Trim(tagText.substr(nBlank + 1));
            CXmlElement* pElement = &m_Root;
            if (!m_Root.m_strName.IsEmpty())
            {
                pElement = new CXmlElement;
                pElement->m_pParent = m_pCurrent;
                m_pCurrent->m_Children.push_back(pElement);
            }
            pElement->m_strName.Str().assign(name);
            pElement->m_strAttributes.Str().assign(attributes);
            FillAttributes(attributes, pElement->m_Attributes);
            if (pElement != &m_Root)
                m_pCurrent = pElement;
        }
        if ((nKind == TAG_END || nKind == TAG_EMPTY) && m_pCurrent->m_pParent)
            m_pCurrent = m_pCurrent->m_pParent;
        tag.Clear(); // after the last use of the views into it
    }
    return TRUE;
}

BOOL CXmlDocument::LoadFile(LPCTSTR pszPath)
{
    std::string bytes;
    if (!pszPath || !fs::ReadWholeFile(pszPath, bytes))
        return FALSE;
    bytes.resize(std::min(bytes.find('\0'), bytes.size()));
    CString strText = text::FromAnsi(bytes);
    bytes = std::string();
    // Line breaks and tabs vanish without a trace, also inside tags and values.
    std::wstring& s = strText.Str();
    s.erase(std::remove_if(s.begin(), s.end(), [](wchar_t ch) { return ch == L'\n' || ch == L'\r' || ch == L'\t'; }),
            s.end());
    return Parse(strText);
}
