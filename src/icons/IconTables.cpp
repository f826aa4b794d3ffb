#include "icons/IconTables.h"

#include <algorithm>
#include <cwchar>

// The rows run by name (in code point order of their characters) and no name stands twice, so a
// binary search finds the same row as a walk from the top.
const CIconTableRow* FindIconRow(const CIconTableRow* pRows, int nRows, LPCTSTR pszName)
{
    if (!pszName)
        return nullptr;
    const CIconTableRow* pEnd = pRows + nRows;
    const CIconTableRow* pRow = std::lower_bound(pRows, pEnd, pszName, [](const CIconTableRow& row, LPCTSTR psz) {
        return std::wcscmp(row.pszName, psz) < 0;
    });
    return pRow != pEnd && std::wcscmp(pRow->pszName, pszName) == 0 ? pRow : nullptr;
}

int GetFontAwesomeIconCount() { return FontAwesomeIconTableSize; }
int GetMaterialIconCount() { return MaterialIconTableSize; }

CString GetFontAwesomeGlyph(LPCTSTR pszName)
{
    const CIconTableRow* pRow = FindIconRow(FontAwesomeIconTable, FontAwesomeIconTableSize, pszName);
    return pRow ? CString(wchar_t(pRow->nCode)) : CString();
}

wchar_t GetMaterialIconCode(LPCTSTR pszName)
{
    const CIconTableRow* pRow = FindIconRow(MaterialIconTable, MaterialIconTableSize, pszName);
    return pRow ? wchar_t(pRow->nCode) : wchar_t(0xE88A);
}

CString GetMaterialIconGlyph(LPCTSTR pszName) { return CString(GetMaterialIconCode(pszName)); }
