#pragma once
// The 140 named colours of the colour popup, in the order of its cells (row by row, 14 a row).

#include "platform/Types.h"

struct CNamedColor
{
    COLORREF crColor;
    const wchar_t* pszName;
};

constexpr int kNamedColorCount = 140;
extern const CNamedColor NamedColorTable[kNamedColorCount];
