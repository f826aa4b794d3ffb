#pragma once
// Random widgets for round-trip tests: every stored setting, menus up to six levels and 500 items,
// texts with characters of every kind (control characters, all planes, but no NUL and no lone
// surrogate halves, which no text form can carry).

#include "host/QuorvexExtension.h"
#include "support/Records.h"

#include <random>

namespace testsupport
{
inline CString RandomText(std::mt19937& rng, int nMaxLength = 24)
{
    std::uniform_int_distribution<int> length(0, nMaxLength);
    std::uniform_int_distribution<int> kind(0, 5);
    std::wstring s;
    for (int n = length(rng); n > 0; --n)
    {
        char32_t cp = 0;
        switch (kind(rng))
        {
        case 0: cp = std::uniform_int_distribution<char32_t>(1, 0x1F)(rng); break;        // control
        case 1: cp = std::uniform_int_distribution<char32_t>(0x20, 0x7E)(rng); break;     // ASCII
        case 2: cp = std::uniform_int_distribution<char32_t>(0x80, 0x7FF)(rng); break;    // two bytes
        case 3: cp = std::uniform_int_distribution<char32_t>(0x800, 0xD7FF)(rng); break;  // below surrogates
        case 4: cp = std::uniform_int_distribution<char32_t>(0xE000, 0xFFFF)(rng); break; // above them
        default: cp = std::uniform_int_distribution<char32_t>(0x10000, 0x10FFFF)(rng); break;
        }
        s += wchar_t(cp);
    }
    return CString(std::move(s));
}

inline void RandomItems(std::mt19937& rng, CMenuItemArray& items, int nDepth, int& nBudget)
{
    std::uniform_int_distribution<int> count(0, nDepth == 1 ? 12 : 5);
    for (int n = count(rng); n > 0 && nBudget > 0; --n, --nBudget)
    {
        CMenuItem item;
        item.m_strText = RandomText(rng);
        item.m_strURL = RandomText(rng, 40);
        item.m_strTarget = RandomText(rng, 8);
        item.m_strIcon = RandomText(rng, 12);
        item.m_strTextCopy = RandomText(rng);
        item.m_crColor = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? COLORREF(-1) : COLORREF(rng());
        if (nDepth < 6)
            RandomItems(rng, item.m_SubItems, nDepth + 1, nBudget);
        items.Add(item);
    }
}

// Fills every stored field of the object with random values.
inline void Randomize(CQuorvexExtension& ext, std::mt19937& rng)
{
    auto i32 = [&rng]() { return int(rng()); };
    for (int* p : {&ext.m_nID, &ext.m_nFontSizeMain, &ext.m_nFontSizeSub, &ext.m_nReserved1, &ext.m_nFontStyle,
                   &ext.m_nReserved2, &ext.m_nReserved3, &ext.m_nReserved4, &ext.m_nReserved5, &ext.m_nReserved6,
                   &ext.m_nReserved7, &ext.m_nReserved8, &ext.m_nAnimation, &ext.m_nDuration, &ext.m_nEasing,
                   &ext.m_nIconSize, &ext.m_nBorderRadius, &ext.m_nBorderWidth})
        *p = i32();
    for (COLORREF* p : {&ext.m_crText, &ext.m_crIcon, &ext.m_crBorder, &ext.m_crBackground})
        *p = COLORREF(rng());
    ext.m_strFontName = RandomText(rng);
    ext.m_strBreakpoint = RandomText(rng, 6);
    ext.m_strIconFont = RandomText(rng);
    ext.m_bInlineSVG = BOOL(rng() % 2);
    ext.m_BreakpointData.RemoveAll();
    for (int n = int(rng() % 5); n > 0; --n)
        ext.m_BreakpointData.SetAt(RandomText(rng, 6), RandomText(rng, 8));
    ext.m_Items.RemoveAll();
    int nBudget = std::uniform_int_distribution<int>(0, 500)(rng);
    RandomItems(rng, ext.m_Items, 1, nBudget);
}

} // namespace testsupport
