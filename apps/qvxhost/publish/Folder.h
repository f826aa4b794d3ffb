#pragma once
// The folder a page is published into: sub-folders by file extension, the files written, and the
// files the widgets copy there themselves.
//
// Nothing is written until everything the page needs has been found: the assets are queued, their
// sources and the widgets' linked files are checked, and only then is the folder made and filled,
// each file through the safe writer (whole or not at all, no link followed out of the folder).
// The page comes last, so a publish that fails half-way leaves the earlier page in place.

#include "publish/Plan.h"

#include <vector>

namespace publish
{
class CPublishFolder
{
public:
    CPublishFolder(stdfs::path root, std::vector<std::string> folders);

    const stdfs::path& Root() const { return m_root; }

    // Sub-folder mapped to the file's extension, as the publish-folder entries say.
    stdfs::path SubFolder(const std::string& strFile) const;

    // Queues a copy of a file for its mapped place and gives the link that reaches it from the page.
    std::string Publish(const stdfs::path& source, const std::string& strName);
    // Queues a text for its mapped place and gives the link that reaches it from the page.
    std::string WriteText(const std::string& strName, const std::string& bytes);
    // HostError naming the first queued source that cannot be read.
    void CheckQueued() const;
    // Writes what is queued; HostError naming the file on the first failure.
    void WriteQueued();

    // Writes a file into the folder now; HostError naming the file when it fails.
    void WriteNow(const std::string& strRelative, const std::string& bytes);

    // After a failed publish: a folder that this publish made, and the folders above it that it
    // made, are removed again when nothing but empty folders is in them.
    void RemoveIfMadeAndEmpty() const;

    void Written(const stdfs::path& path);
    const std::vector<std::string>& WrittenFiles() const { return m_written; }
    const std::vector<std::string>& Entries() const { return m_folders; }

private:
    struct CQueued
    {
        stdfs::path relative;
        stdfs::path source; // a copy of this file, or
        std::string bytes;  // these bytes when there is no source
    };
    std::string Queue(CQueued file);

    stdfs::path m_root;
    stdfs::path m_firstMade; // the topmost folder of the root's path that did not exist yet, if any
    std::vector<std::string> m_folders;
    std::vector<CQueued> m_queued;
    std::vector<std::string> m_written;
};

// The folder of the plan, not made yet; HostError when something other than a folder is there.
CPublishFolder OpenFolder(const HostContext& ctx, const CPlan& plan);

// Writes the queued assets, then lets each widget copy the files its links point to. Every source
// is checked first; a copy that fails is named with its reason.
void CopyLinkedFiles(std::vector<CWidget>& widgets, CPublishFolder& folder);

// Lists the files written, one a line, and a summary line.
void PrintWritten(const CPublishFolder& folder, size_t nWidgets);
} // namespace publish
