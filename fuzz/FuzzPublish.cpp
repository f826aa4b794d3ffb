// A whole publish of a widget loaded from a fuzzed record: markup, stylesheet and the copying of
// linked files into a fresh folder, which must stay the only place written to.

#include "host/QuorvexExtension.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
namespace stdfs = std::filesystem;

const stdfs::path& Sandbox()
{
    static const stdfs::path s_root = [] {
        stdfs::path root = stdfs::temp_directory_path() / ("tiervane-fuzz-publish-" + std::to_string(::getpid()));
        stdfs::create_directories(root / "site");
        stdfs::create_directories(root / "src");
        return root;
    }();
    return s_root;
}

size_t CountEntries(const stdfs::path& folder)
{
    size_t n = 0;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(folder, ec); it != stdfs::recursive_directory_iterator();
         it.increment(ec))
        ++n;
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CQuorvexExtension ext;
    CMemFile file(pData, nSize);
    CArchive ar(&file, CArchive::load);
    try
    {
        ext.Serialize(ar);
    }
    catch (const CArchiveException&)
    {
        // A partly loaded object is still published: the host keeps what was read.
    }
    CStringArray folders;
    folders.Add(L"pdf|files");
    folders.Add(L"js|scripts");
    ext.SetPublishFolders(folders);
    const RECT rc{0, 0, 40, 40};
    ext.Move(&rc);
    (void)ext.GetHtml(L"");
    (void)ext.GetCSS();
    (void)ext.GetDocumentReadyScript();

    const stdfs::path root = Sandbox();
    const size_t nOutside = CountEntries(root) - CountEntries(root / "site");
    ext.CopyFiles(text::FromUtf8((root / "site").string() + "/"), L"");
    // Nothing may appear beside the publish folder, whatever the links say.
    if (CountEntries(root) - CountEntries(root / "site") != nOutside)
        std::abort();
    std::error_code ec;
    stdfs::remove_all(root / "site", ec);
    stdfs::create_directories(root / "site", ec);
    return 0;
}
