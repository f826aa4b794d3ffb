#pragma once
// A walk over the descendants of an element in document order (an element, then its children,
// then its next sibling) that keeps its place in a list of its own instead of recursing, so that
// any depth a file brings in is walked with a few bytes per level.

#include "xml/XmlDocument.h"

#include <vector>

class CXmlDescendantWalk
{
public:
    explicit CXmlDescendantWalk(const CXmlElement* pTop)
    {
        if (pTop)
            m_levels.push_back(pTop->m_Children.begin());
    }

    // The next descendant, nullptr when the walk is over.
    CXmlElement* Next()
    {
        if (m_pLast && !m_bSkip && !m_pLast->m_Children.empty())
            m_levels.push_back(m_pLast->m_Children.begin());
        m_bSkip = false;
        while (!m_levels.empty())
        {
            CXmlChildList::iterator& it = m_levels.back();
            if (it == CXmlChildList::iterator())
            {
                m_levels.pop_back();
                continue;
            }
            m_pLast = *it;
            ++it;
            return m_pLast;
        }
        m_pLast = nullptr;
        return nullptr;
    }

    // The walk leaves out everything below the element Next gave last.
    void SkipChildren() { m_bSkip = true; }

    // Level of the element Next gave last: 1 for a child of the top element.
    size_t Depth() const { return m_levels.size(); }

private:
    std::vector<CXmlChildList::iterator> m_levels;
    CXmlElement* m_pLast = nullptr;
    bool m_bSkip = false;
};

// The first descendant of pTop in document order for which test holds, or nullptr.
template <class Test>
CXmlElement* FindDescendant(const CXmlElement* pTop, Test test)
{
    CXmlDescendantWalk walk(pTop);
    while (CXmlElement* p = walk.Next())
        if (test(p))
            return p;
    return nullptr;
}
