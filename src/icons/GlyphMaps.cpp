#include "host/QuorvexExtension.h"
#include "icons/GlyphMap.h"
#include "icons/IconTables.h"
#include "util/Format.h"

// Glyph maps: the list of "name|code" entries of an icon font, and the cached glyph of one icon.

namespace
{
// Printable ASCII, offered as icons of a font that brings no map of its own.
const wchar_t kFallbackCharacters[] =
    L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890`-=[]\\;',./~!@#$%^&*()_+{}|:\"<>?";

// "%04x" of a code point, written directly into a buffer of at least 9 characters; returns the
// length. A formatted print per entry took most of the time of building a map.
size_t WriteHex4(wchar_t* pBuffer, unsigned nCode)
{
    static const wchar_t kDigits[] = L"0123456789abcdef";
    wchar_t digits[8];
    size_t n = 0;
    for (; nCode != 0 || n < 4; nCode >>= 4)
        digits[n++] = kDigits[nCode & 0xF];
    for (size_t i = 0; i < n; ++i)
        pBuffer[i] = digits[n - 1 - i];
    return n;
}

int VisitTable(const CIconTableRow* pRows, int nRows, const GlyphMapVisitor& visit)
{
    wchar_t code[9];
    for (int i = 0; i < nRows; ++i)
        visit(pRows[i].pszName, std::wstring_view(code, WriteHex4(code, pRows[i].nCode)));
    return nRows;
}


// A map's code is a code point in hexadecimal, one to six digits. It is written into the page's
// style element, where anything else could end a string, a rule or the element itself.
bool IsHexCode(std::wstring_view code)
{
    if (code.empty() || code.size() > 6)
        return false;
    for (const wchar_t ch : code)
    {
        if (!((ch >= L'0' && ch <= L'9') || (ch >= L'a' && ch <= L'f') || (ch >= L'A' && ch <= L'F')))
            return false;
    }
    return true;
}

int VisitMapFile(const CString& strFile, const GlyphMapVisitor& visit)
{
    CXmlDocument doc;
    if (doc.LoadJsonFile(strFile) != 0)
        return 0;
    int nEntries = 0;
    for (const CXmlElement* pIcons : doc.m_Root.m_Children)
    {
        if (pIcons->m_strName.CompareNoCase(L"icons") != 0)
            continue;
        for (const CXmlElement* pCode : pIcons->m_Children)
        {
            if (!IsHexCode(pCode->m_strName.Str()))
                continue;
            for (const CXmlElement* pName : pCode->m_Children)
            {
                visit(pName->GetValue().Str(), pCode->m_strName.Str());
                ++nEntries;
            }
        }
    }
    return nEntries;
}
} // namespace

unsigned ReadGlyphCode(const CString& strCode)
{
    if (strCode.GetLength() == 1)
        return unsigned(strCode[0]);
    unsigned nValue = 0;
    for (int i = 0; i < strCode.GetLength(); ++i)
    {
        const wchar_t ch = strCode[i];
        unsigned nDigit;
        if (ch >= L'0' && ch <= L'9')
            nDigit = unsigned(ch - L'0');
        else if (ch >= L'a' && ch <= L'f')
            nDigit = unsigned(ch - L'a' + 10);
        else if (ch >= L'A' && ch <= L'F')
            nDigit = unsigned(ch - L'A' + 10);
        else
            break;
        nValue = (nValue << 4) | nDigit;
    }
    return nValue;
}

CString FirstFileMatching(const CString& strPattern, BOOL* pbMatched)
{
    CFileFind finder;
    BOOL bWorking = finder.FindFile(strPattern);
    if (pbMatched)
        *pbMatched = bWorking;
    while (bWorking)
    {
        bWorking = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        return finder.GetFilePath();
    }
    return CString();
}

int VisitIconFontMap(const CString& strLibraryFolder, const CString& strFont, const GlyphMapVisitor& visit)
{
    if (strFont == L"Font Awesome")
        return VisitTable(FontAwesomeIconTable, FontAwesomeIconTableSize, visit);
    if (strFont == L"Material Icons")
        return VisitTable(MaterialIconTable, MaterialIconTableSize, visit);
    if (strFont.CompareNoCase(L"glyphicons halflings") == 0)
    {
        // A glyph's name is its own code.
        wchar_t code[9];
        for (int i = 0; i < GlyphiconsCodeTableSize; ++i)
        {
            const std::wstring_view text(code, WriteHex4(code, GlyphiconsCodeTable[i]));
            visit(text, text);
        }
        return GlyphiconsCodeTableSize;
    }
    const CString strFolder = strLibraryFolder + strFont + L"/";
    BOOL bMatched = FALSE;
    CString strFile = FirstFileMatching(strFolder + L"*.json", &bMatched);
    if (!bMatched)
        strFile = FirstFileMatching(strFolder + L"*.ijmap", &bMatched);
    return strFile.IsEmpty() ? 0 : VisitMapFile(strFile, visit);
}

namespace
{
const CIconTableRow* BuiltInTable(const CString& strFont, int& nRows)
{
    if (strFont == L"Font Awesome")
        return nRows = FontAwesomeIconTableSize, FontAwesomeIconTable;
    if (strFont == L"Material Icons")
        return nRows = MaterialIconTableSize, MaterialIconTable;
    return nRows = 0, nullptr;
}
} // namespace

int BuiltInMapSize(const CString& strFont)
{
    int nRows;
    BuiltInTable(strFont, nRows);
    return nRows;
}

void VisitBuiltInEntry(const CString& strFont, const CString& strName, const GlyphMapVisitor& visit)
{
    int nRows;
    const CIconTableRow* pRows = BuiltInTable(strFont, nRows);
    // No table name holds a NUL, which would end the searched text early.
    if (!pRows || strName.Str().find(L'\0') != std::wstring::npos)
        return;
    if (const CIconTableRow* pRow = FindIconRow(pRows, nRows, strName))
    {
        wchar_t code[9];
        visit(pRow->pszName, std::wstring_view(code, WriteHex4(code, pRow->nCode)));
    }
}

void VisitFallbackMap(const GlyphMapVisitor& visit)
{
    for (const wchar_t* p = kFallbackCharacters; *p; ++p)
        visit(std::wstring_view(p, 1), std::wstring_view(p, 1));
}

void CQuorvexExtension::GetIconFontMap(LPCTSTR pszFont, CStringArray& arrEntries)
{
    auto add = [&arrEntries](std::wstring_view name, std::wstring_view code) {
        std::wstring entry;
        entry.reserve(name.size() + 1 + code.size());
        entry.append(name).append(1, L'|').append(code);
        arrEntries.Add(CString(std::move(entry)));
    };
    VisitIconFontMap(m_strFontLibraryFolder, pszFont, add);
    if (arrEntries.IsEmpty())
        VisitFallbackMap(add);
}

CString CQuorvexExtension::GetIconFontGlyph(LPCTSTR pszFont, LPCTSTR pszIcon)
{
    const CString strKey = CString(pszFont) + L"|" + pszIcon;
    if (const CMapStringToString::CPair* pPair = m_GlyphCache.PLookup(strKey))
        return pPair->value;

    CStringArray arrMap;
    GetIconFontMap(pszFont, arrMap);
    for (const CString& strEntry : arrMap)
    {
        if (ExtractSubString(strEntry, 0, L'|').CompareNoCase(pszIcon) != 0)
            continue;
        unsigned nCode = ReadGlyphCode(ExtractSubString(strEntry, 1, L'|'));
        // A wide character holds every code point; only values beyond them keep their low 16 bits.
        if (nCode > 0x10FFFF)
            nCode &= 0xFFFF;
        const CString strGlyph = nCode ? CString(wchar_t(nCode)) : CString();
        m_GlyphCache.SetAt(strKey, strGlyph);
        return strGlyph;
    }
    return CString();
}
