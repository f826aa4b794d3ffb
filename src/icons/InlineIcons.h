#pragma once
// Inline SVG icons for the items of one call. A menu shows few icons many times over, and every
// fresh icon would open the font file again and, for a library font, read its whole glyph map
// again: here the face is opened once, the map read once, and each icon name drawn once.

#include "icons/FontFace.h"
#include "platform/Platform.h"

#include <string>
#include <unordered_map>

class CQuorvexExtension;

class CInlineIcons
{
public:
    // The icons as GetIconSVG draws them with the widget's settings now, each of class pszClass.
    CInlineIcons(CQuorvexExtension& ext, LPCTSTR pszClass);
    CInlineIcons(const CInlineIcons&) = delete;
    CInlineIcons& operator=(const CInlineIcons&) = delete;

    // The SVG text of the icon named strIcon, valid until the next call.
    const CString& Svg(const CString& strIcon);

private:
    unsigned Code(const CString& strIcon);
    unsigned LibraryCode(const CString& strIcon);
    CString Draw(unsigned nCode);

    CQuorvexExtension& m_ext;
    const CString m_strClass;
    const int m_nEmSize;
    // The face, opened and sized on first use; m_bFaceReady tells whether that worked.
    CFontFace m_face;
    bool m_bFaceTried = false;
    bool m_bFaceReady = false;
    // A library font's codes by name, the first entry of a name winning; read on first use.
    std::unordered_map<std::wstring, unsigned> m_codes;
    bool m_bCodesRead = false;
    // Drawn icons by name. Bounded, so that a menu of countless different names does not keep a
    // second copy of all their pictures; names beyond the bound are drawn each time.
    std::unordered_map<std::wstring, CString> m_drawn;
    CString m_strUnkept; // the last picture drawn past the bound
};
