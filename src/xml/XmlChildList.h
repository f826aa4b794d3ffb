#pragma once
// The children of an element in document order, linked through the children themselves: appending
// costs no allocation, and a walk is a walk along the siblings. Iterates like a standard container
// (range-for, begin/end, front/back, size, empty). A child belongs to one list only.

#include <cstddef>
#include <iterator>

class CXmlElement;

class CXmlChildList
{
public:
    class iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CXmlElement*;
        using difference_type = std::ptrdiff_t;
        using pointer = CXmlElement* const*;
        using reference = CXmlElement* const&;

        iterator() = default;
        explicit iterator(CXmlElement* p) : m_p(p) {}
        reference operator*() const { return m_p; }
        iterator& operator++();
        iterator operator++(int)
        {
            iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_p == b.m_p; }
        friend bool operator!=(const iterator& a, const iterator& b) { return a.m_p != b.m_p; }

    private:
        CXmlElement* m_p = nullptr;
    };
    using const_iterator = iterator;
    using value_type = CXmlElement*;
    using size_type = size_t;

    CXmlChildList() = default;
    CXmlChildList(const CXmlChildList&) = delete;
    CXmlChildList& operator=(const CXmlChildList&) = delete;

    bool empty() const { return m_nSize == 0; }
    size_t size() const { return m_nSize; }
    CXmlElement* front() const { return m_pFirst; }
    CXmlElement* back() const { return m_pLast; }
    iterator begin() const { return iterator(m_pFirst); }
    iterator end() const { return iterator(); }

    void push_back(CXmlElement* pChild);

private:
    friend class CXmlElement;

    CXmlElement* m_pFirst = nullptr;
    CXmlElement* m_pLast = nullptr;
    size_t m_nSize = 0;
};
