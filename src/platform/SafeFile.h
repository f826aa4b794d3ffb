#pragma once
// The one way files reach a publish folder (and the host's widget files): every file is written
// whole into a temporary file in its destination folder, flushed, and put in place with one rename.
//
// - A reader, or a second writer at the same time, sees the old file or the new one, never a part.
// - A write that fails or is killed leaves the old file as it was and no temporary file behind
//   (the temporary has no name until it is complete; it gets one only for the moment between
//   linking it into the folder and the rename). Where the file system has no unnamed temporary
//   files, a named one is removed on every way out of the writer, but not when it is killed.
// - A symlink at the destination is replaced, never written through.
// - Folders below the root are resolved one component at a time without following links; a link
//   whose target stays inside the root is followed, one that leads outside is refused.
//
// Paths below the root use "/" and are resolved against the root; the root itself is taken as
// given (its own symlinks are the caller's choice).

#include <string>
#include <string_view>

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

// The same for a plain path: its folder is the root, its name the file.
CResult WritePath(const std::string& strPath, std::string_view bytes, const COptions& options = {});
CResult CopyPath(const std::string& strSource, const std::string& strPath, const COptions& options = {});

// The environment variable of the test hook: when it names the file being written, the writer stops
// itself (SIGSTOP) half-way through the data, so that a test can kill it at that point.
inline constexpr const char* kStopWhileWritingVariable = "TIERVANE_STOP_WHILE_WRITING";
} // namespace safefile
