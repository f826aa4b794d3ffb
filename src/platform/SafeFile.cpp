/*
 * Writes and copies files so that the destination name shows either the old content or the
 * finished new content. A write opens the root folder, walks the relative path below it by
 * descriptor while creating missing folders and checking links, fills a temporary file in the
 * folder reached, then syncs and renames it over the target. Later steps use the descriptors
 * already opened, so a folder renamed meanwhile does not redirect them. An early return closes
 * descriptors and removes the temporary through destructors. Creating folders shares the same
 * walk; removing empty ones has its own.
 */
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
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace safefile
{
namespace
{
// Link hops while resolving one path, as the kernel allows.
constexpr int kMaxLinkHops = 40;
constexpr size_t kCopyChunk = size_t(1) << 20;

// Sole owner of a descriptor, with -1 for none. Failed opens can be stored directly, and since
// Reset on an empty holder makes no system call, errno still describes the failed open afterwards.
class CFd
{
public:
    CFd() = default;
    explicit CFd(int fd) : m_fd(fd) {}
    CFd(CFd&& other) noexcept : m_fd(other.Release()) {}
    CFd& operator=(CFd&& other) noexcept
    {
        // Release empties the source before Reset looks at this object, so assigning an object to
        // itself keeps the descriptor open.
        Reset(other.Release());
        return *this;
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    ~CFd() { Reset(); }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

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

// The root, opened, with its real path to recognise absolute links that point back into it.
struct CRoot
{
    CFd fd;
    std::string strReal;
};

CResult OpenRoot(const std::string& strRoot, const std::string& strShown, const COptions& options, CRoot& root)
{
    const std::string strPath = strRoot.empty() ? std::string(".") : strRoot;
    if (options.bCreateRoot)
    {
        std::error_code ec;
        std::filesystem::create_directories(strPath, ec);
    }
    root.fd.Reset(::open(strPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.fd.IsOpen())
        return Failure(strShown + ": cannot open the folder " + strPath, errno);
    // Freed even when taking a copy of it runs out of memory.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(strPath.c_str(), nullptr), &std::free);
    // When the real path is unknown strReal stays empty, and OpenFolder then refuses absolute
    // links.
    if (real)
        root.strReal = real.get();
    return {};
}

// Walks the folders below the root one component at a time. No component is opened through a
// link: a link is read and its target walked in its place, which finds every way out of the root,
// ".." included.
CResult OpenFolder(const CRoot& root, const std::vector<std::string>& folders, bool bCreate,
                   const std::string& strShown, CFd& out)
{
    // Names still to walk. A link's parts are put at the front, so with x/l/y and l pointing to
    // ../z the queue after l is .., z, y, and the walk leaves x for z in the root.
    std::deque<std::string> todo(folders.begin(), folders.end());
    std::vector<CFd> stack; // the folders walked into; empty means the root itself
    int nHops = 0;
    std::string strLink; // the last link taken, to name it when it leads out
    auto current = [&] { return stack.empty() ? root.fd.Get() : stack.back().Get(); };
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
                                             " leads outside the folder " + root.strReal);
            // Going up means dropping the deepest descriptor, so ".." returns to the folder
            // actually walked through and is never passed to the kernel.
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
            // EEXIST means another process made the name first; either way it goes back on the
            // queue and is opened with the same no-follow check.
            if (::mkdirat(current(), name.c_str(), 0777) != 0 && errno != EEXIST)
                return Failure(strShown + ": cannot create the folder " + name, errno);
            todo.push_front(name);
            bJustMade = true; // a second ENOENT right after creating it is a real failure
            continue;
        }
        // These two are what a link, or a plain file, gives under O_NOFOLLOW and O_DIRECTORY;
        // readlinkat then tells them apart by failing on what is not a link.
        if (nOpenError != ELOOP && nOpenError != ENOTDIR)
            return Failure(strShown + ": cannot open the folder " + name, nOpenError);

        std::string target(PATH_MAX, '\0');
        const ssize_t nTarget = ::readlinkat(current(), name.c_str(), target.data(), target.size());
        if (nTarget < 0)
            return Refusal(strShown, "\"" + name + "\" is not a folder");
        target.resize(size_t(nTarget));
        strLink = name;
        // Bounds link loops: a link to itself would refill the queue forever. The 41st hop fails
        // with ELOOP.
        if (++nHops > kMaxLinkHops)
            return Failure(strShown + ": cannot resolve the folder " + name, ELOOP);
        std::vector<std::string> parts = SplitPath(target);
        if (!target.empty() && target[0] == '/')
        {
            // An absolute link is followed only when it names a place inside the root.
            const std::vector<std::string> rootParts = SplitPath(root.strReal);
            // Compared by whole components: with root /srv/data, a link to /srv/data/in leaves
            // "in" to walk from the root, while /srv/data2/in is refused although the text begins
            // alike.
            if (root.strReal.empty() || parts.size() < rootParts.size() ||
                !std::equal(rootParts.begin(), rootParts.end(), parts.begin()))
                return Refusal(strShown, "the folder \"" + name + "\" is a link to " + target +
                                             ", outside the folder " + root.strReal);
            parts.erase(parts.begin(), parts.begin() + long(rootParts.size()));
            stack.clear();
        }
        todo.insert(todo.begin(), parts.begin(), parts.end());
        bJustMade = false;
    }
    // The caller gets a descriptor of its own: a duplicate when the walk ended at the root, since
    // CRoot closes the original, otherwise the deepest folder, while those above it close with the
    // stack.
    if (stack.empty())
        out.Reset(::fcntl(root.fd.Get(), F_DUPFD_CLOEXEC, 0));
    else
        out = std::move(stack.back());
    if (!out.IsOpen())
        return Failure(strShown, errno);
    return {};
}

// The folder that will hold the file and the file's own name.
CResult OpenParent(const std::string& strRoot, const std::string& strRelative, const std::string& strShown,
                   const COptions& options, CRoot& root, CFd& folder, std::string& strLeaf)
{
    std::vector<std::string> parts = SplitPath(strRelative);
    // The last part becomes the name renamed onto, so an empty path or one ending in a dot entry
    // is refused before the root is opened or created.
    if (parts.empty() || parts.back() == "." || parts.back() == "..")
        return Refusal(strShown, "the path names no file");
    strLeaf = parts.back();
    parts.pop_back();
    CResult result = OpenRoot(strRoot, strShown, options, root);
    if (!result.bOk)
        return result;
    return OpenFolder(root, parts, true, strShown, folder);
}

bool StopRequested(const std::string& strLeaf)
{
    const char* pszName = std::getenv(kStopWhileWritingVariable);
    return pszName && strLeaf == pszName;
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

// Copies up to nMax bytes from the sources's offset: copy_file_range where both files allow it,
// plain reads where not. Gives the bytes copied (0 at the end) or minus the errno.
ssize_t CopyChunk(int in, int out, size_t nMax, bool& bRange, std::vector<char>& buffer)
{
    for (;;)
    {
        // Both ways move the descriptors' own offsets, so after a fallback the plain reads go on
        // exactly where the last range copy ended. bRange belongs to the caller, so the fallback
        // holds for later chunks.
        if (bRange)
        {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, nMax, 0);
            if (n >= 0)
                return n;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
                return -errno;
            bRange = false;
        }
        buffer.resize(kCopyChunk);
        const ssize_t n = ::read(in, buffer.data(), std::min(nMax, buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -errno;
        if (const int nError = WriteAll(out, buffer.data(), size_t(n)))
            return -nError;
        return n;
    }
}

// nSize serves only to place the stop: 10 bytes stop after at most 5, and 1 byte gives a chunk of
// 1 rather than 0, since asking for 0 bytes would look like the end of the file.
int CopyAll(int in, int out, size_t nSize, bool bStop)
{
    bool bRange = true;
    std::vector<char> buffer;
    // With the test hook the first chunk is half the file, and the writer stops after it.
    size_t nChunk = bStop ? std::max<size_t>(nSize / 2, 1) : kCopyChunk;
    for (;;)
    {
        const ssize_t n = CopyChunk(in, out, nChunk, bRange, buffer);
        // Copying ends when a chunk gives 0 bytes, not at the size from stat, so a source that
        // grew is copied to its present end; a negative n is turned back into a positive errno.
        if (n <= 0)
            return int(-n);
        if (bStop)
        {
            bStop = false;
            nChunk = kCopyChunk;
            ::raise(SIGSTOP);
        }
    }
}

// Eight characters out of 36. Uniqueness is not assumed here: callers create the name exclusively
// and draw another on EEXIST.
std::string RandomSuffix()
{
    static thread_local std::mt19937_64 s_rng(std::random_device{}() ^ (uint64_t(::getpid()) << 32));
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(8, 'x');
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
    std::string NewName() const { return "." + m_strLeaf + "." + RandomSuffix(); }

    int OpenNamed(mode_t mode)
    {
        for (int nTry = 0; nTry < 100; ++nTry)
        {
            std::string strName = NewName();
            m_fd.Reset(::openat(m_folder, strName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (m_fd.IsOpen())
            {
                m_strName = std::move(strName);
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
        const std::string strProc = "/proc/self/fd/" + std::to_string(m_fd.Get());
        for (int nTry = 0; nTry < 100; ++nTry)
        {
            std::string strName = NewName();
            int rc = ::linkat(AT_FDCWD, strProc.c_str(), m_folder, strName.c_str(), AT_SYMLINK_FOLLOW);
            // Without a mounted /proc the first form gives ENOENT; the second names the file by
            // its descriptor alone.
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

// Writes one file through a temporary; fill writes the data into the descriptor.
template <typename Fill>
CResult WriteThrough(const std::string& strRoot, const std::string& strRelative, const std::string& strWhat,
                     mode_t mode, const COptions& options, Fill fill)
{
    // Declaration order matters: temporary is destroyed before folder, whose descriptor it needs
    // to unlink a file left by a failed fill or commit.
    CRoot root;
    CFd folder;
    std::string strLeaf;
    CResult result = OpenParent(strRoot, strRelative, strWhat, options, root, folder, strLeaf);
    if (!result.bOk)
        return result;
    CTemporary temporary(folder.Get(), strLeaf);
    if (const int nError = temporary.Open(mode, options.bNamedTemporary))
        return Failure(strWhat, nError);
    if (const int nError = fill(temporary.Fd(), StopRequested(strLeaf)))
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


CResult WriteAs(const std::string& strRoot, const std::string& strRelative, const std::string& strShown,
                std::string_view bytes, const COptions& options)
{
    return WriteThrough(strRoot, strRelative, "cannot write " + strShown, 0666, options, [&](int fd, bool bStop) {
        // Without the stop everything goes out in the first call and the second has 0 bytes to
        // write; with it, 5 bytes split into 2 and 3.
        const size_t nFirst = bStop ? bytes.size() / 2 : bytes.size();
        if (const int nError = WriteAll(fd, bytes.data(), nFirst))
            return nError;
        if (bStop)
            ::raise(SIGSTOP);
        return WriteAll(fd, bytes.data() + nFirst, bytes.size() - nFirst);
    });
}

// Opened without blocking so that a FIFO named as the source cannot hold the writer.
CResult OpenSource(const std::string& strSource, const std::string& strWhat, CFd& source, struct stat& st)
{
    source.Reset(::open(strSource.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!source.IsOpen())
        return Failure(strWhat, errno);
    // Asked of the open descriptor, so type, size and mode belong to the very file that is copied.
    if (::fstat(source.Get(), &st) != 0)
        return Failure(strWhat, errno);
    if (!S_ISREG(st.st_mode))
        return Refusal(strWhat, "the source is not a regular file");
    return {};
}

CResult CopyAs(const std::string& strRoot, const std::string& strRelative, const std::string& strShown,
               const std::string& strSource, const COptions& options)
{
    const std::string strWhat = "cannot copy " + strSource + " to " + strShown;
    CFd source;
    struct stat st;
    // Opened first, so a missing or unsuitable source leaves no new folders behind.
    CResult result = OpenSource(strSource, strWhat, source, st);
    if (!result.bOk)
        return result;
    // Drops the set-user-ID, set-group-ID and sticky bits. With umask 022 a 0664 source starts as
    // 0644, and fchmod restores 0664 before the rename makes the file visible.
    const mode_t mode = st.st_mode & 0777;
    return WriteThrough(strRoot, strRelative, strWhat, mode, options, [&](int fd, bool bStop) {
        if (const int nError = CopyAll(source.Get(), fd, size_t(st.st_size), bStop))
            return nError;
        // The permission bits of the source, whatever the umask took away at creation.
        return ::fchmod(fd, mode) == 0 ? 0 : errno;
    });
}
} // namespace

CResult MakeFolders(const std::string& strRoot, const std::string& strRelative, const COptions& options)
{
    const std::string strShown = "cannot create " + Join(strRoot, strRelative);
    CRoot root;
    CResult result = OpenRoot(strRoot, strShown, options, root);
    if (!result.bOk)
        return result;
    CFd folder;
    return OpenFolder(root, SplitPath(strRelative), true, strShown, folder);
}

CResult Write(const std::string& strRoot, const std::string& strRelative, std::string_view bytes,
              const COptions& options)
{
    return WriteAs(strRoot, strRelative, Join(strRoot, strRelative), bytes, options);
}

CResult Copy(const std::string& strRoot, const std::string& strRelative, const std::string& strSource,
             const COptions& options)
{
    return CopyAs(strRoot, strRelative, Join(strRoot, strRelative), strSource, options);
}

CResult CheckSource(const std::string& strSource)
{
    CFd source;
    struct stat st;
    return OpenSource(strSource, "cannot read " + strSource, source, st);
}

// Returns true only when strFolder itself is removed. With a/b empty and a file in a/c, b goes,
// but c and a stay and the result is false.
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
            // push_back may move the levels and leave top dangling, so the loop continues without
            // touching it again.
            if (DirPtr dir = openDir(::dirfd(top.dir.get()), name.c_str()))
                stack.push_back({std::move(dir), name});
            else
                top.bKeep = true; // a file, a link, or a folder that cannot be read
            continue;
        }
        const bool bKeep = top.bKeep;
        const std::string strName = std::move(top.strName);
        // Name and flag are taken out first; popping closes the folder, and the removal of a
        // subfolder then goes through its parent's descriptor.
        stack.pop_back();
        if (stack.empty())
            return !bKeep && ::rmdir(strFolder.c_str()) == 0;
        if (bKeep || ::unlinkat(::dirfd(stack.back().dir.get()), strName.c_str(), AT_REMOVEDIR) != 0)
            stack.back().bKeep = true;
    }
    return false;
}

// The folder part is the root here, so its own links are followed by the kernel as usual; the walk
// below it is empty and a link at the leaf is replaced.
CResult WritePath(const std::string& strPath, std::string_view bytes, const COptions& options)
{
    const auto [strFolder, strLeaf] = SplitLeaf(strPath);
    return WriteAs(strFolder, strLeaf, strPath, bytes, options);
}

CResult CopyPath(const std::string& strSource, const std::string& strPath, const COptions& options)
{
    const auto [strFolder, strLeaf] = SplitLeaf(strPath);
    return CopyAs(strFolder, strLeaf, strPath, strSource, options);
}
} // namespace safefile
