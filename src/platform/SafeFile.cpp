#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace stdfs = std::filesystem;

namespace safefile
{
namespace
{
// Link hops while resolving one path, as the kernel allows.
constexpr int kMaxLinkHops = 40;
constexpr size_t kCopyChunk = size_t(1) << 20;
// A named temporary is "." + the file's name + this mark + eight letters or digits: nothing but
// the writer makes such names, so a sweep can take them.
constexpr char kTemporaryMark[] = ".tiervane-tmp-";
constexpr size_t kSuffixLength = 8;

CResult Failure(const std::string& strWhat, int nErrno)
{
    return CResult{false, nErrno, strWhat + ": " + std::strerror(nErrno)};
}

CResult Refusal(const std::string& strWhat, const std::string& strReason)
{
    return CResult{false, 0, strWhat + ": " + strReason};
}

// Empty parts vanish but dots stay: "/a//../b/" gives a, .. and b. A leading slash is lost, so a
// relative path argument that starts with one is still taken below the root.
std::vector<std::string> SplitPath(const std::string& strPath)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= strPath.size())
    {
        size_t end = strPath.find('/', start);
        if (end == std::string::npos)
            end = strPath.size();
        if (end > start)
            parts.push_back(strPath.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Join(const std::string& strRoot, const std::string& strRelative)
{
    if (strRoot.empty())
        return strRelative;
    return strRoot.back() == '/' ? strRoot + strRelative : strRoot + "/" + strRelative;
}

std::string ProcFdPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// The path the kernel gives an open file, or empty where it cannot tell (no /proc).
std::string KernelPath(int fd)
{
    std::error_code ec;
    const stdfs::path path = stdfs::read_symlink(ProcFdPath(fd), ec);
    return ec ? std::string() : path.string();
}

// Walks the folders below the root one component at a time. No component is opened through a
// link: a link is read and its target walked in its place, which finds every way out of the root,
// ".." included.
CResult WalkFolders(const CFolder& root, const std::vector<std::string>& folders, bool bCreate,
                    const std::string& strShown, CFd& out, std::vector<std::pair<CFd, std::string>>* pMade)
{
    std::deque<std::string> todo(folders.begin(), folders.end());
    std::vector<CFd> stack; // the folders walked into; empty means the root itself
    int nHops = 0;
    std::string strLink; // the last link taken, to name it when it leads out
    auto current = [&] { return stack.empty() ? root.Fd() : stack.back().Get(); };
    bool bJustMade = false;
    while (!todo.empty())
    {
        const std::string name = todo.front();
        todo.pop_front();
        if (name == ".")
            continue;
        if (name == "..")
        {
            if (stack.empty())
                return Refusal(strShown, (strLink.empty() ? std::string("the path") : "the link \"" + strLink + "\"") +
                                             " leads outside the folder " + root.RealPath());
            stack.pop_back();
            continue;
        }
        CFd fd(::openat(current(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.IsOpen())
        {
            stack.push_back(std::move(fd));
            bJustMade = false;
            continue;
        }
        const int nOpenError = errno;
        if (nOpenError == ENOENT && bCreate && !bJustMade)
        {
            if (::mkdirat(current(), name.c_str(), 0777) == 0)
            {
                if (pMade)
                    pMade->emplace_back(CFd(::fcntl(current(), F_DUPFD_CLOEXEC, 0)), name);
            }
            else if (errno != EEXIST)
                return Failure(strShown + ": cannot create the folder " + name, errno);
            todo.push_front(name);
            bJustMade = true; // a second ENOENT right after creating it is a real failure
            continue;
        }
        if (nOpenError != ELOOP && nOpenError != ENOTDIR)
            return Failure(strShown + ": cannot open the folder " + name, nOpenError);

        std::string target(PATH_MAX, '\0');
        const ssize_t nTarget = ::readlinkat(current(), name.c_str(), target.data(), target.size());
        if (nTarget < 0)
            return Refusal(strShown, "\"" + name + "\" is not a folder");
        target.resize(size_t(nTarget));
        strLink = name;
        if (++nHops > kMaxLinkHops)
            return Failure(strShown + ": cannot resolve the folder " + name, ELOOP);
        std::vector<std::string> parts = SplitPath(target);
        if (!target.empty() && target[0] == '/')
        {
            // An absolute link is followed only when it names a place inside the root.
            const std::vector<std::string> rootParts = SplitPath(root.RealPath());
            if (root.RealPath().empty() || parts.size() < rootParts.size() ||
                !std::equal(rootParts.begin(), rootParts.end(), parts.begin()))
                return Refusal(strShown, "the folder \"" + name + "\" is a link to " + target +
                                             ", outside the folder " + root.RealPath());
            parts.erase(parts.begin(), parts.begin() + long(rootParts.size()));
            stack.clear();
        }
        todo.insert(todo.begin(), parts.begin(), parts.end());
        bJustMade = false;
    }
    if (stack.empty())
        out.Reset(::fcntl(root.Fd(), F_DUPFD_CLOEXEC, 0));
    else
        out = std::move(stack.back());
    if (!out.IsOpen())
        return Failure(strShown, errno);
    return {};
}

// The folder that will hold the file and the file's own name.
CResult OpenParent(const CFolder& root, const std::string& strRelative, const std::string& strShown, CFd& folder,
                   std::string& strLeaf)
{
    std::vector<std::string> parts = SplitPath(strRelative);
    if (parts.empty() || parts.back() == "." || parts.back() == "..")
        return Refusal(strShown, "the path names no file");
    strLeaf = parts.back();
    parts.pop_back();
    return WalkFolders(root, parts, true, strShown, folder, nullptr);
}

int WriteAll(int fd, const char* p, size_t nLeft)
{
    while (nLeft > 0)
    {
        const ssize_t n = ::write(fd, p, nLeft);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        nLeft -= size_t(n);
    }
    return 0;
}

// Copies up to nMax bytes from the source at nOffset: copy_file_range where both files allow it,
// plain reads where not. The source's own file offset is left alone, so that one open source can
// be copied more than once. Gives the bytes copied (0 at the end) or minus the errno.
ssize_t CopyChunk(int in, off_t& nOffset, int out, size_t nMax, bool& bRange, std::vector<char>& buffer)
{
    for (;;)
    {
        if (bRange)
        {
            const ssize_t n = ::copy_file_range(in, &nOffset, out, nullptr, nMax, 0);
            if (n >= 0)
                return n;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
                return -errno;
            bRange = false;
        }
        buffer.resize(kCopyChunk);
        const ssize_t n = ::pread(in, buffer.data(), std::min(nMax, buffer.size()), nOffset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -errno;
        if (const int nError = WriteAll(out, buffer.data(), size_t(n)))
            return -nError;
        nOffset += n;
        return n;
    }
}

int CopyAll(int in, int out)
{
    bool bRange = true;
    std::vector<char> buffer;
    off_t nOffset = 0;
    for (;;)
    {
        const ssize_t n = CopyChunk(in, nOffset, out, kCopyChunk, bRange, buffer);
        if (n <= 0)
            return int(-n);
    }
}

std::string RandomSuffix()
{
    static thread_local std::mt19937_64 s_rng(std::random_device{}() ^ (uint64_t(::getpid()) << 32));
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(kSuffixLength, 'x');
    for (char& c : s)
        c = kDigits[s_rng() % (sizeof(kDigits) - 1)];
    return s;
}

// A temporary file in the destination folder, removed again unless it was put in place.
class CTemporary
{
public:
    // The folder descriptor is borrowed and must outlive this object, as the destructor still
    // unlinks through it.
    CTemporary(int folder, std::string strLeaf) : m_folder(folder), m_strLeaf(std::move(strLeaf)) {}
    ~CTemporary()
    {
        if (!m_strName.empty())
            ::unlinkat(m_folder, m_strName.c_str(), 0);
    }
    CTemporary(const CTemporary&) = delete;
    CTemporary& operator=(const CTemporary&) = delete;

    int Open(mode_t mode, bool bNamed)
    {
        if (!bNamed)
        {
            // O_TMPFILE makes a file without a name, which the kernel drops if the process dies.
            // The errors listed below mean that the kernel or file system lacks it, so a named
            // file is used.
            m_fd.Reset(::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (m_fd.IsOpen())
                return 0;
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return errno;
        }
        return OpenNamed(mode);
    }

    int Fd() const { return m_fd.Get(); }

    // Flushes the data and renames the file over the destination.
    int Commit()
    {
        // Data reaches the disk before the rename, since otherwise a crash could leave the
        // destination name on an incomplete file.
        if (::fsync(m_fd.Get()) != 0)
            return errno;
        if (m_strName.empty())
            if (const int nError = LinkUnnamed())
                return nError;
        if (::renameat(m_folder, m_strName.c_str(), m_folder, m_strLeaf.c_str()) != 0)
            return errno;
        // The temporary name is gone now; clearing it keeps the destructor from unlinking it.
        // After a failed rename it stays set and the file is removed.
        m_strName.clear();
        if (::close(m_fd.Release()) != 0 && errno != EINTR)
            return errno;
        // The rename itself is made durable; a folder that cannot be synced has no such promise.
        ::fsync(m_folder);
        return 0;
    }

private:
    std::string NewName() const { return "." + m_strLeaf + kTemporaryMark + RandomSuffix(); }

    // A named temporary is locked while its writer lives (a sweep takes only those nobody holds);
    // the folder's shared lock keeps a sweep out between making the name and locking it.
    int OpenNamed(mode_t mode)
    {
        const bool bFolderLocked = ::flock(m_folder, LOCK_SH) == 0;
        const int nError = MakeNamed(mode);
        if (bFolderLocked)
            ::flock(m_folder, LOCK_UN);
        return nError;
    }

    int MakeNamed(mode_t mode)
    {
        for (int nTry = 0; nTry < 100; ++nTry)
        {
            std::string strName = NewName();
            m_fd.Reset(::openat(m_folder, strName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (m_fd.IsOpen())
            {
                m_strName = std::move(strName);
                ::flock(m_fd.Get(), LOCK_EX);
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    // The finished unnamed file gets a temporary name, which the rename then takes away: a name
    // exists only between these two calls.
    int LinkUnnamed()
    {
        ::flock(m_fd.Get(), LOCK_EX); // before it has a name, so that no sweep sees it unlocked
        const std::string strProc = "/proc/self/fd/" + std::to_string(m_fd.Get());
        for (int nTry = 0; nTry < 100; ++nTry)
        {
            std::string strName = NewName();
            int rc = ::linkat(AT_FDCWD, strProc.c_str(), m_folder, strName.c_str(), AT_SYMLINK_FOLLOW);
            if (rc != 0 && errno == ENOENT)
                rc = ::linkat(m_fd.Get(), "", m_folder, strName.c_str(), AT_EMPTY_PATH);
            if (rc == 0)
            {
                m_strName = std::move(strName);
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    int m_folder;
    std::string m_strLeaf;
    CFd m_fd;
    std::string m_strName;
};

// Removes the named temporaries of the file that killed writers left in the folder: names of the
// writer's own form whose file no living writer holds locked.
void SweepTemporaries(int folder, const std::string& strLeaf)
{
    const std::string strPrefix = "." + strLeaf + kTemporaryMark;
    CFd list(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* pDir = list.IsOpen() ? ::fdopendir(list.Get()) : nullptr;
    if (!pDir)
        return;
    list.Release();
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(pDir, ::closedir);
    if (::flock(folder, LOCK_EX) != 0)
        return;
    while (const dirent* pEntry = ::readdir(pDir))
    {
        const char* pszName = pEntry->d_name;
        if (std::strlen(pszName) != strPrefix.size() + kSuffixLength || strPrefix.compare(0, strPrefix.size(), pszName, strPrefix.size()) != 0)
            continue;
        CFd fd(::openat(folder, pszName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held, named;
        if (!fd.IsOpen() || ::fstat(fd.Get(), &held) != 0 || !S_ISREG(held.st_mode) ||
            ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // The name still leads to the file locked: not one that a writer renamed in between.
        if (::fstatat(folder, pszName, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            ::unlinkat(folder, pszName, 0);
    }
    ::flock(folder, LOCK_UN);
}

// Writes one file through a temporary; fill writes the data into the descriptor.
// With bSweep the temporaries of the same file that killed writers left are removed first (a
// single file saved by its path: its folder is read once).
template <typename Fill>
CResult WriteThrough(const CFolder& root, const std::string& strRelative, const std::string& strWhat, mode_t mode,
                     const COptions& options, bool bSweep, Fill fill)
{
    CFd folder;
    std::string strLeaf;
    CResult result = OpenParent(root, strRelative, strWhat, folder, strLeaf);
    if (!result.bOk)
        return result;
    if (bSweep)
        SweepTemporaries(folder.Get(), strLeaf);
    CTemporary temporary(folder.Get(), strLeaf);
    if (const int nError = temporary.Open(mode, options.bNamedTemporary))
        return Failure(strWhat, nError);
    if (const int nError = fill(temporary.Fd()))
        return Failure(strWhat, nError);
    if (const int nError = temporary.Commit())
        return Failure(strWhat, nError);
    return {};
}

// a/b gives a and b, /b gives / and b, plain b gives . and b. A path ending in a slash gives an
// empty leaf, which OpenParent refuses.
std::pair<std::string, std::string> SplitLeaf(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return {".", strPath};
    return {nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash), strPath.substr(nSlash + 1)};
}

CResult OpenRoot(const std::string& strRoot, const std::string& strShown, const COptions& options, CFolder& root)
{
    CResult result = CFolder::Open(strRoot.empty() ? std::string(".") : strRoot, options.bCreateRoot, root);
    if (!result.bOk)
        result.strError = strShown + ": " + result.strError;
    return result;
}

CResult WriteBytes(const CFolder& root, const std::string& strRelative, const std::string& strWhat,
                   std::string_view bytes, const COptions& options, bool bSweep = false)
{
    return WriteThrough(root, strRelative, strWhat, 0666, options, bSweep,
                        [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

CResult CopySource(const CFolder& root, const std::string& strRelative, const std::string& strWhat,
                   const CSource& source, const COptions& options, bool bSweep = false)
{
    const mode_t mode = source.Mode() & 0777;
    return WriteThrough(root, strRelative, strWhat, mode, options, bSweep, [&](int fd) {
        if (const int nError = CopyAll(source.Fd(), fd))
            return nError;
        // The permission bits of the source, whatever the umask took away at creation.
        return ::fchmod(fd, mode) == 0 ? 0 : errno;
    });
}

CResult WriteAs(const std::string& strRoot, const std::string& strRelative, const std::string& strShown,
                std::string_view bytes, const COptions& options, bool bSweep = false)
{
    const std::string strWhat = "cannot write " + strShown;
    CFolder root;
    CResult result = OpenRoot(strRoot, strWhat, options, root);
    return result.bOk ? WriteBytes(root, strRelative, strWhat, bytes, options, bSweep) : result;
}

CResult CopyAs(const std::string& strRoot, const std::string& strRelative, const std::string& strShown,
               const std::string& strSource, const COptions& options, bool bSweep = false)
{
    const std::string strWhat = "cannot copy " + strSource + " to " + strShown;
    CSource source;
    CResult result = CSource::Open(strSource, source);
    if (!result.bOk)
        return {false, result.nErrno, strWhat + result.strError.substr(strSource.size())};
    CFolder root;
    result = OpenRoot(strRoot, strWhat, options, root);
    return result.bOk ? CopySource(root, strRelative, strWhat, source, options, bSweep) : result;
}
} // namespace

void CFd::Reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

CResult CFolder::FromFd(int fd, const std::string& strShown, CFolder& out)
{
    out = CFolder();
    out.m_fd.Reset(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!out.m_fd.IsOpen())
        return Failure(strShown, errno);
    out.m_strReal = KernelPath(out.Fd());
    return {};
}

CResult CFolder::Open(const std::string& strPath, bool bCreate, CFolder& out)
{
    out = CFolder();
    out.m_fd.Reset(::open(strPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!out.m_fd.IsOpen() && errno == ENOENT && bCreate)
    {
        // The longest part of the path that is there, then the rest made one folder at a time.
        std::vector<std::string> missing;
        stdfs::path existing = stdfs::path(strPath).lexically_normal();
        if (!existing.has_filename() && existing.has_relative_path())
            existing = existing.parent_path();
        CFd fd;
        for (;;)
        {
            fd.Reset(::open(existing.empty() ? "." : existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (fd.IsOpen() || errno != ENOENT || existing.empty() || existing == existing.parent_path())
                break;
            missing.push_back(existing.filename().string());
            existing = existing.parent_path();
        }
        if (!fd.IsOpen())
            return Failure("cannot open the folder " + strPath, errno);
        for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        {
            if (*it == "..")
                return Refusal("cannot create the folder " + strPath, "\"..\" below a missing folder");
            if (::mkdirat(fd.Get(), it->c_str(), 0777) == 0)
                out.m_made.emplace_back(CFd(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0)), *it);
            else if (errno != EEXIST)
                return Failure("cannot create the folder " + strPath, errno);
            CFd next(::openat(fd.Get(), it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!next.IsOpen())
                return Failure("cannot open the folder " + strPath, errno);
            fd = std::move(next);
        }
        out.m_fd = std::move(fd);
    }
    if (!out.m_fd.IsOpen())
        return Failure("cannot open the folder " + strPath, errno);
    out.m_strReal = KernelPath(out.Fd());
    if (out.m_strReal.empty())
    {
        // Freed even when taking a copy of it runs out of memory.
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(strPath.c_str(), nullptr), &std::free);
        if (real)
            out.m_strReal = real.get();
    }
    return {};
}

std::string CFolder::FdPath() const
{
    return ProcFdPath(Fd());
}

bool CFolder::RemoveMade()
{
    m_fd.Reset();
    while (!m_made.empty())
    {
        const auto& [parent, name] = m_made.back();
        if (::unlinkat(parent.Get(), name.c_str(), AT_REMOVEDIR) != 0)
            return false;
        m_made.pop_back();
    }
    return true;
}

CResult CSource::Open(const std::string& strPath, CSource& out)
{
    out = CSource();
    out.m_strPath = strPath;
    out.m_fd.Reset(::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!out.m_fd.IsOpen())
        return Failure(strPath, errno);
    struct stat st;
    if (::fstat(out.Fd(), &st) != 0)
        return Failure(strPath, errno);
    if (!S_ISREG(st.st_mode))
        return Refusal(strPath, "the source is not a regular file");
    out.m_nSize = st.st_size;
    out.m_mode = st.st_mode;
    out.m_strReal = KernelPath(out.Fd());
    if (out.m_strReal.empty())
    {
        std::error_code ec;
        out.m_strReal = stdfs::weakly_canonical(stdfs::absolute(strPath, ec), ec).string();
    }
    return {};
}

std::string CSource::FdPath() const
{
    return ProcFdPath(Fd());
}

CResult MakeFolders(const std::string& strRoot, const std::string& strRelative, const COptions& options)
{
    const std::string strShown = "cannot create " + Join(strRoot, strRelative);
    CFolder root;
    CResult result = OpenRoot(strRoot, strShown, options, root);
    if (!result.bOk)
        return result;
    return MakeFolders(root, strRelative, strShown);
}

CResult MakeFolders(const CFolder& root, const std::string& strRelative, const std::string& strShown)
{
    CFd folder;
    return WalkFolders(root, SplitPath(strRelative), true, strShown, folder, nullptr);
}

CResult OpenFolderBelow(const CFolder& root, const std::string& strRelative, bool bCreate, const std::string& strShown,
                        CFd& out, std::vector<std::pair<CFd, std::string>>* pMade)
{
    return WalkFolders(root, SplitPath(strRelative), bCreate, strShown, out, pMade);
}

CResult Write(const std::string& strRoot, const std::string& strRelative, std::string_view bytes,
              const COptions& options)
{
    return WriteAs(strRoot, strRelative, Join(strRoot, strRelative), bytes, options);
}

CResult Write(const CFolder& root, const std::string& strRelative, std::string_view bytes, const std::string& strShown,
              const COptions& options)
{
    return WriteBytes(root, strRelative, "cannot write " + strShown, bytes, options);
}

CResult Copy(const std::string& strRoot, const std::string& strRelative, const std::string& strSource,
             const COptions& options)
{
    return CopyAs(strRoot, strRelative, Join(strRoot, strRelative), strSource, options);
}

CResult Copy(const CFolder& root, const std::string& strRelative, const CSource& source, const std::string& strShown,
             const COptions& options)
{
    return CopySource(root, strRelative, "cannot copy " + source.Path() + " to " + strShown, source, options);
}

CResult CheckSource(const std::string& strSource)
{
    CSource source;
    CResult result = CSource::Open(strSource, source);
    if (!result.bOk)
        result.strError = "cannot read " + result.strError;
    return result;
}
bool RemoveEmptyFolders(const std::string& strFolder)
{
    // Walked with a stack of open folders, deepest last, so that no depth found on disk recurses.
    struct CCloseDir
    {
        void operator()(DIR* pDir) const { ::closedir(pDir); }
    };
    using DirPtr = std::unique_ptr<DIR, CCloseDir>;
    const auto openDir = [](int folder, const char* pszName) {
        CFd fd(::openat(folder, pszName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        DirPtr dir(fd.IsOpen() ? ::fdopendir(fd.Get()) : nullptr);
        if (dir)
            fd.Release(); // the stream owns it now
        return dir;
    };
    struct CLevel
    {
        DirPtr dir;
        std::string strName; // in the folder above
        bool bKeep = false;  // holds something that stays
    };
    std::vector<CLevel> stack;
    if (DirPtr root = openDir(AT_FDCWD, strFolder.c_str()))
        stack.push_back({std::move(root), {}});
    while (!stack.empty())
    {
        CLevel& top = stack.back();
        if (const dirent* pEntry = ::readdir(top.dir.get()))
        {
            const std::string name = pEntry->d_name;
            if (name == "." || name == "..")
                continue;
            if (DirPtr dir = openDir(::dirfd(top.dir.get()), name.c_str()))
                stack.push_back({std::move(dir), name});
            else
                top.bKeep = true; // a file, a link, or a folder that cannot be read
            continue;
        }
        const bool bKeep = top.bKeep;
        const std::string strName = std::move(top.strName);
        stack.pop_back();
        if (stack.empty())
            return !bKeep && ::rmdir(strFolder.c_str()) == 0;
        if (bKeep || ::unlinkat(::dirfd(stack.back().dir.get()), strName.c_str(), AT_REMOVEDIR) != 0)
            stack.back().bKeep = true;
    }
    return false;
}

CResult WritePath(const std::string& strPath, std::string_view bytes, const COptions& options)
{
    const auto [strFolder, strLeaf] = SplitLeaf(strPath);
    return WriteAs(strFolder, strLeaf, strPath, bytes, options, true);
}

CResult CopyPath(const std::string& strSource, const std::string& strPath, const COptions& options)
{
    const auto [strFolder, strLeaf] = SplitLeaf(strPath);
    return CopyAs(strFolder, strLeaf, strPath, strSource, options, true);
}
} // namespace safefile
