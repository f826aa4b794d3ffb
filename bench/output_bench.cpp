// Page output on menus of 10 to 10,000 items: GetHtml and GetCSS against the plain cost of appending
// the same number of characters to one string, in pieces of the generator's typical size.

#include "host/QuorvexExtension.h"

#include <benchmark/benchmark.h>

namespace
{
// A menu of n items in all: top-level items with four sub-items each, links, icons from a few names.
void FillMenu(CQuorvexExtension& ext, int nItems)
{
    static const wchar_t* const kIcons[] = {L"home", L"star", L"pencil", L"book", L"user", L"cog", L"heart", L"tag"};
    ext.m_Items.RemoveAll();
    for (int n = 0; n < nItems;)
    {
        CMenuItem item;
        item.m_strText.Format(L"Item %d", n);
        item.m_strURL.Format(L"http://example.test/page/%d.html", n);
        item.m_strIcon = kIcons[n % 8];
        item.m_crColor = COLORREF(0x102030 * (n % 7));
        ++n;
        for (int k = 0; k < 4 && n < nItems; ++k, ++n)
        {
            CMenuItem sub;
            sub.m_strText.Format(L"Sub-item %d", n);
            sub.m_strURL.Format(L"http://example.test/page/%d.html", n);
            sub.m_strTarget = L"_blank";
            item.m_SubItems.Add(sub);
        }
        ext.m_Items.Add(item);
    }
    const RECT rc{0, 0, 40, 40};
    ext.Move(&rc);
}

template <class GENERATE>
void Generate(benchmark::State& state, GENERATE generate)
{
    CQuorvexExtension ext;
    FillMenu(ext, int(state.range(0)));
    size_t nChars = 0;
    for (auto _ : state)
    {
        CString text = generate(ext);
        nChars = size_t(text.GetLength());
        benchmark::DoNotOptimize(text);
    }
    state.counters["chars"] = double(nChars);
    state.counters["chars_per_s"] = benchmark::Counter(double(nChars), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GetHtml(benchmark::State& state)
{
    Generate(state, [](CQuorvexExtension& ext) { return ext.GetHtml(L""); });
}

void BM_GetCSS(benchmark::State& state)
{
    Generate(state, [](CQuorvexExtension& ext) { return ext.GetCSS(); });
}

// Appending as many characters as GetHtml writes for the same menu, 24 at a time.
void BM_AppendBaseline(benchmark::State& state)
{
    CQuorvexExtension ext;
    FillMenu(ext, int(state.range(0)));
    const int nTarget = ext.GetHtml(L"").GetLength();
    static const wchar_t kPiece[] = L"<li class=\"sub-item\"><a ";
    const int nPiece = int(std::size(kPiece)) - 1;
    for (auto _ : state)
    {
        CString text;
        for (int n = 0; n < nTarget; n += nPiece)
            text += kPiece;
        benchmark::DoNotOptimize(text);
    }
    state.counters["chars"] = double(nTarget);
    state.counters["chars_per_s"] = benchmark::Counter(double(nTarget), benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace

BENCHMARK(BM_GetHtml)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_GetCSS)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_AppendBaseline)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
