#include "icons/IconTables.h"

#include <cwchar>

namespace
{
const CIconTableRow* FindRow(const CIconTableRow* pRows, int nRows, LPCTSTR pszName)
{
    if (!pszName)
        return nullptr;
    for (int i = 0; i < nRows; ++i)
        if (std::wcscmp(pRows[i].pszName, pszName) == 0)
            return &pRows[i];
    return nullptr;
}
} // namespace

int GetFontAwesomeIconCount() { return FontAwesomeIconTableSize; }
int GetMaterialIconCount() { return MaterialIconTableSize; }

CString GetFontAwesomeGlyph(LPCTSTR pszName)
{
    const CIconTableRow* pRow = FindRow(FontAwesomeIconTable, FontAwesomeIconTableSize, pszName);
    return pRow ? CString(wchar_t(pRow->nCode)) : CString();
}

wchar_t GetMaterialIconCode(LPCTSTR pszName)
{
    const CIconTableRow* pRow = FindRow(MaterialIconTable, MaterialIconTableSize, pszName);
    return pRow ? wchar_t(pRow->nCode) : wchar_t(0xE88A);
}

CString GetMaterialIconGlyph(LPCTSTR pszName) { return CString(GetMaterialIconCode(pszName)); }
