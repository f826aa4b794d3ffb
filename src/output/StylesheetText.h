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

// Trigger button, list and link resets, close button and the overlay's base box.
void AppendButtonRules(CString& out, const CQuorvexExtension& ext);
// Open and close states of the overlay, its animations and the narrow-screen rules.
void AppendOverlayRules(CString& out, const CQuorvexExtension& ext);
} // namespace css
