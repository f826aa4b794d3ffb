#pragma once
// Line writers shared by the stylesheet sections: every line ends with CR LF.

#include "host/QuorvexExtension.h"

#include <charconv>

namespace css
{
inline void Line(CString& out, const wchar_t* pszLine)
{
    out += pszLine;
    out += L"\r\n";
}

// A line with one inserted value between two fixed pieces.
inline void Line(CString& out, const wchar_t* pszBefore, const CString& strValue, const wchar_t* pszAfter)
{
    out += pszBefore;
    out += strValue;
    out += pszAfter;
    out += L"\r\n";
}

// The rules repeated per item need their numbers and colours fast: the same text as IntToString
// and ColorToHtml give, without a trip through the printf machinery for every item.
inline CString Decimal(int nValue)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, nValue);
    return CString(std::wstring(buffer, result.ptr));
}

inline CString HtmlColour(COLORREF crColor)
{
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    wchar_t text[7] = {L'#'};
    const unsigned bytes[3] = {GetRValue(crColor), GetGValue(crColor), GetBValue(crColor)};
    for (int i = 0; i < 3; ++i)
    {
        text[1 + 2 * i] = kDigits[bytes[i] >> 4];
        text[2 + 2 * i] = kDigits[bytes[i] & 15];
    }
    return CString(text, 7);
}

// Trigger button, list and link resets, close button and the overlay's base box.
void AppendButtonRules(CString& out, const CQuorvexExtension& ext);
// Open and close states of the overlay, its animations and the narrow-screen rules.
void AppendOverlayRules(CString& out, const CQuorvexExtension& ext);
} // namespace css
