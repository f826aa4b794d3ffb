#include "XmlDocument.h"
#include "XmlTagScan.h"

#include <algorithm>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XML_ADDRESS_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define XML_ADDRESS_CHECKS 1
#endif
#if defined(__SSE2__) && !defined(XML_ADDRESS_CHECKS)
#include <emmintrin.h>
#define XML_VECTOR_SCAN 1
#endif

// XML text to the element tree. The reader never rejects input: every character has a defined effect,
// and the tree is kept with an explicit current element, so nesting depth costs no stack.

namespace xmlscan
{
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
// The text buffer of Parse: room for 4096 characters when first used, doubled whenever outgrown.
// Reserving no earlier matters: a large allocation right after a tree was torn down makes the heap
// sort all the freed pieces at once, which costs more than the whole reading.
class CParseBuffer
{
public:

    void Append(const wchar_t* p, size_t n)
    {
        Reserve(n);
        m_str.append(p, n);
    }
    void Clear() { m_str.clear(); }
    std::wstring_view View() const { return m_str; }

private:
    void Reserve(size_t n)
    {
        if (m_str.size() + n <= m_str.capacity())
            return;
        size_t nCapacity = std::max<size_t>(m_str.capacity(), 4096);
        while (nCapacity < m_str.size() + n)
            nCapacity *= 2;
        m_str.reserve(nCapacity);
    }

    std::wstring m_str;
};

// Calls set(name, value) for each attribute of the text, in order; both are pieces of the text.
template <class Set>
void ScanAttributes(std::wstring_view text, Set set)
{
    const wchar_t* const pBegin = text.data();
    const wchar_t* const pEnd = pBegin + text.size();
    const wchar_t* p = pBegin;
    while (p < pEnd)
    {
        const wchar_t* pEquals = std::find(p, pEnd, L'=');
        if (pEquals == pEnd)
            break;
        const wchar_t* pOpen = std::find(pEquals, pEnd, L'"');
        const wchar_t* pClose = pOpen < pEnd ? std::find(pOpen + 1, pEnd, L'"') : pEnd;
        const std::wstring_view name = xmlscan::Trim(std::wstring_view(p, size_t(pEquals - p)));
        const std::wstring_view value =
            pOpen < pEnd ? std::wstring_view(pOpen + 1, size_t(pClose - pOpen - 1)) : std::wstring_view();
        set(name, value);
        p = pClose + 1; // past the end when the closing quote was missing
    }
}

// The characters that end a run of the scan: '<' and '>' (the same but for bit 1), and the NUL
// that ends the text.
inline bool IsMarkup(wchar_t ch)
{
    return (ch | 2) == L'>' || ch == L'\0';
}

#if defined(XML_VECTOR_SCAN)
// Bit 4i of the result is set when character i of the eight at the 32-byte aligned p ends a run.
inline unsigned MarkupMask(const wchar_t* p)
{
    const __m128i two = _mm_set1_epi32(2);
    const __m128i close = _mm_set1_epi32(L'>');
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(p + 4));
    const __m128i ma = _mm_or_si128(_mm_cmpeq_epi32(_mm_or_si128(a, two), close), _mm_cmpeq_epi32(a, zero));
    const __m128i mb = _mm_or_si128(_mm_cmpeq_epi32(_mm_or_si128(b, two), close), _mm_cmpeq_epi32(b, zero));
    return unsigned(_mm_movemask_epi8(ma)) | (unsigned(_mm_movemask_epi8(mb)) << 16);
}
#endif

// The first '<', '>' or NUL at or after p. The text is read up to its NUL without being measured
// first, which would read it all once more. With SSE2 eight characters are tested at a time in
// blocks aligned to 32 bytes, so that no load leaves the page of a character of the text; the
// characters of the first block before p are masked out. The address checker cannot know that
// such loads are harmless, so a build with it tests one character at a time.
const wchar_t* FindMarkup(const wchar_t* p)
{
#if defined(XML_VECTOR_SCAN)
    static_assert(sizeof(wchar_t) == 4, "four-byte characters, four to a vector");
    const uintptr_t nOffset = reinterpret_cast<uintptr_t>(p) % 32;
    const wchar_t* pBlock = reinterpret_cast<const wchar_t*>(reinterpret_cast<uintptr_t>(p) - nOffset);
    unsigned nMask = MarkupMask(pBlock) & (~0u << nOffset);
    while (nMask == 0)
    {
        pBlock += 8;
        nMask = MarkupMask(pBlock);
    }
    return pBlock + __builtin_ctz(nMask) / 4;
#else
    while (!IsMarkup(*p))
        ++p;
    return p;
#endif
}

void FillAttributes(std::wstring_view text, CXmlAttributeMap& map)
{
    if (text.empty())
        return;
    map.ReserveText(text.size()); // names and values are pieces of the text
    ScanAttributes(text, [&](std::wstring_view name, std::wstring_view value) { map.SetAt(name, value); });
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

void CXmlDocument::SetTag(CXmlElement* pElement, std::wstring_view name, std::wstring_view attributes)
{
    // One piece of the arena holds both.
    wchar_t* pText = m_arena.Allocate(name.size() + attributes.size());
    if (pText)
    {
        std::copy(name.begin(), name.end(), pText);
        std::copy(attributes.begin(), attributes.end(), pText + name.size());
    }
    pElement->m_strName.Refer(pText, name.size());
    pElement->m_strAttributes.Refer(pText + name.size(), attributes.size());
    CXmlAttributeMap& map = pElement->m_Attributes;
    if (!map.IsEmpty())
    {
        // A root still without a name that takes a second tag adds its attributes to those it has.
        FillAttributes(attributes, map);
        return;
    }
    // The attributes are pieces of the element's own copy of the attribute text.
    map.BorrowText(pElement->m_strAttributes.View());
    ScanAttributes(pElement->m_strAttributes.View(),
                   [&](std::wstring_view key, std::wstring_view value) { map.SetPiece(key, value); });
}

BOOL CXmlDocument::Parse(LPCTSTR pszText)
{
    ClearTree(true);
    const BOOL bResult = ParseText(pszText);
    ReleaseSpareStorage();
    return bResult;
}

BOOL CXmlDocument::ParseText(LPCTSTR pszText)
{
    // The text is read where it stands; the tree keeps copies of the pieces it needs.
    if (!pszText || !*pszText)
        return TRUE;

    // A tag runs from its '<' to the next '>' with everything between, so it is read where it stands.
    // The text between tags is one piece too, unless a stray '>' cuts it: only then are its pieces
    // gathered in the buffer.
    CParseBuffer content;
    bool bGathered = false;
    std::wstring strGeneralTagText; // for tags that hold a second '<'
    const wchar_t* p = pszText;
    const wchar_t* pPiece = p;        // start of the latest piece of text between tags
    const wchar_t* pTag = nullptr;    // the '<' of the open tag, null outside a tag
    bool bSecondOpen = false;         // the open tag holds another '<'
    for (;;)
    {
        const wchar_t* q = FindMarkup(p);
        if (*q == L'\0')
            break; // an unfinished tag and the text after the last tag are dropped
        p = q + 1;

        if (*q == L'<')
        {
            if (pTag)
            {
                // Nothing is text inside a tag, so the current element's value becomes empty.
                bSecondOpen = true;
                m_pCurrent->m_strValue.Empty();
                continue;
            }
            std::wstring_view value(pPiece, size_t(q - pPiece));
            if (bGathered)
            {
                content.Append(value.data(), value.size());
                value = content.View();
            }
            value = xmlscan::Trim(value);
            if (!value.empty() || !m_pCurrent->m_strValue.IsEmpty())
                m_pCurrent->m_strValue.Str().assign(value);
            content.Clear();
            bGathered = false;
            pTag = q;
            continue;
        }

        // '>': the end of the open tag, or a stray one that ends a tag of no characters.
        std::wstring_view tagText;
        int nKind = TAG_START;
        if (pTag)
        {
            const std::wstring_view tag(pTag, size_t(p - pTag));
            if (!bSecondOpen)
                nKind = xmlscan::ClassifySimpleTag(tag, tagText);
            else
            {
                nKind = xmlscan::ClassifyTag(tag, strGeneralTagText);
                tagText = strGeneralTagText;
            }
            pTag = nullptr;
            bSecondOpen = false;
        }
        else
        {
            content.Append(pPiece, size_t(q - pPiece)); // the text goes on after the '>'
            bGathered = true;
        }
        pPiece = p;

        if (nKind == TAG_START || nKind == TAG_EMPTY)
        {
            const size_t nBlank = tagText.find(L' ');
            const std::wstring_view name = tagText.substr(0, nBlank);
            const std::wstring_view attributes =
                nBlank == std::wstring_view::npos ? std::wstring_view() : xmlscan::Trim(tagText.substr(nBlank + 1));
            CXmlElement* pElement = &m_Root;
            if (!m_Root.m_strName.IsEmpty())
            {
                pElement = NewElement();
                pElement->m_pParent = m_pCurrent;
                m_pCurrent->m_Children.push_back(pElement);
            }
            SetTag(pElement, name, attributes);
            if (pElement != &m_Root)
                m_pCurrent = pElement;
        }
        if ((nKind == TAG_END || nKind == TAG_EMPTY) && m_pCurrent->m_pParent)
            m_pCurrent = m_pCurrent->m_pParent;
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
