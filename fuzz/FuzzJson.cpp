// Glyph map files as they arrive from outside: every text gives one of the reader's codes, and an
// error leaves an empty tree.

#include "xml/XmlDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CString text = text::FromAnsi(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    CXmlDocument doc;
    const int rc = doc.ParseJson(text);
    if (rc != 0 && rc != -2 && rc != -3)
        std::abort();
    if (rc != 0 && (!doc.m_Root.m_Children.empty() || !doc.m_Root.m_strName.IsEmpty()))
        std::abort();
    return 0;
}
