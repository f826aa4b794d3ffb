#include "host/QuorvexExtension.h"
#include "icons/IconTables.h"
#include "util/Format.h"

// Glyph maps: the list of "name|code" entries of an icon font, and the cached glyph of one icon.

namespace
{
// Printable ASCII, offered as icons of a font that brings no map of its own.
const wchar_t kFallbackCharacters[] =
    L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890`-=[]\\;',./~!@#$%^&*()_+{}|:\"<>?";

void AppendTableEntries(const CIconTableRow* pRows, int nRows, CStringArray& arrEntries)
{
    CString strEntry;
    for (int i = 0; i < nRows; ++i)
    {
        strEntry.Format(L"%s|%04x", pRows[i].pszName, unsigned(pRows[i].nCode));
        arrEntries.Add(strEntry);
    }
}

// The first file (not folder) matching the pattern, or an empty text. bMatched tells whether the
// pattern matched anything at all, folders included.
CString FindFirstFile(const CString& strPattern, BOOL& bMatched)
{
    CFileFind finder;
    BOOL bWorking = finder.FindFile(strPattern);
    bMatched = bWorking;
    while (bWorking)
    {
        bWorking = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        return finder.GetFilePath();
    }
    return CString();
}

void AppendMapFileEntries(const CString& strFile, CStringArray& arrEntries)
{
    CXmlDocument doc;
    if (doc.LoadJsonFile(strFile) != 0)
        return;
    for (const CXmlElement* pIcons : doc.m_Root.m_Children)
    {
        if (pIcons->m_strName.CompareNoCase(L"icons") != 0)
            continue;
        for (const CXmlElement* pCode : pIcons->m_Children)
            for (const CXmlElement* pName : pCode->m_Children)
                arrEntries.Add(pName->GetValue() + L"|" + pCode->m_strName);
    }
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

void CQuorvexExtension::GetIconFontMap(LPCTSTR pszFont, CStringArray& arrEntries)
{
    const CString strFont(pszFont);
    if (strFont == L"Font Awesome")
        AppendTableEntries(FontAwesomeIconTable, FontAwesomeIconTableSize, arrEntries);
    else if (strFont == L"Material Icons")
        AppendTableEntries(MaterialIconTable, MaterialIconTableSize, arrEntries);
    else if (strFont.CompareNoCase(L"glyphicons halflings") != 0)
    {
        const CString strFolder = m_strFontLibraryFolder + strFont + L"/";
        BOOL bMatched = FALSE;
        CString strFile = FindFirstFile(strFolder + L"*.json", bMatched);
        if (!bMatched)
            strFile = FindFirstFile(strFolder + L"*.ijmap", bMatched);
        if (!strFile.IsEmpty())
            AppendMapFileEntries(strFile, arrEntries);
    }
    else
    {
        CString strEntry;
        for (int i = 0; i < GlyphiconsCodeTableSize; ++i)
        {
            strEntry.Format(L"%04x|%04x", unsigned(GlyphiconsCodeTable[i]), unsigned(GlyphiconsCodeTable[i]));
            arrEntries.Add(strEntry);
        }
    }

    if (arrEntries.IsEmpty())
        for (const wchar_t* p = kFallbackCharacters; *p; ++p)
            arrEntries.Add(CString(*p) + L"|" + CString(*p));
}

CString CQuorvexExtension::GetIconFontGlyph(LPCTSTR pszFont, LPCTSTR pszIcon)
{
    const CString strKey = CString(pszFont) + L"|" + pszIcon;
    for (const auto& pair : m_GlyphCache.Pairs())
        if (pair.key == strKey)
            return pair.value;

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
