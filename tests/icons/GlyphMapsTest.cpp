// Glyph maps of the built-in fonts, of library fonts with map files, the character fallback, and
// the glyph cache.

#include "IconTestSupport.h"

using icontest::CTempFolder;
using icontest::Folder;

namespace
{
// GetIconFontMap appends to the array it is given, so each call starts from an empty one: sizes
// and indices in the tests then count the entries of this font alone.
CStringArray MapOf(CQuorvexExtension& ext, const wchar_t* pszFont)
{
    CStringArray arr;
    ext.GetIconFontMap(pszFont, arr);
    return arr;
}

// The indices checked below show the layout: 26 small letters from 0, 26 capitals from 26, ten
// digits from 52 and 32 other characters from 62 to 93, which makes 94.
const int kFallbackSize = 94;
} // namespace

// No library folder is set here, so these maps come without any file. An entry is the icon's name,
// a bar and its code in hexadecimal; the count with the first two and the last entry pins both the
// content and the order.
TEST(GlyphMaps, BuiltInMaps)
{
    CQuorvexExtension ext;
    const struct
    {
        const wchar_t* pszFont;
        int nCount;
        const wchar_t* pszFirst;
        const wchar_t* pszSecond;
        const wchar_t* pszLast;
    } kCases[] = {
        {L"Font Awesome", 636, L"500px|f26e", L"adjust|f042", L"youtube-square|f166"},
        {L"Material Icons", 932, L"3d rotation|e84d", L"ac unit|eb3b", L"zoom out map|e56b"},
        {L"Glyphicons Halflings", 260, L"002a|002a", L"002b|002b", L"e260|e260"},
        {L"GLYPHICONS HALFLINGS", 260, L"002a|002a", L"002b|002b", L"e260|e260"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(text::ToUtf8(c.pszFont));
        const CStringArray arr = MapOf(ext, c.pszFont);
        // An assertion that stops the test, since the indexing below needs a filled array.
        ASSERT_EQ(arr.GetSize(), c.nCount);
        EXPECT_EQ(arr[0], c.pszFirst);
        EXPECT_EQ(arr[1], c.pszSecond);
        EXPECT_EQ(arr[arr.GetUpperBound()], c.pszLast);
    }
}

TEST(GlyphMaps, FontsWithoutAMapGetTheCharacterFallback)
{
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(L"/nonexistent/", L"");
    // Built-in names compare exactly; these go to the (missing) library.
    for (const wchar_t* pszFont : {L"FontAwesome", L"material icons", L"No Such Font", L""})
    {
        SCOPED_TRACE(text::ToUtf8(pszFont));
        const CStringArray arr = MapOf(ext, pszFont);
        ASSERT_EQ(arr.GetSize(), kFallbackSize);
        EXPECT_EQ(arr[0], L"a|a");
        EXPECT_EQ(arr[26], L"A|A");
        // The digits run from 1 to 9 with 0 at the end, so "1" is at 52 and "0" at 61.
        EXPECT_EQ(arr[52], L"1|1");
        EXPECT_EQ(arr[61], L"0|0");
        // The backslash and the quote are escaped for C++ only; in the map each is a single
        // character on both sides of the bar.
        EXPECT_EQ(arr[67], L"\\|\\");
        EXPECT_EQ(arr[90], L"\"|\"");
        EXPECT_EQ(arr[93], L"?|?");
    }
}

TEST(GlyphMaps, MapFilesOfTheLibrary)
{
    CTempFolder tmp;
    const auto& lib = tmp.Path();
    // With both kinds of map file in a folder the .json one is used alone: "other" from the .ijmap
    // must not be added to the result.
    icontest::WriteFile(lib / "Both" / "a.json", R"({"icons":{"e900":{"name":"home"}}})");
    icontest::WriteFile(lib / "Both" / "b.ijmap", R"({"icons":{"e901":{"name":"other"}}})");
    // Each name under a code becomes an entry of its own, so e901 is listed twice, in the order of
    // the file.
    icontest::WriteFile(lib / "Only Ijmap" / "m.ijmap",
                        R"({"icons":{"e901":{"name":"first","alias":"again"},"f0a2":{"name":"second"}}})");
    // The "icons" key is found in any case, while codes under another key are ignored.
    icontest::WriteFile(lib / "Upper" / "m.json", R"({"ICONS":{"e902":{"name":"upper"}},"other":{"e903":{"name":"x"}}})");
    icontest::WriteFile(lib / "Escaped" / "m.json", R"({"icons":{"e904":{"name":"A &amp; B"}}})");
    // The closing braces are missing. A .json that fails to parse leads straight to the character
    // fallback, not to the .ijmap beside it.
    icontest::WriteFile(lib / "Invalid" / "m.json", R"({"icons":{"e900":{"name":"home"})");
    icontest::WriteFile(lib / "Invalid" / "m.ijmap", R"({"icons":{"e900":{"name":"never read"}}})");
    icontest::WriteFile(lib / "No Icons" / "m.json", R"({"glyphs":{"e900":{"name":"home"}}})");
    // The length of 6 takes in the literal's terminating zero after its five bytes, so the file
    // also holds a null byte.
    icontest::WriteFile(lib / "Binary" / "m.json", std::string("\x01\x02{\xff\xfe", 6));
    // Codes go into the page's style element: hexadecimal digits only, one to six.
    icontest::WriteFile(lib / "Codes" / "m.json",
                        R"({"icons":{"</style><img src=x onerror=alert(1)>":{"name":"star"},"e9 00":{"name":"blank"},)"
                        R"("1F600":{"name":"face"},"1000000":{"name":"long"},"\\e900":{"name":"escape"},"E900":{"name":"moon"}}})");

    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(Folder(lib), L"");
    const struct
    {
        const wchar_t* pszFont;
        std::vector<const wchar_t*> entries;  // empty: the character fallback
    } kCases[] = {
        {L"Both", {L"home|e900"}},
        {L"Only Ijmap", {L"first|e901", L"again|e901", L"second|f0a2"}},
        {L"Upper", {L"upper|e902"}},
        {L"Escaped", {L"A & B|e904"}},
        {L"Invalid", {}},
        {L"No Icons", {}},
        {L"Binary", {}},
        {L"Codes", {L"face|1F600", L"moon|E900"}},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(text::ToUtf8(c.pszFont));
        const CStringArray arr = MapOf(ext, c.pszFont);
        if (c.entries.empty())
        {
            EXPECT_EQ(arr.GetSize(), kFallbackSize);
            continue;
        }
        ASSERT_EQ(arr.GetSize(), int(c.entries.size()));
        for (size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(arr[int(i)], c.entries[i]);
    }

    // Entries are appended to what the caller passes in.
    CStringArray arr;
    arr.Add(L"kept|0000");
    ext.GetIconFontMap(L"Both", arr);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr[0], L"kept|0000");
}

// The count equals that of the built-in Material Icons, but the first name is spelled "3d
// Rotation" here and "3d rotation" there, which tells the two maps apart.
TEST(GlyphMaps, RealIjmapOfALibraryFont)
{
    REQUIRE_FONT_LIBRARY();
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    const CStringArray arr = MapOf(ext, L"Material Library");
    ASSERT_EQ(arr.GetSize(), 932);
    EXPECT_EQ(arr[0], L"3d Rotation|e84d");
    EXPECT_EQ(ext.GetIconFontGlyph(L"Material Library", L"zoom out map"), CString(wchar_t(0xE56B)));
}

TEST(GlyphMaps, GlyphOfAnIcon)
{
    CTempFolder tmp;
    // The codes cover the ways one becomes a glyph: "f0001" lies above FFFF and is expected as one
    // wchar_t, "7" gives the digit itself and not the character numbered 7, and an empty code
    // gives no glyph.
    icontest::WriteFile(tmp.Path() / "Codes" / "m.json",
                        R"({"icons":{"e84d":{"name":"hex"},"e84dzz":{"name":"tail"},"f0001":{"name":"astral"},)"
                        R"("7":{"name":"one char"},"":{"name":"no code"}}})");
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(Folder(tmp.Path()), L"");
    // "No Map" has no folder in the library, so it gets the fallback. There "A" gives "a", because
    // the small letters come first and the first name that matches without case wins.
    const struct
    {
        const wchar_t* pszFont;
        const wchar_t* pszIcon;
        CString strGlyph;
    } kCases[] = {
        {L"Font Awesome", L"ADJUST", CString(wchar_t(0xF042))},
        {L"Material Icons", L"Home", CString(wchar_t(0xE88A))},
        {L"Glyphicons Halflings", L"E001", CString(wchar_t(0xE001))},
        // The fallback's names compare without case, and a one-character code is the character.
        {L"No Map", L"A", L"a"},
        {L"No Map", L"1", L"1"},
        {L"Codes", L"HEX", CString(wchar_t(0xE84D))},
        // A code with anything but hexadecimal digits is left out of the map, as it would be of the page.
        {L"Codes", L"tail", L""},
        {L"Codes", L"astral", CString(wchar_t(0xF0001))},
        {L"Codes", L"one char", L"7"},
        {L"Codes", L"no code", L""},
        {L"Font Awesome", L"no-such-icon", L""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ext.GetIconFontGlyph(c.pszFont, c.pszIcon), c.strGlyph)
            << text::ToUtf8(c.pszFont) << " / " << text::ToUtf8(c.pszIcon);
}

TEST(GlyphMaps, GlyphCacheKeepsItsFirstAnswers)
{
    CTempFolder tmp;
    icontest::WriteFile(tmp.Path() / "Lib Font" / "m.json", R"({"icons":{"e123":{"name":"star"}}})");
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(Folder(tmp.Path()), L"");

    EXPECT_EQ(ext.GetIconFontGlyph(L"Font Awesome", L"ADJUST"), CString(wchar_t(0xF042)));
    // The cache must hold an entry before front() may be called on its pairs.
    ASSERT_EQ(ext.m_GlyphCache.GetCount(), 1);
    EXPECT_EQ(ext.m_GlyphCache.Pairs().front().key, L"Font Awesome|ADJUST");
    EXPECT_EQ(ext.GetIconFontGlyph(L"Font Awesome", L"ADJUST"), CString(wchar_t(0xF042)));
    EXPECT_EQ(ext.m_GlyphCache.GetCount(), 1);
    // The map finds the icon in either case, but the key is the font, a bar and the name as the
    // caller spelled it, so the same glyph is stored a second time.
    EXPECT_EQ(ext.GetIconFontGlyph(L"Font Awesome", L"adjust"), CString(wchar_t(0xF042)));
    EXPECT_EQ(ext.m_GlyphCache.GetCount(), 2) << "keys compare with case";

    // Misses are not stored.
    EXPECT_TRUE(ext.GetIconFontGlyph(L"Lib Font", L"moon").IsEmpty());
    EXPECT_EQ(ext.m_GlyphCache.GetCount(), 2);

    // Once found, an icon's glyph stays even when its map file goes away.
    EXPECT_EQ(ext.GetIconFontGlyph(L"Lib Font", L"star"), CString(wchar_t(0xE123)));
    // The star has to be looked up before its folder is removed, as only a stored answer can
    // outlast the file.
    std::filesystem::remove_all(tmp.Path() / "Lib Font");
    EXPECT_EQ(ext.GetIconFontGlyph(L"Lib Font", L"star"), CString(wchar_t(0xE123)));
    // With the folder gone the font falls back to single characters, none of which is named
    // "STAR", so the result is empty.
    EXPECT_EQ(ext.GetIconFontGlyph(L"Lib Font", L"STAR"), L"") << "a new key reads the map again";

    // The cache is consulted before any map.
    ext.m_GlyphCache.SetAt(L"Font Awesome|home", L"x");
    EXPECT_EQ(ext.GetIconFontGlyph(L"Font Awesome", L"home"), L"x");
}
