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

const CMapStringToString::CPair* CMapStringToString::PLookup(const wchar_t* key) const
{
    const auto it = m_index.find(std::wstring_view(key ? key : L""));
    return it == m_index.end() ? nullptr : &*it->second;
}

void CMapStringToString::SetAt(const wchar_t* key, const wchar_t* value)
{
    (*this)[key] = value;
}

CString& CMapStringToString::operator[](const wchar_t* key)
{
    const std::wstring_view k = key ? key : L"";
    const auto it = m_index.find(k);
    if (it != m_index.end())
        return it->second->value;
    m_pairs.push_back(CPair{CString(std::wstring(k)), CString()});
    auto last = std::prev(m_pairs.end());
    try
    {
        m_index.emplace(std::wstring_view(last->key.Str()), last); // the pair's own key: list nodes stay put
    }
    catch (...)
    {
        m_pairs.pop_back(); // a pair the index does not know would be written twice
        throw;
    }
    return last->value;
}

void CMapStringToString::RemoveAll()
{
    m_pairs.clear();
    m_index.clear();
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
        // Pairs are added as they are read, so a hostile count costs nothing before the data runs out.
        for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        {
            CString key, value;
            ar >> key >> value;
            SetAt(key, value);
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
