// A whole publish of a widget loaded from a fuzzed record: markup, stylesheet and the copying of
// linked files into a fresh folder, which must stay the only place written to, even with links
// planted in it that lead outside.

#include "host/QuorvexExtension.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace
{
namespace stdfs = std::filesystem;

void RemoveSandbox();

// The sandbox is the working folder while the widget copies, so that relative links
// ("file://src/a.pdf") in the seeds name the source files there.
const stdfs::path& Sandbox()
{
    static const stdfs::path s_root = [] {
        stdfs::path root = stdfs::temp_directory_path() / ("tiervane-fuzz-publish-" + std::to_string(::getpid()));
        stdfs::create_directories(root / "site");
        stdfs::create_directories(root / "outside" / "folder");
        for (const char* pszName : {"a.pdf", "b.js", "c.txt", "d", "a.zip", "x.doc"})
        {
            stdfs::create_directories(root / "src");
            std::ofstream(root / "src" / pszName) << "source " << pszName;
        }
        std::ofstream(root / "outside" / "victim") << "outside";
        std::ofstream(root / "outside" / "folder" / "a.pdf") << "outside";
        return root;
    }();
    // Registered after s_root is made, so it runs before s_root goes away.
    static const bool s_bRemovedAtExit = (std::atexit(RemoveSandbox), true);
    (void)s_bRemovedAtExit;
    return s_root;
}

// A run that ends normally leaves no sandbox behind; one that found a fault keeps it to look at.
void RemoveSandbox()
{
    std::error_code ec;
    stdfs::remove_all(Sandbox(), ec);
}

// Links of every kind in the publish folder: folders that lead outside (relative, absolute, by
// "..", in a chain), files and dangling names outside, and a folder link that stays inside.
void PlantLinks(const stdfs::path& root)
{
    const stdfs::path site = root / "site";
    std::error_code ec;
    stdfs::remove_all(site, ec);
    stdfs::create_directories(site / "inner", ec);
    stdfs::create_directory_symlink("../outside", site / "files", ec);
    stdfs::create_directory_symlink(root / "outside" / "folder", site / "scripts", ec);
    stdfs::create_directory_symlink("../../outside", site / "inner" / "up", ec);
    stdfs::create_directory_symlink("inner/up", site / "chain", ec);
    stdfs::create_directory_symlink("inner", site / "docs", ec);
    stdfs::create_symlink(root / "outside" / "victim", site / "d", ec);
    stdfs::create_symlink("../outside/victim", site / "a.pdf", ec);
    stdfs::create_symlink("../outside/new", site / "c.txt", ec);
}

// Everything outside the publish folder: names, link targets and file contents.
std::map<std::string, std::string> Outside(const stdfs::path& root)
{
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec); it != stdfs::recursive_directory_iterator();
         it.increment(ec))
    {
        const stdfs::path rel = it->path().lexically_relative(root);
        if (*rel.begin() == "site")
        {
            if (it->is_directory(ec) && !it->is_symlink(ec))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_symlink(ec))
            entries[rel.string()] = "-> " + stdfs::read_symlink(it->path(), ec).string();
        else if (it->is_regular_file(ec))
        {
            std::ifstream in(it->path(), std::ios::binary);
            entries[rel.string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        else
            entries[rel.string() + "/"] = "";
    }
    return entries;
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
    folders.Add(L"txt|chain/x");
    folders.Add(L"zip|../escape");
    folders.Add(L"doc|docs/sub");
    ext.SetPublishFolders(folders);
    const RECT rc{0, 0, 40, 40};
    ext.Move(&rc);
    (void)ext.GetHtml(L"");
    (void)ext.GetCSS();
    (void)ext.GetDocumentReadyScript();

    const stdfs::path root = Sandbox();
    PlantLinks(root);
    const auto before = Outside(root);
    // The fuzzer reads its corpus by relative paths, so the working folder is given back after.
    const int nHere = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nHere < 0 || ::chdir(root.c_str()) != 0)
        std::abort();
    ext.CopyFiles(text::FromUtf8((root / "site").string() + "/"), L"");
    if (::fchdir(nHere) != 0)
        std::abort();
    ::close(nHere);
    // Nothing may appear or change beside the publish folder, whatever the links say.
    if (Outside(root) != before)
        std::abort();
    return 0;
}
