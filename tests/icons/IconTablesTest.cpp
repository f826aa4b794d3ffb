// The built-in icon tables against the published lists and against the real font files.

#include "IconTestSupport.h"
#include "icons/FontFace.h"
#include "icons/IconTables.h"

#include <cwchar>
#include <set>

namespace
{
// A negative nIndex counts back from the end of the table, so the last rows can be named without
// knowing its length.
struct CExpectedRow
{
    int nIndex;
    const wchar_t* pszName;
    WORD nCode;
};

void ExpectRows(const CIconTableRow* pRows, int nRows, std::initializer_list<CExpectedRow> expected)
{
    for (const CExpectedRow& row : expected)
    {
        // With 636 rows, -1 becomes row 635 and -4 becomes row 632.
        const int i = row.nIndex < 0 ? nRows + row.nIndex : row.nIndex;
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_STREQ(pRows[i].pszName, row.pszName);
        EXPECT_EQ(pRows[i].nCode, row.nCode);
    }
}

// Rows run by name without duplicates, and every code lies in the font's range.
void ExpectSortedWithin(const CIconTableRow* pRows, int nRows, WORD nFirst, WORD nLast)
{
    for (int i = 0; i < nRows; ++i)
    {
        EXPECT_GE(pRows[i].nCode, nFirst) << "row " << i;
        EXPECT_LE(pRows[i].nCode, nLast) << "row " << i;
        if (i > 0)
        {
            // The strict comparison rejects a repeated name as well as a wrong order. wcscmp
            // orders by character value, which puts names starting with a digit, such as "500px",
            // before those starting with a letter.
            EXPECT_LT(std::wcscmp(pRows[i - 1].pszName, pRows[i].pszName), 0) << "row " << i;
        }
    }
}

// Searches from the top without relying on the sort order, so it still finds a name when the order
// check fails. A missing name gives -1, which must not be used as an index.
int FindRow(const CIconTableRow* pRows, int nRows, const wchar_t* pszName)
{
    for (int i = 0; i < nRows; ++i)
        if (std::wcscmp(pRows[i].pszName, pszName) == 0)
            return i;
    return -1;
}
} // namespace

TEST(IconTables, FontAwesomeRowsAsPublished)
{
    // The count function and the size constant are checked separately because the loops below run
    // on the constant. A mismatch ends the test before any fixed row is read.
    ASSERT_EQ(GetFontAwesomeIconCount(), 636);
    ASSERT_EQ(FontAwesomeIconTableSize, 636);
    ExpectRows(FontAwesomeIconTable, FontAwesomeIconTableSize,
               {{0, L"500px", 0xF26E}, {1, L"adjust", 0xF042}, {2, L"adn", 0xF170}, {3, L"align-center", 0xF037},
                {-4, L"yoast", 0xF2B1}, {-3, L"youtube", 0xF167}, {-2, L"youtube-play", 0xF16A},
                {-1, L"youtube-square", 0xF166}});
    ExpectSortedWithin(FontAwesomeIconTable, FontAwesomeIconTableSize, 0xF000, 0xF2B4);

    // The three code points listed under two names each.
    const struct
    {
        const wchar_t* pszFirst;
        const wchar_t* pszSecond;
        WORD nCode;
    } kPairs[] = {{L"facebook", L"facebook-f", 0xF09A}, {L"circle-thin", L"genderless", 0xF1DB}, {L"inr", L"rupee", 0xF156}};
    for (const auto& pair : kPairs)
    {
        for (const wchar_t* pszName : {pair.pszFirst, pair.pszSecond})
        {
            const int i = FindRow(FontAwesomeIconTable, FontAwesomeIconTableSize, pszName);
            // Has to be an assertion that stops the test: with -1 the next line would read in
            // front of the table.
            ASSERT_GE(i, 0) << text::ToUtf8(pszName);
            EXPECT_EQ(FontAwesomeIconTable[i].nCode, pair.nCode) << text::ToUtf8(pszName);
        }
    }
    // The multiset keeps repeated codes, so count() tells how many rows use a code, while the set
    // built from it below gives the number of distinct codes.
    std::multiset<WORD> codes;
    for (int i = 0; i < FontAwesomeIconTableSize; ++i)
        codes.insert(FontAwesomeIconTable[i].nCode);
    EXPECT_EQ(codes.count(0xF22D), 0u) << "U+F22D lost its name to U+F1DB";
    EXPECT_EQ(codes.count(0xF2B4), 1u);
    // Three pairs share a code, so 636 - 3 = 633 distinct codes remain. A fourth shared code, or a
    // pair that came apart, would change this number even with the row count intact.
    EXPECT_EQ(std::set<WORD>(codes.begin(), codes.end()).size(), 633u) << "636 rows, three codes twice";
}

TEST(IconTables, MaterialRowsAsPublished)
{
    ASSERT_EQ(GetMaterialIconCount(), 932);
    ASSERT_EQ(MaterialIconTableSize, 932);
    ExpectRows(MaterialIconTable, MaterialIconTableSize,
               {{0, L"3d rotation", 0xE84D}, {1, L"ac unit", 0xEB3B}, {2, L"access alarm", 0xE190},
                {-3, L"zoom in", 0xE8FF}, {-2, L"zoom out", 0xE900}, {-1, L"zoom out map", 0xE56B}});
    ExpectSortedWithin(MaterialIconTable, MaterialIconTableSize, 0xE000, 0xEB4C);
    EXPECT_EQ(MaterialIconTable[FindRow(MaterialIconTable, MaterialIconTableSize, L"home")].nCode, 0xE88A);
    // Names are stored with blanks between the words. The lookup is exact, so the underscore
    // spelling of a name counts as unknown.
    for (int i = 0; i < MaterialIconTableSize; ++i)
        EXPECT_EQ(std::wcschr(MaterialIconTable[i].pszName, L'_'), nullptr) << "row " << i;
}

TEST(IconTables, GlyphiconsCodesInFontOrder)
{
    // This table holds codes without names, so a code is identified by its index alone and an
    // inserted or dropped entry shifts everything behind it. The spots at both ends and around the
    // gap catch such a shift.
    ASSERT_EQ(GlyphiconsCodeTableSize, 260);
    const struct
    {
        int nIndex;
        WORD nCode;
    } kSpots[] = {{0, 0x002A}, {1, 0x002B}, {2, 0x20AC}, {6, 0x270F}, {7, 0xE001}, {10, 0xE005},
                  {259, 0xE260}, {258, 0xE259}};
    // Index and code do not run in step: index 7 holds U+E001 but index 10 holds U+E005, because
    // U+E004 is left out between them.
    for (const auto& spot : kSpots)
        EXPECT_EQ(GlyphiconsCodeTable[spot.nIndex], spot.nCode) << "index " << spot.nIndex;
    int nYen = 0, nRuble = 0, nE004 = 0;
    for (int i = 0; i < GlyphiconsCodeTableSize; ++i)
    {
        // Each comparison adds 0 or 1. The yen and ruble codes must appear twice each, so removing
        // duplicates from this table would break the test and move the later indices.
        nYen += GlyphiconsCodeTable[i] == 0x00A5;
        nRuble += GlyphiconsCodeTable[i] == 0x20BD;
        nE004 += GlyphiconsCodeTable[i] == 0xE004;
    }
    EXPECT_EQ(nYen, 2);
    EXPECT_EQ(nRuble, 2);
    EXPECT_EQ(nE004, 0);
}

TEST(IconTables, LookupsCompareNamesExactly)
{
    // A Font Awesome hit is a string of one character and a miss is an empty string, so callers
    // can tell the two apart.
    EXPECT_EQ(GetFontAwesomeGlyph(L"adjust"), CString(wchar_t(0xF042)));
    EXPECT_EQ(GetFontAwesomeGlyph(L"font-awesome"), CString(wchar_t(0xF2B4)));
    EXPECT_TRUE(GetFontAwesomeGlyph(L"ADJUST").IsEmpty());
    EXPECT_TRUE(GetFontAwesomeGlyph(L"no-such-icon").IsEmpty());
    EXPECT_TRUE(GetFontAwesomeGlyph(L"").IsEmpty());

    EXPECT_EQ(GetMaterialIconCode(L"zoom out map"), wchar_t(0xE56B));
    // Unlike Font Awesome, a Material miss yields the code of "home", U+E88A. The result alone
    // therefore does not show whether the name was known.
    EXPECT_EQ(GetMaterialIconCode(L"Zoom Out Map"), wchar_t(0xE88A)) << "unknown names give home";
    EXPECT_EQ(GetMaterialIconCode(L"zoom_out_map"), wchar_t(0xE88A));
    EXPECT_EQ(GetMaterialIconGlyph(L"ac unit"), CString(wchar_t(0xEB3B)));
    EXPECT_EQ(GetMaterialIconGlyph(L"nothing"), CString(wchar_t(0xE88A)));
}

// Every code of the two name tables has a glyph in the font it belongs to.
TEST(IconTables, EveryCodeHasAGlyphInItsFont)
{
    REQUIRE_FONT_LIBRARY();
    const struct
    {
        std::filesystem::path font;
        const CIconTableRow* pRows;
        int nRows;
    } kFonts[] = {
        {icontest::AwesomeDir() / "fontawesome-webfont.ttf", FontAwesomeIconTable, FontAwesomeIconTableSize},
        {icontest::LibraryDir() / "Material Icons" / "MaterialIcons-Regular.ttf", MaterialIconTable, MaterialIconTableSize},
    };
    for (const auto& font : kFonts)
    {
        // A new face for each font, so nothing carries over from the previous one. If a file fails
        // to open, the test ends there, since glyph lookups need an open face.
        CFontFace face;
        ASSERT_TRUE(face.Open(text::FromUtf8(font.font.string()))) << font.font;
        // FT_Get_Char_Index returns 0 when the font's character map lacks the code. The check is
        // not fatal, so one run lists every missing icon by font file and name.
        for (int i = 0; i < font.nRows; ++i)
            EXPECT_NE(FT_Get_Char_Index(face.Face(), font.pRows[i].nCode), 0u)
                << font.font.filename() << ": " << text::ToUtf8(font.pRows[i].pszName);
    }
}
