// Speed of the XML and JSON readers against pugixml and nlohmann::json on the same texts.
//
// Every reader gets an in-memory text in its native form: ours wide text (as the host hands it over),
// pugixml and nlohmann::json UTF-8. The "Wide" rows give the other libraries the very same wide text,
// which they convert as they read. Decoding file bytes is not timed anywhere. Each iteration builds a
// whole tree, and destroys the previous one or its own.
//
// Sizes: /16 is the full site structure (about 100,000 pages, 20 MB) or glyph map (2 MB); /4 and /1
// are a quarter and a sixteenth of it, so the three rows show how the time grows with the input.

#include "xml/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace
{
struct CTexts
{
    std::string utf8;
    std::wstring wide;
};

std::wstring Widen(const std::string& s)
{
    return text::FromUtf8(s).Str();
}

// A project of nPages pages in folders of 50, each page with one to four bookmarks.
std::string MakeSiteStructure(int nPages)
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site name=\"Benchmark project\">\r\n";
    char line[256];
    for (int i = 0; i < nPages; ++i)
    {
        const int nFolder = i / 50;
        if (i % 50 == 0)
        {
            if (i)
                s += "  </folder>\r\n";
            std::snprintf(line, sizeof line, "  <folder name=\"Section %d\">\r\n", nFolder);
            s += line;
        }
        std::snprintf(line, sizeof line,
                      "    <page name=\"page-%06d\" url=\"./section-%d/page-%06d.html\" title=\"Page %d of section %d\"%s>\r\n",
                      i, nFolder, i, i % 50, nFolder, i == 0 ? " current_page=\"true\"" : "");
        s += line;
        for (int b = 0; b <= i % 4; ++b)
        {
            std::snprintf(line, sizeof line, "      <bookmark name=\"anchor-%d\"/>\r\n", b);
            s += line;
        }
        s += "    </page>\r\n";
    }
    s += "  </folder>\r\n</site>\r\n";
    return s;
}

// A glyph map as icon tools write them: code point to name, unicode text and tags.
std::string MakeGlyphMap(int nIcons)
{
    std::string s = "{\n  \"name\": \"Benchmark Icons\",\n  \"icons\": {\n";
    char line[256];
    for (int i = 0; i < nIcons; ++i)
    {
        std::snprintf(line, sizeof line,
                      "    \"%x\": {\"name\": \"glyph-%05d\", \"unicode\": \"%x\", \"tags\": [\"set-%d\", \"shape\"]}%s\n",
                      0xE000 + i, i, 0xE000 + i, i % 16, i + 1 < nIcons ? "," : "");
        s += line;
    }
    s += "  }\n}\n";
    return s;
}

// Full sizes: 100,000 pages are about 20 MB, 24,000 icons about 2 MB.
constexpr int kPages = 100000;
constexpr int kIcons = 24000;

const CTexts& Site(int nSixteenths)
{
    static std::map<int, CTexts> cache;
    CTexts& t = cache[nSixteenths];
    if (t.utf8.empty())
    {
        t.utf8 = MakeSiteStructure(kPages * nSixteenths / 16);
        t.wide = Widen(t.utf8);
    }
    return t;
}

const CTexts& Glyphs(int nSixteenths)
{
    static std::map<int, CTexts> cache;
    CTexts& t = cache[nSixteenths];
    if (t.utf8.empty())
    {
        t.utf8 = MakeGlyphMap(kIcons * nSixteenths / 16);
        t.wide = Widen(t.utf8);
    }
    return t;
}

void Report(benchmark::State& state, const CTexts& t)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(t.utf8.size()));
    state.counters["MB"] = double(t.utf8.size()) / 1e6;
}

// The site structure is read into the document that the widget keeps, again on every hand-over, so
// one document serves all iterations on both sides, and each reading first drops the previous tree.
void XmlParse(benchmark::State& state)
{
    const CTexts& t = Site(int(state.range(0)));
    CXmlDocument doc;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(doc.Parse(t.wide.c_str()));
        benchmark::DoNotOptimize(doc.m_Root.m_Children.size());
    }
    Report(state, t);
}

void PugixmlParse(benchmark::State& state)
{
    const CTexts& t = Site(int(state.range(0)));
    pugi::xml_document doc;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(doc.load_buffer(t.utf8.data(), t.utf8.size(), pugi::parse_default, pugi::encoding_utf8));
        benchmark::DoNotOptimize(doc.first_child());
    }
    Report(state, t);
}

void PugixmlParseWide(benchmark::State& state)
{
    const CTexts& t = Site(int(state.range(0)));
    pugi::xml_document doc;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(doc.load_buffer(t.wide.data(), t.wide.size() * sizeof(wchar_t), pugi::parse_default,
                                                 pugi::encoding_wchar));
        benchmark::DoNotOptimize(doc.first_child());
    }
    Report(state, t);
}

// Glyph map files are read into a new document each time.
void JsonParse(benchmark::State& state)
{
    const CTexts& t = Glyphs(int(state.range(0)));
    for (auto _ : state)
    {
        CXmlDocument doc;
        benchmark::DoNotOptimize(doc.ParseJson(t.wide.c_str()));
        benchmark::DoNotOptimize(doc.m_Root.m_Children.size());
    }
    Report(state, t);
}

void NlohmannParse(benchmark::State& state)
{
    const CTexts& t = Glyphs(int(state.range(0)));
    for (auto _ : state)
    {
        nlohmann::json json = nlohmann::json::parse(t.utf8);
        benchmark::DoNotOptimize(json.size());
    }
    Report(state, t);
}

void NlohmannParseWide(benchmark::State& state)
{
    const CTexts& t = Glyphs(int(state.range(0)));
    for (auto _ : state)
    {
        nlohmann::json json = nlohmann::json::parse(t.wide);
        benchmark::DoNotOptimize(json.size());
    }
    Report(state, t);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK(XmlParse)->Apply(Sizes);
BENCHMARK(PugixmlParse)->Apply(Sizes);
BENCHMARK(PugixmlParseWide)->Apply(Sizes);
BENCHMARK(JsonParse)->Apply(Sizes);
BENCHMARK(NlohmannParse)->Apply(Sizes);
BENCHMARK(NlohmannParseWide)->Apply(Sizes);

BENCHMARK_MAIN();
