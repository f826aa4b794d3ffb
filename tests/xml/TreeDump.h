#pragma once
// A compact text of an element tree, so that a whole tree is compared in one expectation:
//   name[key=value;...]='value'(child child ...)

#include "xml/XmlDocument.h"

#include <ostream>
#include <string>

// Readable failure messages for the module's text.
inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << text::ToUtf8(s) << '"';
}

inline std::string DumpElement(const CXmlElement& element)
{
    std::string out = text::ToUtf8(element.m_strName);
    if (!element.m_Attributes.IsEmpty())
    {
        out += "[";
        for (int i = 0; i < element.m_Attributes.GetCount(); ++i)
            out += text::ToUtf8(element.m_Attributes.KeyAt(i)) + "=" + text::ToUtf8(element.m_Attributes.ValueAt(i)) + ";";
        out += "]";
    }
    if (!element.m_strValue.IsEmpty())
        out += "='" + text::ToUtf8(element.m_strValue) + "'";
    if (!element.m_Children.empty())
    {
        out += "(";
        bool bFirst = true;
        for (const CXmlElement* pChild : element.m_Children)
        {
            if (!bFirst)
                out += " ";
            bFirst = false;
            out += DumpElement(*pChild);
        }
        out += ")";
    }
    return out;
}

// Elements on the chain of first children below the root, the root included.
inline size_t FirstChildDepth(const CXmlElement& root)
{
    size_t n = 1;
    for (const CXmlElement* p = &root; !p->m_Children.empty(); p = p->m_Children.front())
        ++n;
    return n;
}
