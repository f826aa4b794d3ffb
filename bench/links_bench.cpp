// The host's pass over the link table (count, read every link, write every link back) and the
// breakpoint map, at 1x, 4x and 16x. Each link pass reports its cost as a multiple of GetHtml on the
// same menu ("x_html"), and the walk from the first item for every index, which the index replaced,
// runs beside it as the baseline.

#include "host/QuorvexExtension.h"
#include "support/MenuWalk.h"
#include "util/Format.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
// n items in all: top-level items with four sub-items each, every one with a link.
void FillMenu(CQuorvexExtension& ext, int nItems)
{
    ext.m_Items.RemoveAll();
    for (int n = 0; n < nItems;)
    {
        CMenuItem item;
        item.m_strText = L"Item " + IntToString(n);
        item.m_strURL = L"http://example.test/page/" + IntToString(n++) + L".html";
        for (int k = 0; k < 4 && n < nItems; ++k)
        {
            CMenuItem sub;
            sub.m_strText = L"Sub-item " + IntToString(n);
            sub.m_strURL = L"./page" + IntToString(n++) + L".html";
            item.m_SubItems.Add(sub);
        }
        ext.m_Items.Add(item);
    }
    ext.InvalidateLinkIndex();
}

template <class WORK>
double Seconds(WORK&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of a few runs of GetHtml: the yardstick the link pass is measured against.
double HtmlSeconds(CQuorvexExtension& ext)
{
    double dBest = 1e9;
    for (int i = 0; i < 5; ++i)
        dBest = std::min(dBest, Seconds([&] { benchmark::DoNotOptimize(ext.GetHtml(L"")); }));
    return dBest;
}

// What the host does with the link table of one widget: count, read each link, write it back.
template <class READ, class WRITE>
void LinkPass(benchmark::State& state, READ read, WRITE write)
{
    CQuorvexExtension ext;
    FillMenu(ext, int(state.range(0)));
    const double dHtml = HtmlSeconds(ext);
    double dTotal = 0;
    for (auto _ : state)
    {
        const double d = Seconds([&] {
            const int nCount = ext.GetURLCount();
            for (int i = 0; i < nCount; ++i)
            {
                // Written back as read, so that the links stay the same length from pass to pass.
                const CString strURL = read(ext, i);
                write(ext, i, strURL);
            }
        });
        state.SetIterationTime(d);
        dTotal += d;
    }
    state.counters["x_html"] = dTotal / double(state.iterations()) / dHtml;
    state.SetComplexityN(state.range(0));
}

void BM_LinkPass(benchmark::State& state)
{
    LinkPass(
        state, [](CQuorvexExtension& ext, int i) { return ext.GetURL(i); },
        [](CQuorvexExtension& ext, int i, const CString& s) { ext.SetURL(i, s); });
}

void BM_LinkPassByWalk(benchmark::State& state)
{
    LinkPass(
        state,
        [](CQuorvexExtension& ext, int i) {
            int nCounter = -1;
            const CMenuItem* pItem = WalkToIndex(ext.m_Items, i, nCounter);
            return pItem ? pItem->m_strURL : CString();
        },
        [](CQuorvexExtension& ext, int i, const CString& s) {
            int nCounter = -1;
            if (CMenuItem* pItem = WalkToIndex(ext.m_Items, i, nCounter))
                pItem->m_strURL = s;
        });
}

// A stored widget with n breakpoints: loaded, then each breakpoint made current and its rules
// asked for, as a host with that many layouts does. With bOneEntry the record holds one breakpoint
// that is asked for n times: the same work without the map's size, the yardstick.
void Breakpoints(benchmark::State& state, bool bOneEntry)
{
    const int nEntries = int(state.range(0));
    CQuorvexExtension source;
    for (int n = 0; n < (bOneEntry ? 1 : nEntries); ++n)
        source.m_BreakpointData.SetAt(IntToString(n), IntToString(10 + n % 50) + L"|" + IntToString(8 + n % 30));
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        source.Serialize(ar);
        ar.Close();
    }
    const std::vector<BYTE> record = stored.Detach();
    size_t nChars = 0;
    double dLoad = 0, dRules = 0;
    for (auto _ : state)
    {
        CQuorvexExtension ext;
        dLoad += Seconds([&] {
            CMemFile file(record);
            CArchive ar(&file, CArchive::load);
            ext.Serialize(ar);
        });
        dRules += Seconds([&] {
            for (int n = 0; n < nEntries; ++n)
            {
                const int nBreakpoint = bOneEntry ? 0 : n;
                ext.LoadBreakpointData(nBreakpoint, 0);
                nChars += size_t(ext.GetBreakPointCSS(0, 0, nBreakpoint, 0).GetLength());
            }
        });
    }
    benchmark::DoNotOptimize(nChars);
    const double dRuns = double(state.iterations()) * double(nEntries);
    state.counters["load_ns_per_entry"] = dLoad / dRuns * 1e9;
    state.counters["rules_ns_per_entry"] = dRules / dRuns * 1e9;
    state.SetComplexityN(state.range(0));
}

void BM_Breakpoints(benchmark::State& state) { Breakpoints(state, false); }
void BM_BreakpointsOneEntry(benchmark::State& state) { Breakpoints(state, true); }
} // namespace

// 1x, 4x and 16x: 2,500 to 40,000 items, 6,250 to 100,000 breakpoints.
BENCHMARK(BM_LinkPass)->Arg(2500)->Arg(10000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LinkPassByWalk)->Arg(2500)->Arg(10000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Breakpoints)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_BreakpointsOneEntry)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
