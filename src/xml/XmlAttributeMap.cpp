/*
 * Stores attribute names and values as offset and length pairs into one character buffer, so the
 * entries stay valid when that buffer moves. Setting a pair looks the name up first, then either
 * repoints the existing entry or adds a new one. Text arrives in two ways: copied in by SetAt, or
 * borrowed whole, after which pieces are recorded without copying. Growth turns borrowed text into
 * a copy that the map may write to.
 */
#include "XmlAttributeMap.h"

#include "platform/Exceptions.h"

#include <algorithm>

namespace
{
// Beyond this many names a linear search per new attribute would add up.
constexpr size_t kIndexThreshold = 16;
} // namespace

// Gives the entry's position, or -1 when the name is absent. Once an index exists it covers the
// inline entries too, so no scan is needed beside it.
long CXmlAttributeMap::FindEntry(std::wstring_view key) const
{
    if (m_pMore && m_pMore->pIndex)
    {
        const auto it = m_pMore->pIndex->find(std::wstring(key));
        return it == m_pMore->pIndex->end() ? -1 : long(it->second);
    }
    for (size_t i = 0; i < m_nEntries; ++i)
    {
        const CEntry& e = Entry(i);
        if (Piece(e.nKey, e.nKeyLength) == key)
            return long(i);
    }
    return -1;
}

// The view handed back points into the map's text, so it holds only until that text moves or is
// removed.
bool CXmlAttributeMap::Find(std::wstring_view key, std::wstring_view& value) const
{
    const long i = FindEntry(key);
    if (i < 0)
        return false;
    value = ValueAt(int(i));
    return true;
}

BOOL CXmlAttributeMap::Lookup(const wchar_t* key, CString& rValue) const
{
    std::wstring_view value;
    if (!Find(key ? key : L"", value))
        return FALSE;
    rValue = CString(value);
    return TRUE;
}

// Makes room for nAdded more characters. Without bExact the capacity at least doubles: 8
// characters used of 10 and 5 more need 13, so 20 are taken.
void CXmlAttributeMap::Grow(size_t nAdded, bool bExact)
{
    const size_t nNeeded = size_t(m_nText) + nAdded;
    if (nNeeded <= m_nCapacity)
        return;
    // Positions are kept in 32 bits; no attribute text of one element comes near that.
    if (nNeeded > UINT32_MAX)
        throw CMemoryException();
    const size_t nCapacity = bExact ? nNeeded : std::min<size_t>(std::max<size_t>(nNeeded, 2 * size_t(m_nCapacity)), UINT32_MAX);
    wchar_t* pText;
    std::unique_ptr<wchar_t[]> pOwn;
    if (m_pArena)
        pText = m_pArena->Allocate(nCapacity); // the old room stays with the arena until it is cleared
    else
    {
        pOwn = std::make_unique_for_overwrite<wchar_t[]>(nCapacity);
        pText = pOwn.get();
    }
    std::copy(m_pText, m_pText + m_nText, pText);
    m_pText = pText;
    // This frees the previous heap buffer, so it has to follow the copy. With an arena pOwn is
    // null and the map ends up owning no heap text.
    m_pOwnText = std::move(pOwn);
    m_nCapacity = uint32_t(nCapacity);
}

void CXmlAttributeMap::ReserveText(size_t nCharacters)
{
    Grow(nCharacters, true);
}

uint32_t CXmlAttributeMap::Append(std::wstring_view piece)
{
    Grow(piece.size(), false);
    const uint32_t nStart = m_nText;
    std::copy(piece.begin(), piece.end(), m_pText + nStart);
    m_nText += uint32_t(piece.size());
    return nStart;
}

void CXmlAttributeMap::SetAt(std::wstring_view key, std::wstring_view value)
{
    // Pieces of this map's own text would move when it grows.
    const auto inside = [this](std::wstring_view s) {
        return !s.empty() && s.data() >= m_pText && s.data() < m_pText + m_nCapacity;
    };
    if (inside(key) || inside(value))
    {
        // Growing can free the buffer these views point into. The copies lie outside it, so the
        // nested call goes straight on.
        const std::wstring strKey(key), strValue(value);
        SetAt(std::wstring_view(strKey), std::wstring_view(strValue));
        return;
    }

    // A replaced value stays behind in the text, so the text never outgrows what was given to the map.
    if (const long i = FindEntry(key); i >= 0)
    {
        const uint32_t nValue = Append(value);
        CEntry& e = Entry(size_t(i));
        e.nValue = nValue;
        e.nValueLength = uint32_t(value.size());
        return;
    }
    // Room for both pieces at once means the text moves at most once for a new pair.
    Grow(key.size() + value.size(), false);
    const uint32_t nKey = Append(key);
    AddEntry(key, CEntry{nKey, uint32_t(key.size()), Append(value), uint32_t(value.size())});
}

// The key's characters must already be in the text, since building the index reads them back
// through KeyAt.
void CXmlAttributeMap::AddEntry(std::wstring_view key, const CEntry& entry)
{
    if (m_nEntries < kInlineEntries)
        m_inline[m_nEntries] = entry;
    else
    {
        if (!m_pMore)
            m_pMore = std::make_unique<CMore>();
        m_pMore->entries.push_back(entry);
    }
    ++m_nEntries;
    if (m_pMore && m_pMore->pIndex)
        m_pMore->pIndex->emplace(std::wstring(key), m_nEntries - 1);
    else if (m_nEntries > kIndexThreshold)
    {
        // The 17th name gets here: all 17 are indexed at once, and later ones are added singly
        // above.
        m_pMore->pIndex = std::make_unique<std::unordered_map<std::wstring, size_t>>();
        for (size_t i = 0; i < m_nEntries; ++i)
            m_pMore->pIndex->emplace(std::wstring(KeyAt(int(i))), i);
    }
}

void CXmlAttributeMap::BorrowTextSlow(std::wstring_view text)
{
    RemoveAll();
    if (text.size() > UINT32_MAX)
        throw CMemoryException();
    m_pText = const_cast<wchar_t*>(text.data());
    m_nText = m_nCapacity = uint32_t(text.size());
}

// Both views must lie within the borrowed text, because Offset subtracts its start from their
// addresses.
void CXmlAttributeMap::SetPieceSlow(std::wstring_view key, std::wstring_view value)
{
    if (const long i = FindEntry(key); i >= 0)
    {
        CEntry& e = Entry(size_t(i));
        e.nValue = Offset(value);
        e.nValueLength = uint32_t(value.size());
        return;
    }
    AddEntry(key, CEntry{Offset(key), uint32_t(key.size()), Offset(value), uint32_t(value.size())});
}

void CXmlAttributeMap::SetAt(const wchar_t* key, const wchar_t* value)
{
    SetAt(std::wstring_view(key ? key : L""), std::wstring_view(value ? value : L""));
}

// The arena pointer stays set, so a refilled map draws on the same arena.
void CXmlAttributeMap::RemoveAll()
{
    m_pText = nullptr;
    m_nText = m_nCapacity = 0;
    m_pOwnText.reset();
    m_nEntries = 0;
    m_pMore.reset();
}
