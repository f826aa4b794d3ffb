// Speed of the icon fonts: a published menu of 50 items with inline SVG icons against the bare
// FreeType work for the same 50 glyphs (open the face, load the glyph, walk its outline), and glyph
// lookups answered from the glyph cache against the same lookups without it, and the stylesheet of
// a menu of icon-font icons against its markup.
//
// The fonts come from the font library the build assembles (<build>/fontlib, <build>/fontawesome).

#include "host/QuorvexExtension.h"
#include "icons/IconTables.h"
#include "util/Format.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>
#include <string>
#include <vector>

namespace
{
const int kMenuItems = 50;

std::filesystem::path BuildDir() { return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path(); }

// Fifty Font Awesome icons spread over the whole table.
std::vector<int> MenuIconRows()
{
    std::vector<int> rows;
    for (int i = 0; i < kMenuItems; ++i)
        rows.push_back(i * FontAwesomeIconTableSize / kMenuItems);
    return rows;
}

void PrepareMenu(CQuorvexExtension& ext)
{
    ext.SetFontLibraryFolder(text::FromUtf8((BuildDir() / "fontlib").string() + "/"),
                             text::FromUtf8((BuildDir() / "fontawesome").string() + "/"));
    ext.m_bInlineSVG = TRUE;
    ext.m_Items.RemoveAll();
    for (int nRow : MenuIconRows())
    {
        CMenuItem item;
        item.m_strText = FontAwesomeIconTable[nRow].pszName;
        item.m_strURL = L"page.html";
        item.m_strIcon = FontAwesomeIconTable[nRow].pszName;
        ext.m_Items.Add(item);
    }
}

bool HaveFonts(benchmark::State& state)
{
    if (std::filesystem::exists(BuildDir() / "fontawesome" / "fontawesome-webfont.ttf"))
        return true;
    state.SkipWithError("font library missing: build the fontlib target");
    return false;
}

void BM_MenuHtmlWithInlineSvg(benchmark::State& state)
{
    if (!HaveFonts(state))
        return;
    CQuorvexExtension ext;
    PrepareMenu(ext);
    size_t nLength = 0;
    for (auto _ : state)
    {
        CString html = ext.GetHtml(L"");
        nLength = size_t(html.GetLength());
        benchmark::DoNotOptimize(html);
    }
    state.counters["chars"] = double(nLength);
}
BENCHMARK(BM_MenuHtmlWithInlineSvg)->Unit(benchmark::kMillisecond);

void BM_IconSvg50(benchmark::State& state)
{
    if (!HaveFonts(state))
        return;
    CQuorvexExtension ext;
    PrepareMenu(ext);
    for (auto _ : state)
        for (const CMenuItem& item : ext.m_Items)
        {
            CString svg = ext.GetIconSVG(item.m_strIcon, L"$ID$-icon");
            benchmark::DoNotOptimize(svg);
        }
}
BENCHMARK(BM_IconSvg50)->Unit(benchmark::kMillisecond);

int CountPoint(const FT_Vector*, void* user)
{
    ++*static_cast<int*>(user);
    return 0;
}
int CountConic(const FT_Vector*, const FT_Vector*, void* user)
{
    ++*static_cast<int*>(user);
    return 0;
}
int CountCubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user)
{
    ++*static_cast<int*>(user);
    return 0;
}

// The least any outline export must do for the 50 icons, with one FreeType instance for the run.
void BM_BareFreeType50(benchmark::State& state)
{
    if (!HaveFonts(state))
        return;
    const std::string strFont = (BuildDir() / "fontawesome" / "fontawesome-webfont.ttf").string();
    std::vector<FT_ULong> codes;
    for (int nRow : MenuIconRows())
        codes.push_back(FontAwesomeIconTable[nRow].nCode);
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Outline_Funcs funcs{};
    funcs.move_to = CountPoint;
    funcs.line_to = CountPoint;
    funcs.conic_to = CountConic;
    funcs.cubic_to = CountCubic;
    int nSegments = 0;
    for (auto _ : state)
        for (FT_ULong nCode : codes)
        {
            FT_Face face;
            if (FT_New_Face(library, strFont.c_str(), 0, &face) != 0)
                continue;
            FT_Set_Pixel_Sizes(face, 0, 370);
            if (FT_Load_Char(face, nCode, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &nSegments);
            FT_Done_Face(face);
        }
    benchmark::DoNotOptimize(nSegments);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_BareFreeType50)->Unit(benchmark::kMillisecond);

// 932 lookups of the Material icons, all answered from a warm cache.
void BM_GlyphCache932(benchmark::State& state)
{
    CQuorvexExtension ext;
    for (int i = 0; i < MaterialIconTableSize; ++i)
        ext.GetIconFontGlyph(L"Material Icons", MaterialIconTable[i].pszName);
    for (auto _ : state)
        for (int i = 0; i < MaterialIconTableSize; ++i)
        {
            CString glyph = ext.GetIconFontGlyph(L"Material Icons", MaterialIconTable[i].pszName);
            benchmark::DoNotOptimize(glyph);
        }
}
BENCHMARK(BM_GlyphCache932)->Unit(benchmark::kMillisecond);

// The same 932 lookups on a new object each time, so that every one builds the glyph map.
void BM_GlyphUncached932(benchmark::State& state)
{
    for (auto _ : state)
    {
        CQuorvexExtension ext;
        for (int i = 0; i < MaterialIconTableSize; ++i)
        {
            CString glyph = ext.GetIconFontGlyph(L"Material Icons", MaterialIconTable[i].pszName);
            benchmark::DoNotOptimize(glyph);
        }
    }
}
BENCHMARK(BM_GlyphUncached932)->Unit(benchmark::kMillisecond);

// A menu of n top-level items, each with its own icon: the first n names of the font's glyph map
// taken at an even stride, so that every size spreads over the whole map.
void PrepareIconFontMenu(CQuorvexExtension& ext, const wchar_t* pszFont, int nItems)
{
    ext.SetFontLibraryFolder(text::FromUtf8((BuildDir() / "fontlib").string() + "/"),
                             text::FromUtf8((BuildDir() / "fontawesome").string() + "/"));
    ext.m_strIconFont = pszFont;
    CStringArray arrMap;
    ext.GetIconFontMap(pszFont, arrMap);
    ext.m_Items.RemoveAll();
    for (int i = 0; i < nItems; ++i)
    {
        CMenuItem item;
        item.m_strIcon = ExtractSubString(arrMap[int(i * (long long)arrMap.GetSize() / nItems)], 0, L'|');
        item.m_strText = item.m_strIcon;
        item.m_strURL = L"page.html";
        ext.m_Items.Add(item);
    }
    const RECT rc{0, 0, 40, 40};
    ext.Move(&rc);
}

// The stylesheet and the markup of the same icon menu; their times side by side give css / html.
template <bool CSS>
void IconFontPage(benchmark::State& state, const wchar_t* pszFont)
{
    if (!HaveFonts(state))
        return;
    CQuorvexExtension ext;
    PrepareIconFontMenu(ext, pszFont, int(state.range(0)));
    size_t nChars = 0;
    for (auto _ : state)
    {
        CString text = CSS ? ext.GetCSS() : ext.GetHtml(L"");
        nChars = size_t(text.GetLength());
        benchmark::DoNotOptimize(text);
    }
    state.counters["chars"] = double(nChars);
}
void BM_MaterialHtml(benchmark::State& state) { IconFontPage<false>(state, L"Material Icons"); }
void BM_MaterialCss(benchmark::State& state) { IconFontPage<true>(state, L"Material Icons"); }
void BM_LibraryHtml(benchmark::State& state) { IconFontPage<false>(state, L"Material Library"); }
void BM_LibraryCss(benchmark::State& state) { IconFontPage<true>(state, L"Material Library"); }
// 58, 233 and 932 distinct icons: a sixteenth, a quarter and all of the Material Icons.
BENCHMARK(BM_MaterialHtml)->Arg(58)->Arg(233)->Arg(932)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaterialCss)->Arg(58)->Arg(233)->Arg(932)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryHtml)->Arg(58)->Arg(233)->Arg(932)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryCss)->Arg(58)->Arg(233)->Arg(932)->Unit(benchmark::kMicrosecond);

// A very long menu: n items, top-level items with four sub-items each, every one with one of four
// Font Awesome icons of short outlines, published as inline SVG or as icon-font classes. The SVG
// markup against the class markup of the same menu shows what the pictures add per item; 62,500,
// 250,000 and 1,000,000 items are 1x, 4x and 16x (a million inline icons pass the int range of
// the length estimate).
void PrepareLongMenu(CQuorvexExtension& ext, int nItems, bool bInlineSvg)
{
    static const wchar_t* const kIcons[] = {L"minus", L"plus", L"square", L"stop"};
    ext.SetFontLibraryFolder(text::FromUtf8((BuildDir() / "fontlib").string() + "/"),
                             text::FromUtf8((BuildDir() / "fontawesome").string() + "/"));
    ext.m_strIconFont = L"Font Awesome";
    ext.m_bInlineSVG = bInlineSvg;
    ext.m_Items.RemoveAll();
    for (int n = 0; n < nItems;)
    {
        CMenuItem item;
        item.m_strText = L"Item";
        item.m_strURL = L"page.html";
        item.m_strIcon = kIcons[n++ % 4];
        for (int k = 0; k < 4 && n < nItems; ++k)
        {
            CMenuItem sub = item;
            sub.m_strIcon = kIcons[n++ % 4];
            item.m_SubItems.Add(sub);
        }
        ext.m_Items.Add(item);
    }
}

template <bool SVG>
void LongMenuHtml(benchmark::State& state)
{
    if (!HaveFonts(state))
        return;
    CQuorvexExtension ext;
    PrepareLongMenu(ext, int(state.range(0)), SVG);
    size_t nChars = 0;
    for (auto _ : state)
    {
        CString html = ext.GetHtml(L"");
        nChars = html.Str().size();
        benchmark::DoNotOptimize(html);
    }
    state.counters["chars"] = double(nChars);
    state.SetComplexityN(state.range(0));
}
void BM_LongMenuInlineSvg(benchmark::State& state) { LongMenuHtml<true>(state); }
void BM_LongMenuIconClasses(benchmark::State& state) { LongMenuHtml<false>(state); }
BENCHMARK(BM_LongMenuInlineSvg)->Arg(62500)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LongMenuIconClasses)->Arg(62500)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace

BENCHMARK_MAIN();
