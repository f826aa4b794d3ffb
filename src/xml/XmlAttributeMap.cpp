#include "XmlAttributeMap.h"

namespace
{
// Beyond this many names a linear search per new attribute would add up.
constexpr size_t kIndexThreshold = 16;
} // namespace

const CXmlAttributeMap::CPair* CXmlAttributeMap::Find(std::wstring_view key) const
{
    if (m_pIndex)
    {
        const auto it = m_pIndex->find(std::wstring(key));
        return it == m_pIndex->end() ? nullptr : &m_pairs[it->second];
    }
    for (const CPair& pair : m_pairs)
        if (std::wstring_view(pair.key.Str()) == key)
            return &pair;
    return nullptr;
}

BOOL CXmlAttributeMap::Lookup(const wchar_t* key, CString& rValue) const
{
    const CPair* pPair = PLookup(key);
    if (!pPair)
        return FALSE;
    rValue = pPair->value;
    return TRUE;
}

CXmlAttributeMap::CPair& CXmlAttributeMap::Slot(std::wstring_view key)
{
    if (const CPair* pFound = Find(key))
        return const_cast<CPair&>(*pFound);
    m_pairs.push_back(CPair{CString(key), CString()});
    if (m_pIndex)
        m_pIndex->emplace(std::wstring(key), m_pairs.size() - 1);
    else if (m_pairs.size() > kIndexThreshold)
    {
        m_pIndex = std::make_unique<std::unordered_map<std::wstring, size_t>>();
        for (size_t i = 0; i < m_pairs.size(); ++i)
            m_pIndex->emplace(m_pairs[i].key.Str(), i);
    }
    return m_pairs.back();
}

void CXmlAttributeMap::SetAt(std::wstring_view key, std::wstring_view value)
{
    Slot(key).value.Str().assign(value);
}

void CXmlAttributeMap::SetAt(const wchar_t* key, const wchar_t* value)
{
    SetAt(std::wstring_view(key ? key : L""), std::wstring_view(value ? value : L""));
}

CString& CXmlAttributeMap::operator[](const wchar_t* key)
{
    return Slot(std::wstring_view(key ? key : L"")).value;
}

void CXmlAttributeMap::RemoveAll()
{
    m_pairs.clear();
    m_pIndex.reset();
}
