#include "icons/InlineIcons.h"

#include "host/QuorvexExtension.h"
#include "icons/GlyphMap.h"
#include "icons/GlyphPath.h"
#include "icons/IconTables.h"
#include "icons/InlineSvg.h"
#include "util/Format.h"

#include <utility>

namespace
{
constexpr size_t kMaxDrawn = 4096;

// The code a library font draws when its map has no entry of the icon's name.
constexpr unsigned kUnlistedCode = 0xF100;
} // namespace

CInlineIcons::CInlineIcons(CQuorvexExtension& ext, LPCTSTR pszClass)
    : m_ext(ext), m_strClass(pszClass),
      // Ten times the pixel size of the top-level items, so that whole-number points keep the detail.
      m_nEmSize(10 * StringToInt(FontSizeToPixels(ext.m_nFontSizeMain)))
{
}

const CString& CInlineIcons::Svg(const CString& strIcon)
{
    const auto it = m_drawn.find(strIcon.Str());
    if (it != m_drawn.end())
        return it->second;
    CString strSvg = Draw(Code(strIcon));
    if (m_drawn.size() < kMaxDrawn)
        return m_drawn.emplace(strIcon.Str(), std::move(strSvg)).first->second;
    m_strUnkept = std::move(strSvg);
    return m_strUnkept;
}

unsigned CInlineIcons::Code(const CString& strIcon)
{
    if (IsFontAwesome(m_ext.m_strIconFont))
    {
        const CString strGlyph = GetFontAwesomeGlyph(strIcon);
        return strGlyph.IsEmpty() ? 0 : unsigned(strGlyph[0]);
    }
    if (IsMaterialIcons(m_ext.m_strIconFont))
        return unsigned(GetMaterialIconCode(strIcon));
    return LibraryCode(strIcon);
}

// The code of the first entry of the font's glyph map (the printable characters when the font has
// no entries) whose name is the icon's, matched exactly.
unsigned CInlineIcons::LibraryCode(const CString& strIcon)
{
    if (!m_bCodesRead)
    {
        m_bCodesRead = true;
        auto add = [this](std::wstring_view name, std::wstring_view code) {
            // The entry is "name|code" split at its first two bars; a bar inside either part moves them.
            if (name.find(L'|') == name.npos && code.find(L'|') == code.npos)
            {
                m_codes.try_emplace(std::wstring(name), ReadGlyphCode(CString(code)));
                return;
            }
            const CString strEntry = CString(name) + L"|" + CString(code);
            m_codes.try_emplace(ExtractSubString(strEntry, 0, L'|').Str(),
                                ReadGlyphCode(ExtractSubString(strEntry, 1, L'|')));
        };
        if (VisitIconFontMap(m_ext.m_strFontLibraryFolder, m_ext.m_strIconFont, add) == 0)
            VisitFallbackMap(add);
    }
    const auto it = m_codes.find(strIcon.Str());
    return it == m_codes.end() ? kUnlistedCode : it->second;
}

CString CInlineIcons::Draw(unsigned nCode)
{
    if (!m_bFaceTried)
    {
        m_bFaceTried = true;
        const CString strFontFile = IsFontAwesome(m_ext.m_strIconFont) ? m_ext.GetFontAwesomeFileName()
                                                                        : m_ext.GetIconFontFileName(m_ext.m_strIconFont);
        m_bFaceReady = m_face.Open(strFontFile) && FT_Set_Pixel_Sizes(m_face.Face(), 0, FT_UInt(m_nEmSize)) == 0;
    }
    CString strData;
    if (m_bFaceReady)
    {
        std::unique_ptr<CGlyphPath> pPath = CreateGlyphPath(int(nCode), m_face.Face());
        if (pPath && pPath->GetPointCount() > 0)
        {
            double x, y, width, height;
            pPath->GetBounds(x, y, width, height);
            // A glyph as wide as the box or wider stays where it is, also vertically.
            if (width < m_nEmSize)
                pPath->Translate((m_nEmSize - width) * 0.5, (m_nEmSize - height) * 0.5);
            strData = GetPathData(*pPath);
        }
    }
    return GetIconSvgText(m_strClass, m_nEmSize, strData);
}
