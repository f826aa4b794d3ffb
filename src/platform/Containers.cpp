/*
 * Implements the string map over two structures that must agree: the pairs in insertion order, and
 * a hash index holding each pair's position among them. A key is hashed once, and the same hash
 * then serves both the search and a following insert. The map and the string list are archived as
 * a count followed by their strings, so storing and loading must keep the same order.
 */
#include "Containers.h"

#include "Archive.h"

BOOL CMapStringToString::Lookup(const wchar_t* key, CString& rValue) const
{
    const CPair* pPair = PLookup(key);
    if (!pPair)
        return FALSE;
    rValue = pPair->value;
    return TRUE;
}

// nHash must come from CFlatIndex::Hash of this same key; comparing the text settles keys whose
// hashes collide.
size_t CMapStringToString::Find(std::wstring_view key, uint32_t nHash) const
{
    return m_index.Find(nHash, [this, key](size_t n) { return m_pairs[n].key.Str() == key; });
}

const CMapStringToString::CPair* CMapStringToString::PLookup(const wchar_t* key) const
{
    // A null key counts as the empty string.
    const std::wstring_view k = key ? key : L"";
    const size_t n = Find(k, CFlatIndex::Hash(k));
    return n == CFlatIndex::kNone ? nullptr : &m_pairs[n];
}

void CMapStringToString::SetAt(const wchar_t* key, const wchar_t* value)
{
    (*this)[key] = value;
}

CString& CMapStringToString::operator[](const wchar_t* key)
{
    const std::wstring_view k = key ? key : L"";
    const uint32_t nHash = CFlatIndex::Hash(k);
    const size_t n = Find(k, nHash);
    return n != CFlatIndex::kNone ? m_pairs[n].value : Insert(CString(std::wstring(k)), nHash);
}

// A new pair for a key the index does not hold.
CString& CMapStringToString::Insert(CString&& key, uint32_t nHash)
{
    m_pairs.push_back(CPair{std::move(key), CString()});
    try
    {
        // The number is the pair's position: with two pairs already held, the new one is number 2.
        m_index.Add(nHash, m_pairs.size() - 1);
    }
    catch (...)
    {
        m_pairs.pop_back(); // a pair the index does not know would be written twice
        throw;
    }
    return m_pairs.back().value;
}

void CMapStringToString::RemoveAll()
{
    m_pairs.clear();
    m_index.Clear();
}

CMapStringToString& CMapStringToString::operator=(const CMapStringToString& other)
{
    // Without this test, self-assignment would empty the source before it is copied.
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
            // Loading merges into the pairs already held. A repeated key keeps its first place and
            // takes the later value: a=1, b=2, a=3 ends as a=3, b=2.
            const uint32_t nHash = CFlatIndex::Hash(std::wstring_view(key.Str()));
            const size_t nPair = Find(key.Str(), nHash);
            if (nPair != CFlatIndex::kNone)
                m_pairs[nPair].value = std::move(value);
            else
                Insert(std::move(key), nHash) = std::move(value);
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
        // Unlike the map, the list drops its old contents before loading.
        RemoveAll();
        for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        {
            CString s;
            ar >> s;
            Add(s);
        }
    }
}
