// A damaged or hostile font file in the font library: the inline SVG of an icon is still produced,
// with whatever outline the file yields or none.

#include "host/QuorvexExtension.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
namespace stdfs = std::filesystem;

const stdfs::path& Library()
{
    static const stdfs::path s_root =
        stdfs::temp_directory_path() / ("tiervane-fuzz-font-" + std::to_string(::getpid()));
    return s_root;
}

// The fuzzer's runs end by exit(); the folder of each run goes with it.
void RemoveLibrary()
{
    std::error_code ec;
    stdfs::remove_all(Library(), ec);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const stdfs::path s_library = [] {
        stdfs::create_directories(Library() / "Fuzzed");
        std::atexit(RemoveLibrary);
        return Library();
    }();
    {
        std::FILE* f = std::fopen((s_library / "Fuzzed" / "font.ttf").c_str(), "wb");
        if (!f)
            std::abort();
        std::fwrite(pData, 1, nSize, f);
        std::fclose(f);
    }
    CQuorvexExtension ext;
    ext.SetFontLibraryFolder(text::FromUtf8(s_library.string() + "/"), L"");
    ext.m_strIconFont = L"Fuzzed";
    const CString svg = ext.GetIconSVG(L"a", L"$ID$-icon");
    if (svg.Find(L"<svg class=\"$ID$-icon\"") != 0 || svg.Find(L"</svg>\r\n") < 0)
        std::abort();
    (void)ext.GetFamilyName(L"Fuzzed");
    return 0;
}
