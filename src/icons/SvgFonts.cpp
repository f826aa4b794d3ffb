/*
 * Finds the outline of one icon by name in an SVG font file and hands it back as path text, along
 * with the font's em size and advance. Both lookups load their file anew on each call, compare the
 * name with a built-in table, go down from the root through defs to font, and share one glyph
 * search that differs just in its predicate. An unknown name, or a file without that structure or
 * glyph, gives an empty string.
 */
#include "host/QuorvexExtension.h"
#include "icons/IconTables.h"
#include "util/Format.h"

// Path data of a glyph as the SVG font files of Font Awesome and Material Icons write it.

namespace
{
const CXmlElement* FirstChildNamed(const CXmlElement& parent, LPCTSTR pszName)
{
    for (const CXmlElement* pChild : parent.m_Children)
        if (pChild->m_strName == pszName)
            return pChild;
    return nullptr;
}

const CXmlElement* FontElementOf(const CXmlDocument& doc)
{
    const CXmlElement* pDefs = FirstChildNamed(doc.m_Root, L"defs");
    return pDefs ? FirstChildNamed(*pDefs, L"font") : nullptr;
}

bool HasRow(const CIconTableRow* pRows, int nRows, LPCTSTR pszName)
{
    const CString strName(pszName);
    for (int i = 0; i < nRows; ++i)
        if (strName == pRows[i].pszName)
            return true;
    return false;
}

// Reads the font's numbers and gives the "d" of the first glyph the predicate accepts.
template <class MATCH>
CString FindGlyphData(const CXmlElement& font, int& nUnitsPerEm, int& nHorizAdvX, MATCH matches)
{
    // Children are visited in document order and the search ends at the first match, so
    // nUnitsPerEm is set only by a font-face that stands before the glyph; otherwise it keeps the
    // caller's value. nHorizAdvX comes from the font element and is set even when no glyph
    // matches.
    nHorizAdvX = StringToInt(font.GetAttribute(L"horiz-adv-x"));
    for (const CXmlElement* pChild : font.m_Children)
    {
        if (pChild->m_strName == L"font-face")
            nUnitsPerEm = StringToInt(pChild->GetAttribute(L"units-per-em"));
        else if (pChild->m_strName == L"glyph" && matches(*pChild))
            return pChild->GetAttribute(L"d");
    }
    return CString();
}
} // namespace

CString CQuorvexExtension::GetFontAwesomeSVG(LPCTSTR pszName, int& nUnitsPerEm, int& nHorizAdvX)
{
    CXmlDocument doc;
    doc.LoadFile(m_strFontAwesomeFolder + L"fontawesome-webfont.svg");
    CString strData;
    const CString strName(pszName);
    for (int i = 0; i < FontAwesomeIconTableSize; ++i)
    {
        if (strName != FontAwesomeIconTable[i].pszName)
            continue;
        CString strReference;
        // The unicode attribute is compared with the character reference as text: code 0xF015
        // gives &#xf015; in lower case, padded to at least four digits.
        strReference.Format(L"&#x%04x;", unsigned(FontAwesomeIconTable[i].nCode));
        const CXmlElement* pFont = FontElementOf(doc);
        if (!pFont)
            continue;
        const CString strFound = FindGlyphData(*pFont, nUnitsPerEm, nHorizAdvX, [&](const CXmlElement& glyph) {
            return glyph.GetAttribute(L"unicode") == strReference;
        });
        // A name listed in several rows takes the last one whose glyph has path data; a row
        // without any leaves the earlier result.
        if (!strFound.IsEmpty())
            strData = strFound;
    }
    return strData;
}

CString CQuorvexExtension::GetMaterialIconSVG(LPCTSTR pszName, int& nUnitsPerEm, int& nHorizAdvX)
{
    CXmlDocument doc;
    doc.LoadFile(m_strFontLibraryFolder + L"Material Icons/MaterialIcons-Regular.svg");
    if (!HasRow(MaterialIconTable, MaterialIconTableSize, pszName))
        return CString();
    const CXmlElement* pFont = FontElementOf(doc);
    if (!pFont)
        return CString();
    return FindGlyphData(*pFont, nUnitsPerEm, nHorizAdvX, [&](const CXmlElement& glyph) {
        CString strGlyphName = glyph.GetAttribute(L"glyph-name");
        // A glyph named 3d_rotation is compared as "3d rotation". Case is ignored here, although
        // HasRow has already required the table's exact spelling.
        strGlyphName.Replace(L'_', L' ');
        return strGlyphName.CompareNoCase(pszName) == 0;
    });
}
