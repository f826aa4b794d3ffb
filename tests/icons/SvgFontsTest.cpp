// Path data read from the SVG font files of Font Awesome and Material Icons.

#include "IconTestSupport.h"

using icontest::CTempFolder;
using icontest::Folder;

TEST(SvgFonts, FontAwesomeGlyphs)
{
    REQUIRE_FONT_LIBRARY();
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    int nUnits = -7, nAdvance = -7;
    const CString strHeart = ext.GetFontAwesomeSVG(L"heart", nUnits, nAdvance);
    EXPECT_EQ(strHeart.Left(30), L"M896 -128q-26 0 -44 18l-624 60");
    EXPECT_EQ(nUnits, 1792);
    EXPECT_EQ(nAdvance, 1536) << "the font's advance, not the glyph's";

    // Both names of a shared code point find the same glyph.
    EXPECT_EQ(ext.GetFontAwesomeSVG(L"genderless", nUnits, nAdvance), ext.GetFontAwesomeSVG(L"circle-thin", nUnits, nAdvance));
    EXPECT_FALSE(ext.GetFontAwesomeSVG(L"genderless", nUnits, nAdvance).IsEmpty());

    // Names compare exactly; a miss leaves the numbers alone.
    nUnits = nAdvance = -7;
    EXPECT_TRUE(ext.GetFontAwesomeSVG(L"Heart", nUnits, nAdvance).IsEmpty());
    EXPECT_EQ(nUnits, -7);
    EXPECT_EQ(nAdvance, -7);
}

TEST(SvgFonts, MaterialGlyphs)
{
    REQUIRE_FONT_LIBRARY();
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    int nUnits = -7, nAdvance = -7;
    const CString strData = ext.GetMaterialIconSVG(L"account circle", nUnits, nAdvance);
    // The attribute ran over two lines in the file; the line break is gone.
    EXPECT_EQ(strData.Left(25), L"M256 102c53 0 100 28 128 ");
    EXPECT_EQ(strData.Right(19), L"213s95 213 213 213z");
    EXPECT_EQ(strData.Find(L'\n'), -1);
    EXPECT_EQ(nUnits, 512);
    EXPECT_EQ(nAdvance, 512);
    EXPECT_FALSE(ext.GetMaterialIconSVG(L"3d rotation", nUnits, nAdvance).IsEmpty());

    nUnits = nAdvance = -7;
    EXPECT_TRUE(ext.GetMaterialIconSVG(L"Account Circle", nUnits, nAdvance).IsEmpty()) << "rows compare exactly";
    EXPECT_TRUE(ext.GetMaterialIconSVG(L"account_circle", nUnits, nAdvance).IsEmpty());
    EXPECT_EQ(nUnits, -7);
    EXPECT_EQ(nAdvance, -7);
}

TEST(SvgFonts, MissingOrForeignFiles)
{
    CTempFolder tmp;
    // A file without a glyph for the icon: the font's numbers are read, the data stays empty.
    icontest::WriteFile(tmp.Path() / "Material Icons" / "MaterialIcons-Regular.svg",
                        R"(<svg><defs><font horiz-adv-x="100"><font-face units-per-em="200"/>)"
                        R"(<glyph glyph-name="Home" d="M1 2z"/></font></defs></svg>)");
    icontest::WriteFile(tmp.Path() / "fontawesome-webfont.svg", R"(<svg><font><glyph unicode="&#xf015;" d="M0 0"/></font></svg>)");

    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(Folder(tmp.Path()), Folder(tmp.Path()));
    int nUnits = -7, nAdvance = -7;
    EXPECT_TRUE(ext.GetFontAwesomeSVG(L"home", nUnits, nAdvance).IsEmpty()) << "no defs element";
    EXPECT_EQ(nAdvance, -7);
    EXPECT_TRUE(ext.GetMaterialIconSVG(L"zoom in", nUnits, nAdvance).IsEmpty());
    EXPECT_EQ(nUnits, 200);
    EXPECT_EQ(nAdvance, 100);
    EXPECT_EQ(ext.GetMaterialIconSVG(L"home", nUnits, nAdvance), L"M1 2z") << "glyph names compare without case";

    ext.SetFontLibraryFolder(L"/nonexistent/", L"/nonexistent/");
    nUnits = nAdvance = -7;
    EXPECT_TRUE(ext.GetFontAwesomeSVG(L"home", nUnits, nAdvance).IsEmpty());
    EXPECT_TRUE(ext.GetMaterialIconSVG(L"home", nUnits, nAdvance).IsEmpty());
    EXPECT_EQ(nUnits, -7);
    EXPECT_EQ(nAdvance, -7);
}
