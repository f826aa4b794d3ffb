#pragma once
// The attributes of one element: name to raw value, exact (case-sensitive) keys, a later value for the
// same name replaces the earlier one. Elements carry a handful of attributes, so a flat array searched
// front to back beats a hash table; an index is built only when one element collects very many, so
// that hostile input cannot make filling the map quadratic.

#include "platform/String.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class CXmlAttributeMap
{
public:
    struct CPair
    {
        CString key;
        CString value;
    };

    CXmlAttributeMap() = default;
    CXmlAttributeMap(const CXmlAttributeMap&) = delete;
    CXmlAttributeMap& operator=(const CXmlAttributeMap&) = delete;

    int GetCount() const { return int(m_pairs.size()); }
    int GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_pairs.empty(); }

    BOOL Lookup(const wchar_t* key, CString& rValue) const;
    const CPair* PLookup(const wchar_t* key) const { return Find(std::wstring_view(key ? key : L"")); }
    const CPair* Find(std::wstring_view key) const;
    void SetAt(const wchar_t* key, const wchar_t* value);
    // Sets a value given as a piece of a larger text, without a temporary string.
    void SetAt(std::wstring_view key, std::wstring_view value);
    CString& operator[](const wchar_t* key);
    void RemoveAll();
    void Reserve(size_t nCount) { m_pairs.reserve(nCount); }

    // In the order in which the names first appeared.
    const std::vector<CPair>& Pairs() const { return m_pairs; }
    auto begin() const { return m_pairs.begin(); }
    auto end() const { return m_pairs.end(); }

private:
    CPair& Slot(std::wstring_view key);

    std::vector<CPair> m_pairs;
    std::unique_ptr<std::unordered_map<std::wstring, size_t>> m_pIndex;
};
