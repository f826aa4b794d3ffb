#pragma once
// The attributes of one element: name to raw value, exact (case-sensitive) names, a later value for
// the same name replaces the earlier one; names keep the order in which they first appeared.
//
// A reader makes hundreds of thousands of these, so they cost next to nothing: all names and values
// sit back to back in one text (taken from the document's text arena, or from the heap for a map on
// its own), and a small table inside the map points into it. Lookups walk the table; only a map with
// very many names gets a hash index, so that hostile input cannot make filling it quadratic.

#include "platform/String.h"
#include "xml/XmlTextArena.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class CXmlAttributeMap
{
public:
    CXmlAttributeMap() = default;
    CXmlAttributeMap(const CXmlAttributeMap&) = delete;
    CXmlAttributeMap& operator=(const CXmlAttributeMap&) = delete;

    int GetCount() const { return int(m_nEntries); }
    int GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_nEntries == 0; }

    BOOL Lookup(const wchar_t* key, CString& rValue) const;
    // The value of a name; false when there is none.
    bool Find(std::wstring_view key, std::wstring_view& value) const;
    void SetAt(const wchar_t* key, const wchar_t* value);
    void SetAt(std::wstring_view key, std::wstring_view value);
    void RemoveAll();
    // Room for names and values of this many characters in all, about to be set.
    void ReserveText(size_t nCharacters);
    // Holds room or entries of its own on the heap.
    bool OwnsStorage() const { return m_pOwnText || m_pMore; }
    // Takes text room from the arena from now on; the arena must outlive the map's use.
    void UseArena(CXmlTextArena* pArena) { m_pArena = pArena; }
    // Empties the map and keeps its names and values as pieces of text, which its owner leaves as it
    // is while the map uses it: the attributes of an element are pieces of its attribute text, so
    // that text is stored once. A later SetAt copies the text into room of the map's own first.
    void BorrowText(std::wstring_view text)
    {
        if (m_nEntries != 0 || m_pOwnText || m_pMore || text.size() > UINT32_MAX)
            return BorrowTextSlow(text);
        // Never written: the text is full, so any Append moves it to room of the map's own first.
        m_pText = const_cast<wchar_t*>(text.data());
        m_nText = m_nCapacity = uint32_t(text.size());
    }
    // A name and its value that are pieces of the borrowed text.
    void SetPiece(std::wstring_view key, std::wstring_view value)
    {
        if (!m_pMore)
        {
            // The usual element: a few names, all inside the map.
            for (uint32_t i = 0; i < m_nEntries; ++i)
                if (Piece(m_inline[i].nKey, m_inline[i].nKeyLength) == key)
                {
                    m_inline[i].nValue = Offset(value);
                    m_inline[i].nValueLength = uint32_t(value.size());
                    return;
                }
            if (m_nEntries < kInlineEntries)
            {
                m_inline[m_nEntries++] = CEntry{Offset(key), uint32_t(key.size()), Offset(value), uint32_t(value.size())};
                return;
            }
        }
        SetPieceSlow(key, value);
    }

    // By position, in the order in which the names first appeared.
    std::wstring_view KeyAt(int i) const
    {
        const CEntry& e = Entry(size_t(i));
        return Piece(e.nKey, e.nKeyLength);
    }
    std::wstring_view ValueAt(int i) const
    {
        const CEntry& e = Entry(size_t(i));
        return Piece(e.nValue, e.nValueLength);
    }

private:
    struct CEntry
    {
        uint32_t nKey, nKeyLength, nValue, nValueLength;
    };
    static constexpr size_t kInlineEntries = 3;

    std::wstring_view Piece(uint32_t nStart, uint32_t nLength) const
    {
        return std::wstring_view(m_pText + nStart, nLength);
    }
    const CEntry& Entry(size_t i) const { return i < kInlineEntries ? m_inline[i] : m_pMore->entries[i - kInlineEntries]; }
    CEntry& Entry(size_t i) { return i < kInlineEntries ? m_inline[i] : m_pMore->entries[i - kInlineEntries]; }
    long FindEntry(std::wstring_view key) const;
    void Grow(size_t nAdded, bool bExact);
    void AddEntry(std::wstring_view key, const CEntry& entry);
    void SetPieceSlow(std::wstring_view key, std::wstring_view value);
    void BorrowTextSlow(std::wstring_view text);
    uint32_t Offset(std::wstring_view piece) const { return piece.empty() ? 0u : uint32_t(piece.data() - m_pText); }
    uint32_t Append(std::wstring_view piece);

    // What only maps with many names need.
    struct CMore
    {
        std::vector<CEntry> entries; // after the inline ones
        std::unique_ptr<std::unordered_map<std::wstring, size_t>> pIndex;
    };

    wchar_t* m_pText = nullptr;
    uint32_t m_nText = 0;
    uint32_t m_nCapacity = 0;
    uint32_t m_nEntries = 0;
    CEntry m_inline[kInlineEntries];
    std::unique_ptr<wchar_t[]> m_pOwnText; // the text when it is not in an arena
    CXmlTextArena* m_pArena = nullptr;
    std::unique_ptr<CMore> m_pMore;
};
