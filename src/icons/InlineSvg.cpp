#include "host/QuorvexExtension.h"
#include "icons/FontFace.h"
#include "icons/GlyphPath.h"
#include "icons/IconTables.h"
#include "icons/InlineSvg.h"
#include "util/Format.h"

#include <cwchar>

// Inline SVG icons: the outline of an icon's glyph, centred in a square box of the menu's font size.

CString GetIconSvgText(LPCTSTR pszClass, int nEmSize, LPCTSTR pszPathData)
{
    CString strSvg;
    strSvg.Preallocate(int(std::wcslen(pszPathData)) + 256);
    strSvg += L"<svg class=\"";
    strSvg += pszClass;
    strSvg += L"\"";
    strSvg += L" viewBox=\"0 0 ";
    strSvg += IntToString(nEmSize);
    strSvg += L" ";
    strSvg += IntToString(nEmSize);
    strSvg += L"\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\">\r\n";
    strSvg += L"   <g transform=\"scale(";
    strSvg += L"1";
    strSvg += L")\">\r\n";
    strSvg += L"   <path";
    strSvg += L" d=\"";
    strSvg += pszPathData;
    strSvg += L"\"/>\r\n";
    strSvg += L"   </g>\r\n";
    strSvg += L"</svg>\r\n";
    return strSvg;
}

CString CQuorvexExtension::GetFontAwesomeFileName() { return m_strFontAwesomeFolder + L"fontawesome-webfont.ttf"; }

CString CQuorvexExtension::GetIconSVG(LPCTSTR pszIcon, LPCTSTR pszClass)
{
    // Ten times the pixel size of the top-level items, so that whole-number points keep the detail.
    const int nEmSize = 10 * StringToInt(FontSizeToPixels(m_nFontSizeMain));

    unsigned nCode = 0xF100;
    if (IsFontAwesome(m_strIconFont))
    {
        const CString strGlyph = GetFontAwesomeGlyph(pszIcon);
        nCode = strGlyph.IsEmpty() ? 0 : unsigned(strGlyph[0]);
    }
    else if (IsMaterialIcons(m_strIconFont))
        nCode = unsigned(GetMaterialIconCode(pszIcon));
    else
    {
        CStringArray arrMap;
        GetIconFontMap(m_strIconFont, arrMap);
        const CString strIcon(pszIcon);
        for (const CString& strEntry : arrMap)
            if (ExtractSubString(strEntry, 0, L'|') == strIcon)
            {
                nCode = ReadGlyphCode(ExtractSubString(strEntry, 1, L'|'));
                break;
            }
    }

    const CString strFontFile = IsFontAwesome(m_strIconFont) ? GetFontAwesomeFileName() : GetIconFontFileName(m_strIconFont);

    CString strData;
    CFontFace face;
    if (face.Open(strFontFile) && FT_Set_Pixel_Sizes(face.Face(), 0, FT_UInt(nEmSize)) == 0)
    {
        std::unique_ptr<CGlyphPath> pPath = CreateGlyphPath(int(nCode), face.Face());
        if (pPath && pPath->GetPointCount() > 0)
        {
            double x, y, width, height;
            pPath->GetBounds(x, y, width, height);
            // A glyph as wide as the box or wider stays where it is, also vertically.
            if (width < nEmSize)
                pPath->Translate((nEmSize - width) * 0.5, (nEmSize - height) * 0.5);
            strData = GetPathData(*pPath);
        }
    }

    return GetIconSvgText(pszClass, nEmSize, strData);
}
