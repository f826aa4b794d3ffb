#pragma once
// Line writers shared by the stylesheet sections: every line ends with CR LF.

#include "host/QuorvexExtension.h"
#include "util/Format.h"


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

// A line with one inserted number, written without a text of its own: per-item rules of a long
// menu would otherwise make a few small texts per item.
inline void Line(CString& out, const wchar_t* pszBefore, int nValue, const wchar_t* pszAfter)
{
    out += pszBefore;
    AppendInt(out, nValue);
    out += pszAfter;
    out += L"\r\n";
}

// The rules of GetIconCSS, written onto the end of a text.
void AppendIconRules(CString& out, const CQuorvexExtension& ext, const CStringArray& arrIconNames, int nFontSize,
                     int nMargin);
// Trigger button, list and link resets, close button and the overlay's base box.
void AppendButtonRules(CString& out, const CQuorvexExtension& ext);
// Open and close states of the overlay, its animations and the narrow-screen rules.
void AppendOverlayRules(CString& out, const CQuorvexExtension& ext);
} // namespace css
