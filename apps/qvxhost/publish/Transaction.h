#pragma once
// The writing side of one publish. The output folder is resolved and opened once, at the start;
// every file is written relative to that descriptor into a staging folder inside it, and only when
// all are there are they put in place together, the page last. A publish that fails before then
// leaves the old site as it was, and a folder that it made is gone again.

#include "platform/SafeFileStaging.h"

#include <filesystem>
#include <string>
#include <vector>

namespace publish
{
class CPublishTransaction
{
public:
    explicit CPublishTransaction(std::filesystem::path root) : m_root(std::move(root)) {}
    CPublishTransaction(CPublishTransaction&&) = default;
    CPublishTransaction& operator=(CPublishTransaction&&) = delete;
    ~CPublishTransaction();

    // The folder as the command line names it.
    const std::filesystem::path& Root() const { return m_root; }
    // Opens the folder (making what is missing) and begins staging; HostError when it cannot.
    // Nothing is made before this call.
    void Begin();
    bool Begun() const { return m_staging.Files().IsOpen(); }
    // Where the opened folder really is; differs from Root when a link leads there.
    const std::string& RealRoot() const { return m_folder.RealPath(); }

    // Stage a file by its path below the root; HostError naming the file when it fails.
    void Write(const std::string& strRelative, const std::string& bytes);
    void Copy(const std::string& strRelative, const safefile::CSource& source);

    // The staging folder as a path, for code that writes by paths (the widgets' own copies).
    std::string StagingPath() const { return m_staging.Files().FdPath() + "/"; }
    // A private folder of the staging that is never put in place.
    const safefile::CFolder& Scratch() const { return m_staging.Scratch(); }

    // Puts everything staged in place, strLast last; HostError when it cannot (nothing changed).
    void Commit(const std::string& strLast);

private:
    std::string Shown(const std::string& strRelative) const;

    std::filesystem::path m_root;
    safefile::CFolder m_folder;
    safefile::CStaging m_staging;
    bool m_bCommitted = false;
};
} // namespace publish
