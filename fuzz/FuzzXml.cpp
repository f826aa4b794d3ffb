// Site structures and SVG font files as they arrive from outside: any text parses, and the tree it
// gives can be walked and destroyed.

#include "xml/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CString text = text::FromAnsi(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    CXmlDocument doc;
    doc.Parse(text);
    for (CXmlElement* p = doc.GetFirstChild(&doc.m_Root); p; p = doc.GetNextChild(&doc.m_Root))
        (void)p->GetValue();
    (void)CXmlDocument::UnescapeText(text);
    (void)CXmlDocument::EscapeText(text, TRUE);
    return 0;
}
