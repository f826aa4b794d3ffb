#pragma once
// The one way files reach a publish folder (and the host's widget files): every file is written
// whole into a temporary file in its destination folder, flushed, and put in place with one rename.
//
// - A reader, or a second writer at the same time, sees the old file or the new one, never a part.
// - A write that fails leaves the old file as it was and no temporary file behind (the temporary
//   has no name until it is complete; it gets one only for the moment between linking it into the
//   folder and the rename). Where the file system has no unnamed temporary files, a named one is
//   removed on every way out of the writer, but not when it is killed: a file saved by its path
//   (WritePath, CopyPath) first removes the named temporaries of that file which killed writers
//   left (the writer's own names, held locked by no writer).
// - A symlink at the destination is replaced, never written through.
// - Folders below the root are resolved one component at a time without following links; a link
//   whose target stays inside the root is followed, one that leads outside is refused.
//
// Paths below the root use "/" and are resolved against the root. The root is either a path,
// opened anew for each call (its own symlinks are the caller's choice), or a CFolder opened once:
// then every write is made relative to that descriptor, and swapping the path for a link while
// the writes go on cannot send them elsewhere.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace safefile
{
struct CResult
{
    bool bOk = true;
    int nErrno = 0;       // errno of the failing call; 0 when the refusal is the writer's own
    std::string strError; // one line naming the file and the reason
};

struct COptions
{
    // The root and the folders above it are created when missing (publish folders). Widget saves
    // go into a folder that exists.
    bool bCreateRoot = true;
    // Use a named temporary file, as on file systems without unnamed ones (tests use it to reach
    // that path).
    bool bNamedTemporary = false;
};

// A file descriptor, closed with its owner.
class CFd
{
public:
    CFd() = default;
    explicit CFd(int fd) : m_fd(fd) {}
    CFd(CFd&& other) noexcept : m_fd(other.Release()) {}
    CFd& operator=(CFd&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    ~CFd() { Reset(); }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset(int fd = -1);

private:
    int m_fd = -1;
};

// A folder held open: what is written below it lands in this folder, whatever happens to the
// path it was opened by.
class CFolder
{
public:
    // Opens the folder at the path, its links followed (naming it is the caller's choice). With
    // bCreate the folders missing at the end of the path are made first, one at a time, each
    // opened without following links; RemoveMade takes them away again.
    static CResult Open(const std::string& strPath, bool bCreate, CFolder& out);
    // The same for an open descriptor (duplicated).
    static CResult FromFd(int fd, const std::string& strShown, CFolder& out);

    int Fd() const { return m_fd.Get(); }
    bool IsOpen() const { return m_fd.IsOpen(); }
    // Where the kernel says the open folder is now.
    const std::string& RealPath() const { return m_strReal; }
    // A path that reaches this very folder while it is open, for code that only takes paths.
    std::string FdPath() const;

    // After a failure: removes the folders Open made, deepest first, each only when it is empty.
    // Gives whether every one of them is gone.
    bool RemoveMade();

private:
    CFd m_fd;
    std::string m_strReal;
    std::vector<std::pair<CFd, std::string>> m_made; // each made folder: its parent, its name
};

// A source file opened once: checked and copied through the same descriptor, so that the file
// judged is the file copied, whatever is renamed at its path in between.
class CSource
{
public:
    // A regular file that opens for reading; opened without blocking, so a FIFO cannot hold the
    // caller.
    static CResult Open(const std::string& strPath, CSource& out);

    int Fd() const { return m_fd.Get(); }
    bool IsOpen() const { return m_fd.IsOpen(); }
    const std::string& Path() const { return m_strPath; }
    // The path of the open file itself, as the kernel names it.
    const std::string& RealPath() const { return m_strReal; }
    off_t Size() const { return m_nSize; }
    mode_t Mode() const { return m_mode; }
    // A path that opens this very file while it is open.
    std::string FdPath() const;

private:
    CFd m_fd;
    std::string m_strPath, m_strReal;
    off_t m_nSize = 0;
    mode_t m_mode = 0;
};

// Makes sure the folder exists below the root, creating what is missing.
CResult MakeFolders(const std::string& strRoot, const std::string& strRelative, const COptions& options = {});

// Writes the bytes as the file strRelative below the root; the file gets the usual permissions.
CResult Write(const std::string& strRoot, const std::string& strRelative, std::string_view bytes,
              const COptions& options = {});

// Copies a regular file (read through its descriptor) to strRelative below the root; the copy
// keeps the source's permission bits.
CResult Copy(const std::string& strRoot, const std::string& strRelative, const std::string& strSource,
             const COptions& options = {});

// Whether Copy could read the source: a regular file that opens for reading (a FIFO does not
// block the check). Lets a caller find a missing source before it writes anything.
CResult CheckSource(const std::string& strSource);

// Removes the folder when it holds nothing but empty folders, and those with it: what a write that
// failed in a folder made for it leaves. Files, links and the folders that hold them stay; links
// are never followed. Gives whether the folder itself is gone.
bool RemoveEmptyFolders(const std::string& strFolder);

// The same below a folder held open.
CResult MakeFolders(const CFolder& root, const std::string& strRelative, const std::string& strShown);
CResult Write(const CFolder& root, const std::string& strRelative, std::string_view bytes,
              const std::string& strShown, const COptions& options = {});
CResult Copy(const CFolder& root, const std::string& strRelative, const CSource& source, const std::string& strShown,
             const COptions& options = {});

// Walks the folders below the root, as the writer does (links inside the root followed, one that
// leads outside refused), creating the missing ones when bCreate; pMade collects each folder made
// (its parent and its name) so that a caller can take it away again.
CResult OpenFolderBelow(const CFolder& root, const std::string& strRelative, bool bCreate, const std::string& strShown,
                        CFd& out, std::vector<std::pair<CFd, std::string>>* pMade = nullptr);

// The same for a plain path: its folder is the root, its name the file.
CResult WritePath(const std::string& strPath, std::string_view bytes, const COptions& options = {});
CResult CopyPath(const std::string& strSource, const std::string& strPath, const COptions& options = {});

} // namespace safefile
