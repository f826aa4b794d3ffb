/*
 * Opens a font file with FreeType and reads its display names. All faces share one library object,
 * made on first use, and each CFontFace owns at most one open face, which Close or the destructor
 * releases. GetFullName ranks the font's name records, decodes the better ones and falls back to
 * the family name when none gives text.
 */
#include "icons/FontFace.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

namespace
{
// Ties the library to static lifetime. A failed start leaves the pointer null, which Open checks
// before using it.
struct CLibraryHolder
{
    FT_Library library = nullptr;
    CLibraryHolder()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~CLibraryHolder()
    {
        if (library)
            FT_Done_FreeType(library);
    }
};

// Name records of Unicode and Windows platforms hold UTF-16 big-endian text.
CString DecodeUtf16BE(const FT_Byte* p, FT_UInt nLength)
{
    CString s;
    // A pair needs both bytes, so an odd last byte is ignored.
    for (FT_UInt i = 0; i + 1 < nLength; i += 2)
    {
        unsigned unit = (unsigned(p[i]) << 8) | p[i + 1];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < nLength)
        {
            const unsigned low = (unsigned(p[i + 2]) << 8) | p[i + 3];
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 +
                // 0x200 = 0x1F600. The extra step skips the low half; an unpaired half is added as
                // it stands.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        s += wchar_t(unit);
    }
    return s;
}

// Rank of a name record for display: English Windows names first, then any Unicode text, then the
// 8-bit Macintosh names; -1 for encodings that cannot be read here.
int RankOf(const FT_SfntName& name)
{
    if (name.platform_id == TT_PLATFORM_MICROSOFT &&
        (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_UCS_4 ||
         name.encoding_id == TT_MS_ID_SYMBOL_CS))
        return name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES ? 4 : 3;
    if (name.platform_id == TT_PLATFORM_APPLE_UNICODE)
        return 2;
    if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN)
        return 1;
    return -1;
}
} // namespace

CFontFace::~CFontFace() { Close(); }

FT_Library CFontFace::Library()
{
    static CLibraryHolder holder;
    return holder.library;
}

BOOL CFontFace::Open(LPCTSTR pszPath)
{
    // The old face is released before anything can fail, so a failed Open leaves no face rather
    // than the previous one.
    Close();
    FT_Library library = Library();
    if (!library || !pszPath || !*pszPath)
        return FALSE;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fs::ToSystemPath(pszPath).c_str(), 0, &face) != 0)
        return FALSE;
    m_face = face;
    return TRUE;
}

void CFontFace::Close()
{
    if (m_face)
        FT_Done_Face(m_face);
    // Clearing the pointer lets Close run again, as the destructor does, without releasing the
    // face twice.
    m_face = nullptr;
}

CString CFontFace::GetFamilyName() const
{
    if (!m_face || !m_face->family_name)
        return CString();
    return text::FromAnsi(m_face->family_name);
}

CString CFontFace::GetFullName() const
{
    if (!m_face)
        return CString();
    int nBestRank = -1;
    CString strBest;
    const FT_UInt nNames = FT_Get_Sfnt_Name_Count(m_face);
    for (FT_UInt i = 0; i < nNames; ++i)
    {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(m_face, i, &name) != 0 || name.name_id != TT_NAME_ID_FULL_NAME)
            continue;
        const int nRank = RankOf(name);
        // Starting from -1 rejects unreadable records, and among equal ranks the first one wins.
        if (nRank <= nBestRank)
            continue;
        const CString strName = nRank == 1
            ? text::FromAnsi(std::string_view(reinterpret_cast<const char*>(name.string), name.string_len))
            : DecodeUtf16BE(name.string, name.string_len);
        // An empty name does not raise the best rank, so a lower-ranked record with text can still
        // be chosen.
        if (strName.IsEmpty())
            continue;
        nBestRank = nRank;
        strBest = strName;
    }
    return strBest.IsEmpty() ? GetFamilyName() : strBest;
}
