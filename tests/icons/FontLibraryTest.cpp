// The font library folders, the font file of a library font and the family name it is drawn with.

#include "IconTestSupport.h"

namespace fsys = std::filesystem;
using icontest::CTempFolder;
using icontest::Folder;

TEST(FontLibrary, FoldersAndTheLibraryFontOfThePage)
{
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(L"/lib/", L"/fa/");
    EXPECT_EQ(ext.m_strFontLibraryFolder, L"/lib/");
    EXPECT_EQ(ext.m_strFontAwesomeFolder, L"/fa/");

    EXPECT_EQ(ext.GetFontLibrary(), L"Font Awesome");
    ext.m_strIconFont = L"Ionicons";
    EXPECT_EQ(ext.GetFontLibrary(), L"Ionicons");
    ext.m_bInlineSVG = TRUE;
    EXPECT_TRUE(ext.GetFontLibrary().IsEmpty()) << "inline SVG needs no web font";

    // New defaults forget the library folder but keep the Font Awesome folder.
    ext.SetDefaults();
    EXPECT_TRUE(ext.m_strFontLibraryFolder.IsEmpty());
    EXPECT_EQ(ext.m_strFontAwesomeFolder, L"/fa/");
}

TEST(FontLibrary, FontFileIsTheFirstTtfFileOfTheFontFolder)
{
    CTempFolder tmp;
    icontest::WriteFile(tmp.Path() / "Icons" / "z.ttf", "z");
    icontest::WriteFile(tmp.Path() / "Icons" / "y.ttf", "y");
    icontest::WriteFile(tmp.Path() / "Icons" / "a.otf", "a");
    fsys::create_directories(tmp.Path() / "Icons" / "x.ttf");
    fsys::create_directories(tmp.Path() / "Empty");

    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(Folder(tmp.Path()), L"");
    EXPECT_EQ(ext.GetIconFontFileName(L"Icons"), Folder(tmp.Path()) + L"Icons/y.ttf");
    EXPECT_TRUE(ext.GetIconFontFileName(L"Empty").IsEmpty());
    EXPECT_TRUE(ext.GetIconFontFileName(L"Missing").IsEmpty());

    ext.SetFontLibraryFolder(L"", L"");
    EXPECT_TRUE(ext.GetIconFontFileName(L"Icons").IsEmpty());
}

TEST(FontLibrary, FamilyNamesOfTheTableNeedNoFiles)
{
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(L"/nonexistent/", L"/nonexistent/");
    const struct
    {
        const wchar_t* pszFont;
        const wchar_t* pszFamily;
    } kRows[] = {
        {L"Font Awesome", L"FontAwesome"},
        {L"Font Awesome 5 Solid", L"Font Awesome 5 Free Solid"},
        {L"Glyphicons Halflings", L"GLYPHICONS Halflings"},
        {L"Open Iconic", L"Icons iconic"},
        {L"Linea Basic Elaboration", L"linea-basic-elaboration-10"},
        // Not in the table (case matters) and not in the library: the name itself.
        {L"font awesome", L"font awesome"},
        {L"Unknown Font", L"Unknown Font"},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(ext.GetFamilyName(row.pszFont), row.pszFamily) << text::ToUtf8(row.pszFont);
}

// Library fonts are named by the full name in their font file; an unreadable file keeps the
// library name.
TEST(FontLibrary, FamilyNameOfALibraryFontComesFromItsFile)
{
    REQUIRE_FONT_LIBRARY();
    CTempFolder tmp;
    fsys::create_directories(tmp.Path() / "Awesome Copy");
    fsys::copy_file(icontest::AwesomeDir() / "fontawesome-webfont.ttf", tmp.Path() / "Awesome Copy" / "fa.ttf");
    icontest::WriteFile(tmp.Path() / "Broken" / "broken.ttf", std::string(4096, '\x7f'));
    icontest::WriteFile(tmp.Path() / "No Font" / "map.json", "{}");
    icontest::WriteFile(tmp.Path() / "font awesome" / "empty.ttf", "");

    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(Folder(tmp.Path()), L"");
    // The full name (name ID 4) differs from the family name "FontAwesome" in this file.
    EXPECT_EQ(ext.GetFamilyName(L"Awesome Copy"), L"FontAwesome Regular");
    EXPECT_EQ(ext.GetFamilyName(L"Broken"), L"Broken");
    EXPECT_EQ(ext.GetFamilyName(L"No Font"), L"No Font");
    EXPECT_EQ(ext.GetFamilyName(L"font awesome"), L"font awesome");

    icontest::UseBuildLibrary(ext);
    EXPECT_EQ(ext.GetFamilyName(L"Material Library"), L"Material Icons");
}
