#include "XmlDocument.h"

#include <cstdint>

// Character references: written for elements that code builds, undone when a caller reads a value.

CString CXmlDocument::EscapeText(LPCTSTR pszText, BOOL bQuotes)
{
    CString strOut;
    if (!pszText)
        return strOut;
    std::wstring& out = strOut.Str();
    for (const wchar_t* p = pszText; *p; ++p)
    {
        const wchar_t ch = *p;
        switch (ch)
        {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += bQuotes ? L"&quot;" : L"\"";
            break;
        case L'\'':
            out += bQuotes ? L"&apos;" : L"'";
            break;
        default:
            if (unsigned(ch) > 0x7F)
                out += L"&#" + std::to_wstring(static_cast<unsigned long>(static_cast<uint32_t>(ch))) + L";";
            else
                out += ch;
        }
    }
    return strOut;
}

namespace
{
struct CNamedReference
{
    const wchar_t* pszName; // with its ';'
    wchar_t ch;
};

const CNamedReference kNamedReferences[] = {
    {L"amp;", L'&'}, {L"lt;", L'<'}, {L"gt;", L'>'}, {L"quot;", L'"'}, {L"apos;", L'\''}, {L"nbsp;", L' '},
};

// Length of the reference name at p when it matches without regard to case, else 0.
size_t MatchNoCase(const wchar_t* p, const wchar_t* pszName)
{
    size_t n = 0;
    for (; pszName[n]; ++n)
        if (text::FoldCase(p[n]) != pszName[n]) // the text ends with a 0 that matches no name
            return 0;
    return n;
}

// Reads a number the way "%lu" does (leading white space, an optional sign, decimal digits) and keeps
// its low 16 bits, which is all a character takes; any length of digits is safe. False without digits.
bool ReadCharacterCode(const wchar_t* p, wchar_t& ch)
{
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r'))
        ++p;
    bool bNegative = false;
    if (*p == L'+' || *p == L'-')
        bNegative = *p++ == L'-';
    if (*p < L'0' || *p > L'9')
        return false;
    unsigned nCode = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        nCode = (nCode * 10 + unsigned(*p - L'0')) & 0xFFFF;
    if (bNegative) // as an unsigned conversion of a negative number wraps around
        nCode = (0x10000 - nCode) & 0xFFFF;
    ch = wchar_t(nCode);
    return true;
}
} // namespace

CString CXmlDocument::UnescapeText(LPCTSTR pszText)
{
    CString strOut;
    if (!pszText)
        return strOut;
    std::wstring& out = strOut.Str();
    const wchar_t* p = pszText;
    while (*p)
    {
        if (*p != L'&')
        {
            out += *p++;
            continue;
        }
        ++p;
        if (!*p)
            break; // a final '&' is dropped
        bool bNamed = false;
        for (const CNamedReference& ref : kNamedReferences)
            if (const size_t n = MatchNoCase(p, ref.pszName))
            {
                out += ref.ch;
                p += n;
                bNamed = true;
                break;
            }
        if (bNamed)
            continue;
        if (*p == L'#')
        {
            ++p;
            if (!*p)
                break;
            wchar_t ch;
            if (ReadCharacterCode(p, ch))
                out += ch;
            while (*p && *p != L';')
                ++p;
            if (*p)
                ++p;
            continue;
        }
        out += L'&'; // reading goes on with the character after it
    }
    return strOut;
}
