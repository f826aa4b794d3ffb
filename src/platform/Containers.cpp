#include "Containers.h"

#include "Archive.h"

#include <functional>
#include <stdexcept>

BOOL CMapStringToString::Lookup(const wchar_t* key, CString& rValue) const
{
    const CPair* pPair = PLookup(key);
    if (!pPair)
        return FALSE;
    rValue = pPair->value;
    return TRUE;
}

uint32_t CMapStringToString::Hash(std::wstring_view key)
{
    const size_t h = std::hash<std::wstring_view>()(key);
    return uint32_t(h ^ (h >> 32));
}

size_t CMapStringToString::Find(std::wstring_view key, uint32_t nHash) const
{
    const size_t nMask = m_slots.size() - 1;
    for (size_t n = nHash & nMask;; n = (n + 1) & nMask)
    {
        const Slot slot = m_slots[n];
        if (slot == 0 || (uint32_t(slot >> 32) == nHash && m_pairs[size_t(uint32_t(slot)) - 1].key.Str() == key))
            return n;
    }
}

const CMapStringToString::CPair* CMapStringToString::PLookup(const wchar_t* key) const
{
    if (m_slots.empty())
        return nullptr;
    const std::wstring_view k = key ? key : L"";
    const Slot slot = m_slots[Find(k, Hash(k))];
    return slot == 0 ? nullptr : &m_pairs[size_t(uint32_t(slot)) - 1];
}

void CMapStringToString::SetAt(const wchar_t* key, const wchar_t* value)
{
    (*this)[key] = value;
}

CString& CMapStringToString::operator[](const wchar_t* key)
{
    const std::wstring_view k = key ? key : L"";
    if (m_slots.empty())
        Grow();
    const uint32_t nHash = Hash(k);
    const size_t nSlot = Find(k, nHash);
    if (m_slots[nSlot] != 0)
        return m_pairs[size_t(uint32_t(m_slots[nSlot])) - 1].value;
    return Insert(CString(std::wstring(k)), nHash, nSlot);
}

// A new pair for a key the table does not hold; nSlot is the free slot Find gave for it.
CString& CMapStringToString::Insert(CString&& key, uint32_t nHash, size_t nSlot)
{
    if (m_pairs.size() >= UINT32_MAX - 1)
        throw std::length_error("string map too large");
    m_pairs.push_back(CPair{std::move(key), CString()});
    m_slots[nSlot] = Slot(nHash) << 32 | Slot(m_pairs.size());
    CString& value = m_pairs.back().value;
    if (m_pairs.size() * 2 > m_slots.size())
    {
        try
        {
            Grow();
        }
        catch (...)
        {
            // A pair the table does not know would be written twice.
            m_slots[nSlot] = 0;
            m_pairs.pop_back();
            throw;
        }
    }
    return value;
}

// Twice the slots, each pair placed again by the hash its slot keeps.
void CMapStringToString::Grow()
{
    std::vector<Slot> slots(m_slots.empty() ? 16 : m_slots.size() * 2);
    const size_t nMask = slots.size() - 1;
    for (const Slot slot : m_slots)
    {
        if (slot == 0)
            continue;
        size_t n = size_t(slot >> 32) & nMask;
        while (slots[n] != 0)
            n = (n + 1) & nMask;
        slots[n] = slot;
    }
    m_slots.swap(slots);
}

void CMapStringToString::RemoveAll()
{
    m_pairs.clear();
    m_slots.clear();
}

CMapStringToString& CMapStringToString::operator=(const CMapStringToString& other)
{
    if (this != &other)
    {
        RemoveAll();
        for (const auto& pair : other.m_pairs)
            SetAt(pair.key, pair.value);
    }
    return *this;
}

void CMapStringToString::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(ULONGLONG(m_pairs.size()));
        for (const auto& pair : m_pairs)
            ar << pair.key << pair.value;
    }
    else
    {
        // Pairs are added as they are read, so a hostile count costs nothing before the data runs
        // out. The strings read are moved into place, not copied.
        for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        {
            CString key, value;
            ar >> key >> value;
            if (m_slots.empty())
                Grow();
            const uint32_t nHash = Hash(key.Str());
            const size_t nSlot = Find(key.Str(), nHash);
            if (m_slots[nSlot] != 0)
                m_pairs[size_t(uint32_t(m_slots[nSlot])) - 1].value = std::move(value);
            else
                Insert(std::move(key), nHash, nSlot) = std::move(value);
        }
    }
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(ULONGLONG(m_data.size()));
        for (const auto& s : m_data)
            ar << s;
    }
    else
    {
        RemoveAll();
        for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        {
            CString s;
            ar >> s;
            Add(s);
        }
    }
}
