/*
 * Turns an icon font's library name into a font file or a drawable family name, using the folder
 * stored by the host's slot. The family lookup tries a fixed table first, then the full name
 * inside the font file, and falls back to the name it was given, so a missing or unreadable file
 * still yields a usable text.
 */
#include "host/QuorvexExtension.h"
#include "icons/FontFace.h"
#include "icons/GlyphMap.h"

// The font library folder the host names, and the two lookups on it: a font's file and the family
// name by which the font can be drawn.

namespace
{
// Rows are matched by exact, case-sensitive comparison: "Feather" gives "feathericon" without
// touching the disk, while "feather" misses and goes on to the font file.
const struct
{
    const wchar_t* pszLibraryName;
    const wchar_t* pszFamilyName;
} IconFontFamilyTable[] = {
    {L"Font Awesome", L"FontAwesome"},
    {L"Material Icons", L"Material Icons"},
    {L"Drip Icons", L"dripicons-v2"},
    {L"Elusive Icons", L"elusiveicons"},
    {L"Feather", L"feathericon"},
    {L"Font Awesome 5 Brands", L"Font Awesome 5 Brands"},
    {L"Font Awesome 5 Regular", L"Font Awesome 5 Free"},
    {L"Font Awesome 5 Solid", L"Font Awesome 5 Free Solid"},
    {L"Foundation Icons", L"fontcustom"},
    {L"Glyphicons Halflings", L"GLYPHICONS Halflings"},
    {L"Ionicons", L"Ionicons"},
    {L"Linea Arrows", L"linea-arrows-10"},
    {L"Linea Basic", L"linea-basic-10"},
    {L"Linea Basic Elaboration", L"linea-basic-elaboration-10"},
    {L"Linea Ecommerce", L"linea-ecommerce-10"},
    {L"Linea Music", L"linea-music-10"},
    {L"Linea Software", L"linea-software-10"},
    {L"Linea Weather", L"linea-weather-10"},
    {L"Linearicons Free", L"Linearicons-Free"},
    {L"LineAwesome", L"LineAwesome"},
    {L"Open Iconic", L"Icons iconic"},
};
} // namespace

void CQuorvexExtension::DoSetFontLibraryFolder(const wchar_t* pszLibraryFolder, const wchar_t* pszFontAwesomeFolder)
{
    m_strFontLibraryFolder = pszLibraryFolder;
    m_strFontAwesomeFolder = pszFontAwesomeFolder;
}

CString CQuorvexExtension::DoGetFontLibrary()
{
    // With inline SVG on, the host gets an empty text even when m_strIconFont is set.
    if (m_bInlineSVG)
        return CString();
    return m_strIconFont;
}

CString CQuorvexExtension::GetIconFontFileName(LPCTSTR pszFont)
{
    return FirstFileMatching(m_strFontLibraryFolder + pszFont + L"/*.ttf");
}

CString CQuorvexExtension::GetFamilyName(LPCTSTR pszFont)
{
    const CString strFont(pszFont);
    for (const auto& row : IconFontFamilyTable)
        if (strFont == row.pszLibraryName)
            return row.pszFamilyName;

    const CString strFile = GetIconFontFileName(pszFont);
    if (strFile.IsEmpty())
        return strFont;
    CFontFace face;
    if (!face.Open(strFile))
        return strFont;
    // GetFullName already falls back to the face's family name, so this is empty only when both
    // are.
    const CString strName = face.GetFullName();
    return strName.IsEmpty() ? strFont : strName;
}
