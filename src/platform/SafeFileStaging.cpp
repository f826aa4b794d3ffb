/*
 * Puts a group of files in place below a root folder in two stages. Begin clears leftovers, then
 * makes and locks a staging folder with one subfolder for the files and one for scratch work.
 * Commit lists what was written, opens the destination folders and renames file after file,
 * undoing the earlier moves when one fails. Discard then deletes the staging folder, including any
 * old files that were swapped into it. Folders are handled as open descriptors and names relative
 * to them, and flock on the staging folder tells a running publish from a dead one.
 */
#include "SafeFileStaging.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile
{
namespace
{
struct CCloseDir
{
    void operator()(DIR* pDir) const { ::closedir(pDir); }
};
using DirPtr = std::unique_ptr<DIR, CCloseDir>;

// The folder as a stream of entries; the stream owns a descriptor of its own.
DirPtr OpenDir(int folder, const char* pszName)
{
    // O_NOFOLLOW makes the open fail when the last name is a link. Opening "." afresh also gives
    // the stream a read position of its own, which a duplicated descriptor would share.
    CFd fd(::openat(folder, pszName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    DirPtr dir(fd.IsOpen() ? ::fdopendir(fd.Get()) : nullptr);
    // closedir will close the descriptor from here on, so the wrapper must let go of it or it
    // would be closed twice.
    if (dir)
        fd.Release();
    return dir;
}

// Every folder lists itself and its parent; a walk that followed ".." would climb out of the tree.
bool IsDots(const char* pszName)
{
    return std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0;
}

CResult Failure(const std::string& strWhat, int nErrno)
{
    return CResult{false, nErrno, strWhat + ": " + std::strerror(nErrno)};
}

std::string StagingName()
{
    // One generator per thread, so drawing a name needs no lock. Names may still collide; Begin
    // relies on mkdirat to notice that.
    static thread_local std::mt19937_64 s_rng(std::random_device{}() ^ (uint64_t(::getpid()) << 32));
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s = CStaging::kPrefix;
    // Twelve characters out of 36 (the array size of 37 less its terminator) give about 4.7e18
    // names.
    for (int i = 0; i < 12; ++i)
        s += kDigits[s_rng() % (sizeof(kDigits) - 1)];
    return s;
}

// Holds a lock on a descriptor for as long as it lives.
class CLock
{
public:
    // Waits for the lock unless nOperation includes LOCK_NB. The descriptor is borrowed and has to
    // stay open longer than this object.
    CLock(int fd, int nOperation) : m_fd(fd), m_bLocked(::flock(fd, nOperation) == 0) {}
    ~CLock()
    {
        if (m_bLocked)
            ::flock(m_fd, LOCK_UN);
    }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;
    bool Locked() const { return m_bLocked; }

private:
    int m_fd;
    bool m_bLocked;
};

// Staging folders of publishes that no longer run: nobody holds their lock.
void SweepAbandoned(int root)
{
    DirPtr dir = OpenDir(root, ".");
    if (!dir)
        return;
    // Names are gathered first and removed after the walk, so the folder does not change under
    // readdir.
    std::vector<std::string> abandoned;
    while (const dirent* pEntry = ::readdir(dir.get()))
    {
        const std::string name = pEntry->d_name;
        if (name.rfind(CStaging::kPrefix, 0) != 0)
            continue;
        // flock belongs to the open file description. This fresh open therefore conflicts even
        // with a lock held elsewhere in the same process.
        CFd fd(::openat(root, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.IsOpen() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
            abandoned.push_back(name);
    }
    for (const std::string& name : abandoned)
        RemoveTree(root, name);
}

// One staged file and where it goes.
struct CStaged
{
    size_t nFrom;            // the staging folder holding it
    std::string strFolder;   // its folder below the root, "" for the root itself
    std::string strLeaf;     // its name
    size_t nTo = 0;          // the destination folder
    // Set by Place and read by PutBack. Exchanged means the old file now has the same name in the
    // staging folder, Moved that there was none; after Replaced the old file is gone and nothing
    // can be undone.
    enum class EMove { None, Moved, Exchanged, Replaced } move = EMove::None;

    std::string Relative() const { return strFolder.empty() ? strLeaf : strFolder + "/" + strLeaf; }
};

// Every file below the staging folder, each folder walked once through a stack of open folders.
int ListStaged(const CFolder& files, std::vector<CFd>& folders, std::vector<CStaged>& staged)
{
    struct CLevel
    {
        DirPtr dir;
        std::string strPath;
        size_t nFolder;
    };
    std::vector<CLevel> stack;
    // Entry 0 is the top folder, matching the index 0 given to the first level. The descriptors
    // outlive the walk because Commit renames out of them through nFrom.
    folders.emplace_back(::fcntl(files.Fd(), F_DUPFD_CLOEXEC, 0));
    DirPtr top = OpenDir(files.Fd(), ".");
    if (!top)
        return errno;
    stack.push_back({std::move(top), {}, 0});
    while (!stack.empty())
    {
        CLevel& level = stack.back();
        // readdir returns null both at the end and on an error; only errno, cleared beforehand,
        // tells the two apart.
        errno = 0;
        const dirent* pEntry = ::readdir(level.dir.get());
        if (!pEntry)
        {
            if (errno != 0)
                return errno;
            stack.pop_back();
            continue;
        }
        if (IsDots(pEntry->d_name))
            continue;
        const int folder = folders[level.nFolder].Get();
        struct stat st;
        if (::fstatat(folder, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
        if (S_ISREG(st.st_mode))
        {
            staged.push_back({level.nFolder, level.strPath, pEntry->d_name});
            continue;
        }
        if (!S_ISDIR(st.st_mode))
            continue; // nothing the writer makes
        const std::string strPath = level.strPath.empty() ? pEntry->d_name : level.strPath + "/" + pEntry->d_name;
        CFd fd(::openat(folder, pEntry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.IsOpen())
            return errno;
        DirPtr dir = OpenDir(fd.Get(), ".");
        if (!dir)
            return errno;
        // Stored before the level is pushed, so that size() - 1 is its index: the first subfolder
        // found gets 1. The push onto the stack comes last because it can invalidate the reference
        // level.
        folders.push_back(std::move(fd));
        stack.push_back({std::move(dir), strPath, folders.size() - 1});
    }
    return 0;
}

bool Exists(int folder, const std::string& strName)
{
    struct stat st;
    return ::fstatat(folder, strName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Moves one staged file into place: swapped with the old file (which then waits in the staging
// folder, so that it can be put back), or moved where there was none.
int Place(int from, int to, CStaged& file)
{
    const char* pszLeaf = file.strLeaf.c_str();
    for (int nTry = 0; nTry < 2; ++nTry)
    {
        // Only a guess, since another process may act before the rename. Exchange then fails with
        // ENOENT, or no-replace with EEXIST, and the second try looks again.
        const bool bThere = Exists(to, file.strLeaf);
        if (::renameat2(from, pszLeaf, to, pszLeaf, bThere ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
        {
            file.move = bThere ? CStaged::EMove::Exchanged : CStaged::EMove::Moved;
            return 0;
        }
        if (errno == EINVAL || errno == ENOSYS)
            break; // a file system without these: a plain rename, which cannot be taken back
        if (errno != EEXIST && errno != ENOENT)
            return errno; // the old file came or went in between: once more
    }
    // Also reached when both tries lost that race.
    if (::renameat(from, pszLeaf, to, pszLeaf) != 0)
        return errno;
    file.move = CStaged::EMove::Replaced;
    return 0;
}

void PutBack(int from, int to, const CStaged& file)
{
    // Swapping a second time restores both files. Files marked None or Replaced are left as they
    // are, and a failure here is not reported.
    const char* pszLeaf = file.strLeaf.c_str();
    if (file.move == CStaged::EMove::Exchanged)
        ::renameat2(from, pszLeaf, to, pszLeaf, RENAME_EXCHANGE);
    else if (file.move == CStaged::EMove::Moved)
        ::renameat(to, pszLeaf, from, pszLeaf);
}

void RemoveMadeFolders(std::vector<std::pair<CFd, std::string>>& made)
{
    // Backwards, so that a folder made inside another goes first. AT_REMOVEDIR takes only empty
    // folders, so one that has gained other content stays.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        ::unlinkat(it->first.Get(), it->second.c_str(), AT_REMOVEDIR);
    made.clear();
}
} // namespace

CResult CStaging::Begin(const CFolder& root, const std::string& strShown, CStaging& out)
{
    // Drops a staging that out may still hold from an earlier Begin.
    out.Discard();
    const std::string strWhat = "cannot stage the files for " + strShown;
    CResult result = CFolder::FromFd(root.Fd(), strWhat, out.m_root);
    if (!result.bOk)
        return result;
    out.m_strShown = strShown;
    // The root's lock keeps a sweep from taking a staging folder made but not locked yet.
    const CLock rootLock(out.m_root.Fd(), LOCK_EX);
    if (!rootLock.Locked())
        return Failure(strWhat, errno);
    SweepAbandoned(out.m_root.Fd());
    // Ends as soon as a folder is open. Only a name already taken leads to another try; other
    // errors end Begin at once.
    for (int nTry = 0; nTry < 100 && !out.m_staging.IsOpen(); ++nTry)
    {
        const std::string strName = StagingName();
        if (::mkdirat(out.m_root.Fd(), strName.c_str(), 0700) != 0)
        {
            if (errno == EEXIST)
                continue;
            return Failure(strWhat, errno);
        }
        out.m_strName = strName;
        out.m_staging.Reset(::openat(out.m_root.Fd(), strName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // The lock lasts as long as this open descriptor, so m_staging must stay open until the
        // staging is finished.
        if (!out.m_staging.IsOpen() || ::flock(out.m_staging.Get(), LOCK_EX) != 0)
            return Failure(strWhat, errno);
    }
    if (!out.m_staging.IsOpen())
        return Failure(strWhat, EEXIST);
    for (auto [pszName, pFolder] : {std::pair{"files", &out.m_files}, std::pair{"scratch", &out.m_scratch}})
    {
        if (::mkdirat(out.m_staging.Get(), pszName, 0700) != 0)
            return Failure(strWhat, errno);
        CFd fd(::openat(out.m_staging.Get(), pszName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.IsOpen())
            return Failure(strWhat, errno);
        result = CFolder::FromFd(fd.Get(), strWhat, *pFolder);
        if (!result.bOk)
            return result;
    }
    return {};
}

CResult CStaging::Commit(const std::string& strLast, std::vector<std::string>* pPlaced)
{
    const std::string strWhat = "cannot put the files in place in " + m_strShown;
    std::vector<CFd> from;
    std::vector<CStaged> staged;
    if (const int nError = ListStaged(m_files, from, staged))
        return Failure(strWhat, nError);
    // Puts strLast at the end and keeps the order of the rest: a, page, b becomes a, b, page. If
    // no file has that path, nothing changes.
    std::stable_partition(staged.begin(), staged.end(), [&](const CStaged& f) { return f.Relative() != strLast; });

    // Every folder the files go into is opened (and made) before anything moves.
    std::vector<std::pair<CFd, std::string>> made;
    std::vector<CFd> to;
    std::map<std::string, size_t> toIndex;
    for (CStaged& file : staged)
    {
        // emplace offers the index the next folder would get and keeps the old one if the path is
        // known, so files of one folder share one descriptor.
        const auto [it, bNew] = toIndex.emplace(file.strFolder, to.size());
        if (bNew)
        {
            CFd fd;
            const std::string strShown = "cannot write " + m_strShown + "/" + file.Relative();
            CResult result = OpenFolderBelow(m_root, file.strFolder, true, strShown, fd, &made);
            if (!result.bOk)
            {
                RemoveMadeFolders(made);
                return result;
            }
            to.push_back(std::move(fd));
        }
        file.nTo = it->second;
        struct stat st;
        // A folder in the way is refused here because RENAME_EXCHANGE would swap it with the file
        // without complaint.
        if (::fstatat(to[file.nTo].Get(), file.strLeaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
        {
            RemoveMadeFolders(made);
            return CResult{false, EISDIR, "cannot write " + m_strShown + "/" + file.Relative() + ": " + std::strerror(EISDIR)};
        }
    }

    for (size_t i = 0; i < staged.size(); ++i)
    {
        CStaged& file = staged[i];
        if (const int nError = Place(from[file.nFrom].Get(), to[file.nTo].Get(), file))
        {
            // Undoes the moves in reverse, starting before the failed file: for i = 2 it handles
            // 1, then 0, and for i = 0 none. This precedes removing the made folders, which must
            // be empty by then.
            for (size_t j = i; j-- > 0;)
                PutBack(from[staged[j].nFrom].Get(), to[staged[j].nTo].Get(), staged[j]);
            RemoveMadeFolders(made);
            return Failure("cannot write " + m_strShown + "/" + file.Relative(), nError);
        }
    }
    // The renames themselves are made durable; a folder that cannot be synced has no such promise.
    for (const CFd& fd : to)
        ::fsync(fd.Get());
    // Filled only after all moves succeeded; entries already in the list are kept.
    if (pPlaced)
        for (const CStaged& file : staged)
            pPlaced->push_back(file.Relative());
    return {};
}

void CStaging::Discard()
{
    // The tree goes while the lock is still held; Reset closes the descriptor and with it the
    // lock. Without an open staging folder there is nothing to remove, so a repeated call does no
    // harm.
    if (m_staging.IsOpen())
        RemoveTree(m_root.Fd(), m_strName);
    m_files = CFolder();
    m_scratch = CFolder();
    m_staging.Reset();
}

bool RemoveTree(int parent, const std::string& strName)
{
    struct CLevel
    {
        DirPtr dir;
        std::string strName; // in the folder above
    };
    std::vector<CLevel> stack;
    DirPtr top = OpenDir(parent, strName.c_str());
    // Not a folder that can be opened, so it is removed as a file or a link.
    if (!top)
        return ::unlinkat(parent, strName.c_str(), 0) == 0;
    stack.push_back({std::move(top), strName});
    while (!stack.empty())
    {
        CLevel& level = stack.back();
        const int folder = ::dirfd(level.dir.get());
        if (const dirent* pEntry = ::readdir(level.dir.get()))
        {
            if (IsDots(pEntry->d_name))
                continue;
            // Unlinking is tried first, and EISDIR or EPERM marks a folder to descend into. After
            // other errors the entry is skipped, and if it is still there its folder cannot be
            // removed later.
            if (::unlinkat(folder, pEntry->d_name, 0) == 0 || (errno != EISDIR && errno != EPERM))
                continue;
            if (DirPtr dir = OpenDir(folder, pEntry->d_name))
                stack.push_back({std::move(dir), pEntry->d_name});
            continue;
        }
        // Taken out before pop_back destroys the level that holds it.
        const std::string name = std::move(level.strName);
        stack.pop_back();
        const int above = stack.empty() ? parent : ::dirfd(stack.back().dir.get());
        // Only the outermost result counts: anything left deeper down keeps the folders above it
        // from being empty, so the last removal fails too.
        if (::unlinkat(above, name.c_str(), AT_REMOVEDIR) != 0 && stack.empty())
            return false;
    }
    return true;
}
} // namespace safefile
