#pragma once
// Arrays, string lists and the string map, with the value semantics the module's data relies on.

#include "FlatIndex.h"
#include "String.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

// A forward declaration is enough here, and it avoids a cycle, since Archive.h includes this
// header and defines CArray::Serialize.
class CArchive;

template <class TYPE>
class CArray
{
public:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;
    CArray(CArray&&) noexcept = default;
    CArray& operator=(CArray&&) noexcept = default;
    ~CArray() = default; // not virtual: element types may still be incomplete where arrays are declared

    int GetSize() const { return int(m_data.size()); }
    int GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // Gives -1 for an empty array.
    int GetUpperBound() const { return GetSize() - 1; }
    void SetSize(int nNewSize)
    {
        if (nNewSize < 0)
            throw std::invalid_argument("negative array size");
        // Growing adds value-initialised elements, and shrinking drops those at the end.
        m_data.resize(size_t(nNewSize));
    }
    void RemoveAll() { m_data.clear(); }

    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it as it does
    // for one past the end.
    TYPE& ElementAt(int nIndex) { return m_data.at(size_t(nIndex)); }
    const TYPE& ElementAt(int nIndex) const { return m_data.at(size_t(nIndex)); }
    TYPE& GetAt(int nIndex) { return ElementAt(nIndex); }
    const TYPE& GetAt(int nIndex) const { return ElementAt(nIndex); }
    void SetAt(int nIndex, const TYPE& value) { ElementAt(nIndex) = value; }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](int nIndex) const { return ElementAt(nIndex); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    int Add(const TYPE& value)
    {
        m_data.push_back(value);
        return GetUpperBound();
    }
    // Returns the index of the first element appended: adding 2 elements to an array of 3 returns
    // 3.
    int Append(const CArray& src)
    {
        const int nOld = GetSize();
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return nOld;
    }
    void Copy(const CArray& src)
    {
        if (this != &src)
            m_data = src.m_data;
    }
    void InsertAt(int nIndex, const TYPE& value, int nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            throw std::out_of_range("bad insert index");
        // An index past the end pads the gap with value-initialised elements: inserting one value
        // at 5 into an array of 2 fills 2 to 4 and leaves 6 elements.
        if (size_t(nIndex) > m_data.size())
            m_data.resize(size_t(nIndex));
        m_data.insert(m_data.begin() + nIndex, size_t(nCount), value);
    }
    void RemoveAt(int nIndex, int nCount = 1)
    {
        // The sum is taken in size_t, so a large index and count cannot overflow int and slip past
        // the check.
        if (nIndex < 0 || nCount < 0 || size_t(nIndex) + size_t(nCount) > m_data.size())
            throw std::out_of_range("bad remove index");
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    // Serialises every element through its own Serialize, in index order.
    void Serialize(CArchive& ar);

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

protected:
    std::vector<TYPE> m_data;
};

class CStringArray : public CArray<CString>
{
public:
    void Serialize(CArchive& ar);
};

// A string map that iterates in insertion order. The pairs sit in a deque, which keeps them in
// place as it grows, and are found through a flat index of their numbers: a large map (the
// breakpoint data, a million entries) costs its strings and a few words a pair.
class CMapStringToString
{
public:
    typedef size_t POSITION_INDEX;
    struct CPair
    {
        CString key;
        CString value;
    };

    // The block size is accepted but has no effect.
    explicit CMapStringToString(int nBlockSize = 10) { (void)nBlockSize; }

    int GetCount() const { return int(m_pairs.size()); }
    int GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_pairs.empty(); }

    BOOL Lookup(const wchar_t* key, CString& rValue) const;
    const CPair* PLookup(const wchar_t* key) const;
    void SetAt(const wchar_t* key, const wchar_t* value);
    CString& operator[](const wchar_t* key);
    void RemoveAll();

    // Walk in insertion order.
    const std::deque<CPair>& Pairs() const { return m_pairs; }

    void Serialize(CArchive& ar);

    CMapStringToString(const CMapStringToString& other) { *this = other; }
    CMapStringToString& operator=(const CMapStringToString& other);

private:
    size_t Find(std::wstring_view key, uint32_t nHash) const;
    CString& Insert(CString&& key, uint32_t nHash);

    std::deque<CPair> m_pairs;
    CFlatIndex m_index;
};
