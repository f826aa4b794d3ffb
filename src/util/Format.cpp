#include "Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cwchar>

// Hot in page output, so written directly rather than through the printf machinery; the text is
// what "%d" gives.
void AppendInt(CString& out, int nValue)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, nValue);
    out.Str().append(buffer, result.ptr);
}

CString IntToString(int nValue)
{
    CString out;
    AppendInt(out, nValue);
    return out;
}

// Written with to_chars, which knows no locale: printf would put the user's decimal comma into the
// stylesheet once Qt has switched the C library to the desktop's locale. The digits are those of "%.Nf".
CString FloatToString(float fValue, int nDecimals)
{
    // A float's exact decimal expansion ends within 149 places; further places are zeros, which
    // the trimming below removes again. No decimals below zero.
    const int nPrecision = std::clamp(nDecimals, 0, 160);
    char buffer[64 + 160];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(fValue), std::chars_format::fixed,
                                      nPrecision);
    const CString strValue(std::wstring(buffer, result.ptr));
    CString strInteger = ExtractSubString(strValue, 0, L'.');
    CString strFraction = ExtractSubString(strValue, 1, L'.');
    strFraction.TrimRight(L"0.");
    if (strFraction.IsEmpty())
        return strInteger;
    return strInteger + L"." + strFraction;
}

int RoundToInt(double dValue)
{
    if (dValue > 0)
        return int(dValue + 0.5);
    if (dValue < 0)
        return int(dValue - 0.5);
    return 0;
}

// "#%02X%02X%02X" of red, green and blue, written directly for the same reason.
void AppendColor(CString& out, COLORREF crColor)
{
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    wchar_t text[7] = {L'#'};
    const unsigned bytes[3] = {GetRValue(crColor), GetGValue(crColor), GetBValue(crColor)};
    for (int i = 0; i < 3; ++i)
    {
        text[1 + 2 * i] = kDigits[bytes[i] >> 4];
        text[2 + 2 * i] = kDigits[bytes[i] & 15];
    }
    out.Str().append(text, 7);
}

CString ColorToHtml(COLORREF crColor)
{
    CString out;
    AppendColor(out, crColor);
    return out;
}

CString FontSizeToPixels(int nSize)
{
    static const struct
    {
        int nMax;
        const wchar_t* pszPixels;
    } kTable[] = {
        {6, L"8"},   {7, L"9.3"}, {8, L"11"}, {9, L"12"},  {10, L"13"}, {11, L"15"}, {12, L"16"},
        {13, L"17"}, {14, L"19"}, {15, L"20"}, {16, L"21"}, {18, L"24"}, {20, L"27"}, {22, L"29"},
        {24, L"32"}, {26, L"35"}, {28, L"37"}, {32, L"43"}, {36, L"48"}, {40, L"53"}, {48, L"64"},
        {56, L"75"}, {64, L"85"}, {72, L"96"}, {80, L"107"}, {96, L"128"},
    };
    for (const auto& row : kTable)
        if (nSize <= row.nMax)
            return row.pszPixels;
    return L"12";
}

CString ExtractSubString(const wchar_t* pszText, int nIndex, wchar_t chSeparator)
{
    if (!pszText || nIndex < 0)
        return CString();
    const wchar_t* p = pszText;
    for (; nIndex > 0; --nIndex)
    {
        p = std::wcschr(p, chSeparator);
        if (!p || chSeparator == 0)
            return CString();
        ++p;
    }
    const wchar_t* pEnd = chSeparator ? std::wcschr(p, chSeparator) : nullptr;
    return pEnd ? CString(p, int(pEnd - p)) : CString(p);
}

void AddUniqueString(CStringArray& arr, const wchar_t* pszText)
{
    for (const CString& s : arr)
        if (s == pszText)
            return;
    arr.Add(pszText);
}

BOOL IsFontAwesome(const CString& strFont)
{
    return strFont == L"Font Awesome" || strFont == L"FontAwesome";
}

BOOL IsMaterialIcons(const CString& strFont)
{
    return strFont == L"Material Icons";
}

CString SpacesToDashes(const wchar_t* pszText)
{
    CString s(pszText);
    s.Replace(L' ', L'-');
    s.Replace(L'.', L'-');
    return s;
}

int FindLastPathSeparator(const CString& strPath, int nStart)
{
    for (int i = strPath.GetLength() - 1; i >= nStart && i >= 0; --i)
        if (IsPathSeparator(strPath[i]))
            return i;
    return -1;
}

CString GetFileTitleFromPath(const wchar_t* pszPath)
{
    const CString strPath(pszPath);
    const int nSep = FindLastPathSeparator(strPath);
    return nSep < 0 ? strPath : strPath.Mid(nSep + 1);
}

BOOL CreateFolderPath(const wchar_t* pszPath)
{
    const CString strPath(pszPath);
    for (int i = 1; i < strPath.GetLength(); ++i)
        if (IsPathSeparator(strPath[i]))
            CreateDirectoryW(strPath.Left(i));
    return CreateDirectoryW(strPath);
}

int StringToInt(const wchar_t* pszText)
{
    if (!pszText)
        return 0;
    const wchar_t* p = pszText;
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r'))
        ++p;
    const bool bNegative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    // The magnitude stops growing once it is past the range, so that any number of digits saturates.
    long long nMagnitude = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        if (nMagnitude <= INT_MAX)
            nMagnitude = nMagnitude * 10 + (*p - L'0');
    if (bNegative)
        return nMagnitude > -(long long)INT_MIN ? INT_MIN : int(-nMagnitude);
    return nMagnitude > INT_MAX ? INT_MAX : int(nMagnitude);
}
