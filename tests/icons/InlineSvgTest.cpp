// Inline SVG icons: the frame text, the box size, the path data grammar, centring, and the cases
// that give an empty outline, damaged font files included.

#include "IconTestSupport.h"
#include "icons/GlyphPath.h"
#include "util/Format.h"

#include <climits>
#include <regex>
#include <vector>

using icontest::CTempFolder;
using icontest::Folder;

namespace
{
const wchar_t kFrameTail[] = L"\"/>\r\n   </g>\r\n</svg>\r\n";

CString FrameHead(int nEm, const wchar_t* pszClass = L"$ID$-icon")
{
    CString s;
    s.Format(L"<svg class=\"%s\" viewBox=\"0 0 %d %d\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\">\r\n"
             L"   <g transform=\"scale(1)\">\r\n   <path d=\"",
             pszClass, nEm, nEm);
    return s;
}

// The path data of an SVG made by GetIconSVG, after checking the frame around it.
std::string PathDataOf(const CString& strSvg, int nEm)
{
    const CString strHead = FrameHead(nEm);
    EXPECT_EQ(strSvg.Left(strHead.GetLength()), strHead);
    EXPECT_EQ(strSvg.Right(int(std::wcslen(kFrameTail))), kFrameTail);
    const int nData = strSvg.GetLength() - strHead.GetLength() - int(std::wcslen(kFrameTail));
    return nData > 0 ? text::ToUtf8(strSvg.Mid(strHead.GetLength(), nData)) : std::string();
}

struct CBox
{
    long left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
};

// Bounds over every coordinate pair of the path data.
CBox BoundsOf(const std::string& strData)
{
    CBox box;
    const std::regex pair(R"((-?\d+) (-?\d+))");
    for (auto it = std::sregex_iterator(strData.begin(), strData.end(), pair); it != std::sregex_iterator(); ++it)
    {
        const long x = std::stol((*it)[1]), y = std::stol((*it)[2]);
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

// Path data as a sequence of "M", "L" and "C" parts separated by blanks, "Z " only after a line or
// before a new figure.
bool FollowsGrammar(const std::string& strData)
{
    static const std::regex part(R"((Z )?M-?\d+ -?\d+|L-?\d+ -?\d+(Z )?|C-?\d+ -?\d+, -?\d+ -?\d+, -?\d+ -?\d+)");
    size_t i = 0;
    while (i < strData.size())
    {
        if (strData[i] == ' ')
        {
            ++i;
            continue;
        }
        std::smatch m;
        if (!std::regex_search(strData.cbegin() + long(i), strData.cend(), m, part, std::regex_constants::match_continuous))
            return false;
        i += size_t(m.length(0));
    }
    return true;
}

CGlyphPath MakePath(std::initializer_list<std::tuple<double, double, BYTE>> points)
{
    CGlyphPath path;
    for (const auto& [x, y, type] : points)
        path.AddPoint(x, y, type);
    return path;
}
} // namespace

TEST(InlineSvg, PathDataGrammar)
{
    const BYTE S = PathPointTypeStart, L = PathPointTypeLine, B = PathPointTypeBezier,
               Z = PathPointTypeCloseSubpath;
    const struct
    {
        const char* pszWhat;
        CGlyphPath path;
        const wchar_t* pszData;
    } kCases[] = {
        {"square", MakePath({{0, 0, S}, {370, 0, L}, {370, 370, L}, {0, 370, L | Z}}), L"M0 0 L370 0 L370 370 L0 370Z "},
        {"two figures of lines", MakePath({{0, 0, S}, {9, 0, L}, {9, 9, L | Z}, {20, 20, S}, {30, 20, L}, {30, 30, L | Z}}),
         L"M0 0 L9 0 L9 9Z  M20 20 L30 20 L30 30Z "},
        // A figure ending in a curve is closed only before the next figure; the last one stays open.
        {"curves", MakePath({{0, 0, S}, {1, 2, B}, {3, 4, B}, {5, 6, B | Z}, {7, 8, S}, {9, 9, L}, {1, 1, B}, {2, 2, B}, {3, 3, B | Z}}),
         L"M0 0 C1 2, 3 4, 5 6 Z M7 8 L9 9 C1 1, 2 2, 3 3"},
        {"marker bits are ignored", MakePath({{1, 1, S | PathPointTypePathMarker}, {2, 2, L | PathPointTypeDashMode}}), L"M1 1 L2 2"},
        {"unknown kinds leave their blank", MakePath({{1, 1, S}, {5, 5, 2}, {2, 2, L}}), L"M1 1  L2 2"},
        {"rounding and signs", MakePath({{-0.5, 2.5, S}, {-1.4, 1.6, L | Z}}), L"M-1 3 L-1 2Z "},
        {"a cut-off curve ends the data", MakePath({{0, 0, S}, {1, 1, B}, {2, 2, B}}), L"M0 0 "},
        {"no points", CGlyphPath(), L""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(GetPathData(c.path), c.pszData) << c.pszWhat;
}

TEST(InlineSvg, BoxSizeFollowsTheMainFontSize)
{
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(L"/nonexistent/", L"/nonexistent/");
    const struct
    {
        int nFontSize;
        int nEm;
    } kCases[] = {{28, 370}, {7, 90}, {6, 80}, {12, 160}, {96, 1280}, {200, 120}};
    for (const auto& c : kCases)
    {
        ext.m_nFontSizeMain = c.nFontSize;
        // Without a font file the frame is complete and the path data empty.
        EXPECT_EQ(ext.GetIconSVG(L"home", L"$ID$-icon"), FrameHead(c.nEm) + kFrameTail) << c.nFontSize;
    }
    EXPECT_EQ(ext.GetIconSVG(L"home", L"menu-icon"), FrameHead(120, L"menu-icon") + kFrameTail);
}

TEST(InlineSvg, RealGlyphsAreCentredInTheBox)
{
    REQUIRE_FONT_LIBRARY();
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    const struct
    {
        const wchar_t* pszFont;
        const wchar_t* pszIcon;
        int nFontSize;
        bool bCurves;
    } kCases[] = {
        {L"Font Awesome", L"home", 28, true}, {L"Font Awesome", L"bell", 12, true}, {L"FontAwesome", L"cog", 28, true},
        {L"Material Icons", L"account circle", 28, true}, {L"Material Icons", L"zoom out map", 7, false},
        {L"Material Library", L"3d Rotation", 28, true},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(text::ToUtf8(c.pszFont) + " / " + text::ToUtf8(c.pszIcon));
        ext.m_strIconFont = c.pszFont;
        ext.m_nFontSizeMain = c.nFontSize;
        const int nEm = 10 * StringToInt(FontSizeToPixels(c.nFontSize));
        const std::string strData = PathDataOf(ext.GetIconSVG(c.pszIcon, L"$ID$-icon"), nEm);
        ASSERT_FALSE(strData.empty());
        EXPECT_EQ(strData.rfind("M", 0), 0u);
        EXPECT_TRUE(FollowsGrammar(strData)) << strData.substr(0, 200);
        EXPECT_EQ(strData.find(" C") != std::string::npos, c.bCurves) << "curves of the outline";
        const CBox box = BoundsOf(strData);
        ASSERT_LT(box.right - box.left, nEm);
        EXPECT_GT(box.right - box.left, nEm / 2) << "the glyph fills most of its em";
        EXPECT_NEAR(box.left + box.right, nEm, 2);
        EXPECT_NEAR(box.top + box.bottom, nEm, 2);
    }
}

TEST(InlineSvg, GlyphsWiderThanTheBoxStayWhereTheyAre)
{
    REQUIRE_FONT_LIBRARY();
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    // Font Awesome's "space-shuttle" is wider than its em, and "heart" as wide as it at this size.
    ext.m_nFontSizeMain = 12;
    for (const wchar_t* pszIcon : {L"space-shuttle", L"heart"})
    {
        const std::string strData = PathDataOf(ext.GetIconSVG(pszIcon, L"$ID$-icon"), 160);
        ASSERT_FALSE(strData.empty()) << text::ToUtf8(pszIcon);
        const CBox box = BoundsOf(strData);
        EXPECT_GE(box.right - box.left, 160) << text::ToUtf8(pszIcon);
        EXPECT_EQ(box.left, 0) << text::ToUtf8(pszIcon);
        EXPECT_EQ(box.top, 0) << text::ToUtf8(pszIcon) << ": not moved vertically either";
    }
}

TEST(InlineSvg, IconCodeByFont)
{
    REQUIRE_FONT_LIBRARY();
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    auto data = [&](const wchar_t* pszFont, const wchar_t* pszIcon) {
        ext.m_strIconFont = pszFont;
        return PathDataOf(ext.GetIconSVG(pszIcon, L"$ID$-icon"), 370);
    };
    // Unknown Material names draw "home"; unknown Font Awesome names draw nothing.
    EXPECT_EQ(data(L"Material Icons", L"no such icon"), data(L"Material Icons", L"home"));
    EXPECT_NE(data(L"Material Icons", L"home"), data(L"Material Icons", L"zoom out map"));
    EXPECT_EQ(data(L"Font Awesome", L"no-such-icon"), "");
    EXPECT_EQ(data(L"Font Awesome", L"HOME"), "");
    // Map names of library fonts compare with case here; a miss asks for U+F100, which this font lacks.
    EXPECT_EQ(data(L"Material Library", L"Zoom Out Map"), data(L"Material Icons", L"zoom out map"));
    EXPECT_EQ(data(L"Material Library", L"zoom out map"), "");
}

// Damaged font files, and fonts without an outline for the icon, give the frame with empty path data.
TEST(InlineSvg, DamagedFontsGiveAnEmptyOutline)
{
    REQUIRE_FONT_LIBRARY();
    const std::string strTtf = icontest::ReadFile(icontest::AwesomeDir() / "fontawesome-webfont.ttf");
    ASSERT_GT(strTtf.size(), 10000u);

    CTempFolder tmp;
    const std::string strMap = R"({"icons":{"f015":{"name":"home"}}})";
    const struct
    {
        const char* pszFolder;
        std::string strFont;
    } kFonts[] = {
        {"Empty", ""},
        {"Garbage", std::string(20000, '\xA5')},
        {"Header Only", strTtf.substr(0, 12)},
        {"Truncated", strTtf.substr(0, strTtf.size() / 3)},
        {"Text", "this is not a font\n"},
    };
    for (const auto& font : kFonts)
    {
        icontest::WriteFile(tmp.Path() / font.pszFolder / "font.ttf", font.strFont);
        icontest::WriteFile(tmp.Path() / font.pszFolder / "map.json", strMap);
    }
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(Folder(tmp.Path()), Folder(tmp.Path() / "Garbage"));
    for (const auto& font : kFonts)
    {
        ext.m_strIconFont = text::FromUtf8(font.pszFolder);
        EXPECT_EQ(ext.GetIconSVG(L"home", L"$ID$-icon"), FrameHead(370) + kFrameTail) << font.pszFolder;
    }
    ext.m_strIconFont = L"Font Awesome";
    EXPECT_EQ(ext.GetIconSVG(L"home", L"$ID$-icon"), FrameHead(370) + kFrameTail) << "a damaged Font Awesome file";
}

// Bytes changed all over a real font: FreeType may still read parts of it, but every call returns a
// well-formed frame whose path data keeps to the grammar.
TEST(InlineSvg, CorruptedFontsNeverBreakTheFrame)
{
    REQUIRE_FONT_LIBRARY();
    const std::string strTtf = icontest::ReadFile(icontest::AwesomeDir() / "fontawesome-webfont.ttf");
    CTempFolder tmp;
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(L"", Folder(tmp.Path()));
    unsigned nSeed = 12345;
    for (int nRound = 0; nRound < 40; ++nRound)
    {
        std::string strBytes = strTtf;
        for (int i = 0; i < 200; ++i)
        {
            nSeed = nSeed * 1103515245u + 12345u;
            strBytes[(nSeed >> 8) % strBytes.size()] = char(nSeed >> 24);
        }
        icontest::WriteFile(tmp.Path() / "fontawesome-webfont.ttf", strBytes);
        for (const wchar_t* pszIcon : {L"home", L"heart", L"cog", L"space-shuttle"})
        {
            const std::string strData = PathDataOf(ext.GetIconSVG(pszIcon, L"$ID$-icon"), 370);
            EXPECT_TRUE(FollowsGrammar(strData)) << "round " << nRound << ": " << strData.substr(0, 200);
        }
    }
}

// The markup draws each icon once per call and reuses it for every item that shows it again: each
// item must still get the picture of its own icon, also past the bound on reused pictures.
TEST(InlineSvg, MarkupGivesEveryItemThePictureOfItsOwnIcon)
{
    REQUIRE_FONT_LIBRARY();
    const std::wregex svg(L"<svg[\\s\\S]*?</svg>\r\n");
    auto pictures = [&](const CString& strHtml) {
        std::vector<CString> found;
        const std::wstring& s = strHtml.Str();
        for (auto it = std::wsregex_iterator(s.begin(), s.end(), svg); it != std::wsregex_iterator(); ++it)
            found.emplace_back(it->str());
        return found;
    };
    const struct
    {
        const wchar_t* pszFont;
        std::vector<const wchar_t*> icons;
    } kCases[] = {
        {L"Font Awesome", {L"home", L"heart", L"home", L"no-such-icon", L"heart", L"cog"}},
        {L"Material Icons", {L"home", L"zoom out map", L"no such icon", L"zoom out map"}},
        {L"Material Library", {L"Zoom Out Map", L"Home", L"zoom out map", L"Home"}},
    };
    for (const auto& c : kCases)
    {
        CQuorvexExtension ext;
        icontest::UseBuildLibrary(ext);
        ext.m_bInlineSVG = TRUE;
        ext.m_strIconFont = c.pszFont;
        ext.m_nFontSizeMain = 12;
        ext.m_Items.RemoveAll();
        // Top-level items and sub-items, in the order the markup writes them.
        std::vector<CString> expected;
        for (size_t i = 0; i < c.icons.size(); ++i)
        {
            CMenuItem item;
            item.m_strText = L"Item";
            item.m_strIcon = c.icons[i];
            CMenuItem sub = item;
            sub.m_strIcon = c.icons[c.icons.size() - 1 - i];
            item.m_SubItems.Add(sub);
            ext.m_Items.Add(item);
            expected.push_back(ext.GetIconSVG(item.m_strIcon, L"$ID$-icon"));
            expected.push_back(ext.GetIconSVG(sub.m_strIcon, L"$ID$-icon"));
        }
        EXPECT_NE(expected[0], expected[2]) << "the fixture shows different pictures";
        EXPECT_EQ(pictures(ext.GetHtml(L"")), expected) << text::ToUtf8(c.pszFont);
    }

    // Past the bound: many different names first, then the pictures that matter.
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    ext.m_bInlineSVG = TRUE;
    ext.m_strIconFont = L"Font Awesome";
    ext.m_Items.RemoveAll();
    CMenuItem item;
    for (int i = 0; i < 5000; ++i)
    {
        item.m_strIcon = L"unknown-" + IntToString(i);
        ext.m_Items.Add(item);
    }
    for (const wchar_t* pszIcon : {L"home", L"heart", L"home"})
    {
        item.m_strIcon = pszIcon;
        ext.m_Items.Add(item);
    }
    const std::vector<CString> found = pictures(ext.GetHtml(L""));
    ASSERT_EQ(found.size(), 5003u);
    EXPECT_EQ(found[5000], ext.GetIconSVG(L"home", L"$ID$-icon"));
    EXPECT_EQ(found[5001], ext.GetIconSVG(L"heart", L"$ID$-icon"));
    EXPECT_EQ(found[5002], found[5000]);
    EXPECT_NE(found[5000], found[5001]);
}

// A library font's map may name an icon twice: the first entry draws it, as a search from the top
// of the map would find it; a name the map lacks asks for U+F100.
TEST(InlineSvg, LibraryMapsTakeTheFirstEntryOfAName)
{
    REQUIRE_FONT_LIBRARY();
    CTempFolder tmp;
    icontest::WriteFile(tmp.Path() / "Twice" / "font.ttf",
                        icontest::ReadFile(icontest::AwesomeDir() / "fontawesome-webfont.ttf"));
    // In this font f015 is the house, f004 the heart and f100 "angle-double-left".
    icontest::WriteFile(tmp.Path() / "Twice" / "map.json",
                        R"({"icons":{"f015":{"name":"home"},"f004":{"name":"home"}}})");
    CQuorvexExtension library, awesome;
    library.SetFontLibraryFolder(Folder(tmp.Path()), Folder(icontest::AwesomeDir()));
    icontest::UseBuildLibrary(awesome);
    library.m_strIconFont = L"Twice";
    awesome.m_strIconFont = L"Font Awesome";
    const CString strHome = library.GetIconSVG(L"home", L"c");
    EXPECT_EQ(strHome, awesome.GetIconSVG(L"home", L"c"));
    EXPECT_NE(strHome, awesome.GetIconSVG(L"heart", L"c"));
    EXPECT_EQ(library.GetIconSVG(L"no such", L"c"), awesome.GetIconSVG(L"angle-double-left", L"c"));
}
