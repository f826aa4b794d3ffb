/*
 * Turns wide-character file calls into POSIX ones: incoming paths go through ToSystemPath before
 * the system sees them, and failures come back as FALSE or an empty string. Copying is handed to
 * safefile, which builds the new file beside the target and renames it. A folder search collects
 * and sorts its matches in FindFile; FindNextFile then moves a cursor over that snapshot, and the
 * getters read the entry under it.
 */
#include "FileSystem.h"
#include "SafeFile.h"

#include <algorithm>
#include <dirent.h>
#include <dlfcn.h>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <sys/stat.h>

namespace fs
{
std::string ToSystemPath(const wchar_t* pszPath)
{
    CString s(pszPath);
    s.Replace(L'\\', L'/');
    return text::ToUtf8(s);
}

BOOL ReadWholeFile(const wchar_t* pszPath, std::string& bytes)
{
    const std::string path = ToSystemPath(pszPath);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FALSE;
    std::string data(size_t(st.st_size), '\0');
    in.read(data.data(), std::streamsize(data.size()));
    // A file that shrank after the stat ends early and sets only the end and fail bits, so bad()
    // lets it through and the resize keeps what arrived. The caller's string is untouched on
    // failure.
    if (in.bad())
        return FALSE;
    data.resize(size_t(in.gcount()));
    bytes = std::move(data);
    return TRUE;
}

CString ModulePathOf(const void* pAddress)
{
    Dl_info info{};
    if (::dladdr(pAddress, &info) && info.dli_fname)
    {
        std::error_code ec;
        const auto abs = std::filesystem::absolute(info.dli_fname, ec);
        return text::FromUtf8(ec ? std::string(info.dli_fname) : abs.string());
    }
    return CString();
}
} // namespace fs

BOOL CopyFileW(const wchar_t* pszExisting, const wchar_t* pszNew, BOOL bFailIfExists)
{
    const std::string target = fs::ToSystemPath(pszNew);
    struct stat st;
    // lstat rather than stat, so a dangling link at the target also counts as existing.
    if (bFailIfExists && ::lstat(target.c_str(), &st) == 0)
        return FALSE;
    // Replaces the destination in one rename, so a symlink there is replaced rather than written
    // through and a reader never sees half a copy.
    safefile::COptions options;
    options.bCreateRoot = false;
    return safefile::CopyPath(fs::ToSystemPath(pszExisting), target, options).bOk;
}

BOOL CreateDirectoryW(const wchar_t* pszPath, void*)
{
    const std::string path = fs::ToSystemPath(pszPath);
    return !path.empty() && ::mkdir(path.c_str(), 0755) == 0;
}

BOOL CFileFind::FindFile(const wchar_t* pszPattern)
{
    Close();
    CString pattern = pszPattern ? pszPattern : L"*";
    const int nSep = std::max(pattern.ReverseFind(L'\\'), pattern.ReverseFind(L'/'));
    m_strRoot = pattern.Left(nSep + 1);
    const CString leaf = pattern.Mid(nSep + 1);
    std::string folder = fs::ToSystemPath(m_strRoot);
    if (folder.empty())
        folder.assign(1, '.'); // assigning a literal trips a false -Wrestrict in GCC 12
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return FALSE;
    // As on the desktop system the widget comes from, "*.*" also matches names without a dot.
    const std::string leafUtf8 = leaf == L"*.*" ? std::string("*") : text::ToUtf8(leaf);
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        // No flags, so * also matches names starting with a dot, "." and ".." included.
        if (::fnmatch(leafUtf8.c_str(), name.c_str(), 0) != 0)
            continue;
        struct stat st;
        const std::string full = folder + "/" + name;
        // stat follows links: a link to a folder counts as a folder, a dangling one does not.
        const bool bDir = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        m_entries.push_back(CEntry{text::FromUtf8(name), bDir});
    }
    ::closedir(dir);
    std::sort(m_entries.begin(), m_entries.end(),
              [](const CEntry& a, const CEntry& b) { return a.name.Str() < b.name.Str(); });
    return !m_entries.empty();
}

// Must run once before the getters return anything. The result tells whether more follow: with two
// matches the calls give TRUE then FALSE, yet the second match is current and valid.
BOOL CFileFind::FindNextFile()
{
    if (m_nNext >= m_entries.size())
        return FALSE;
    m_nCurrent = long(m_nNext++);
    return m_nNext < m_entries.size();
}

void CFileFind::Close()
{
    m_entries.clear();
    m_nNext = 0;
    m_nCurrent = -1;
    m_strRoot.Empty();
}

CString CFileFind::GetFileName() const
{
    return m_nCurrent < 0 ? CString() : m_entries[size_t(m_nCurrent)].name;
}

CString CFileFind::GetFilePath() const
{
    return m_nCurrent < 0 ? CString() : m_strRoot + m_entries[size_t(m_nCurrent)].name;
}

BOOL CFileFind::IsDirectory() const
{
    return m_nCurrent >= 0 && m_entries[size_t(m_nCurrent)].bDirectory;
}

BOOL CFileFind::IsDots() const
{
    const CString name = GetFileName();
    return IsDirectory() && (name == L"." || name == L"..");
}
