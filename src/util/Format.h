#pragma once
// Turning settings into page and dialog text, and the few file chores of publishing.

#include "platform/Platform.h"

#include <climits>
#include <cstddef>
#include <cstdint>

CString IntToString(int nValue);
// IntToString and ColorToHtml written onto the end of a text, without a text of their own.
void AppendInt(CString& out, int nValue);
void AppendColor(CString& out, COLORREF crColor);
CString FloatToString(float fValue, int nDecimals);
int RoundToInt(double dValue);
CString ColorToHtml(COLORREF crColor);
CString FontSizeToPixels(int nSize);
CString ExtractSubString(const wchar_t* pszText, int nIndex, wchar_t chSeparator);
void AddUniqueString(CStringArray& arr, const wchar_t* pszText);
BOOL IsFontAwesome(const CString& strFont);
BOOL IsMaterialIcons(const CString& strFont);
CString SpacesToDashes(const wchar_t* pszText);
CString GetFileTitleFromPath(const wchar_t* pszPath);
// Creates every missing folder of the path; the result is that of the last creation only (TRUE when
// it was made, FALSE when it failed or already existed).
BOOL CreateFolderPath(const wchar_t* pszPath);
// Writes the module's resource into the folder under its lower-cased name: 1 when written or when the
// module has no such resource, 0 when the file could not be written.
int SaveResourceToFile(const wchar_t* pszName, const wchar_t* pszType, const wchar_t* pszFolder);
// Opens the help document beside the module file at strModulePath; silent when there is none.
void OpenHelpFile(const CString& strModulePath);

// Leading decimal conversion as the desktop C runtime's atoi does it: blanks, a sign, the digits; no
// digits give 0, and numbers beyond the int range give INT_MAX or INT_MIN. Independent of the locale.
int StringToInt(const wchar_t* pszText);
// 32-bit integer arithmetic that wraps on overflow, as the widget's stored settings may hold any value:
// the result of the same sum or product in 32-bit two's complement, without undefined behaviour.
constexpr int WrapInt(long long nValue) { return int(static_cast<unsigned int>(static_cast<unsigned long long>(nValue))); }
// Sums of sizes that stop at SIZE_MAX instead of wrapping round to a small number: a size too large
// for memory must fail where it is used rather than pass as a small one.
constexpr size_t AddSizes(size_t nA, size_t nB) { return nA > SIZE_MAX - nB ? SIZE_MAX : nA + nB; }
// A size as the int that CString takes, INT_MAX when it is larger.
constexpr int SizeToInt(size_t nSize) { return nSize > size_t(INT_MAX) ? INT_MAX : int(nSize); }
// True for the separators of a file path on this system: backslash and slash.
inline bool IsPathSeparator(wchar_t ch) { return ch == L'\\' || ch == L'/'; }
// Index of the last path separator at or after nStart, or -1.
int FindLastPathSeparator(const CString& strPath, int nStart = 0);
