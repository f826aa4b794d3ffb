#pragma once
// The folder a page is published into: sub-folders by file extension, the files written, and the
// files the widgets copy there themselves.
//
// Nothing is written until everything the page needs has been found: the assets are queued, their
// sources and the widgets' linked files are opened (each once: the file checked is the file
// copied), and only then is the folder opened and the files staged inside it, each through the
// safe writer. Commit puts them all in place, the page last; a publish that fails before that
// leaves the earlier site as it was (publish/Transaction.h).

#include "publish/Plan.h"
#include "publish/Transaction.h"
#include "platform/SafeFile.h"

#include <map>
#include <unordered_set>
#include <vector>

namespace publish
{
class CPublishFolder
{
public:
    CPublishFolder(stdfs::path root, std::vector<std::string> folders);

    const stdfs::path& Root() const { return m_transaction.Root(); }

    // Sub-folder mapped to the file's extension, as the publish-folder entries say.
    stdfs::path SubFolder(const std::string& strFile) const;

    // Queues a copy of a file for its mapped place and gives the link that reaches it from the page.
    std::string Publish(const stdfs::path& source, const std::string& strName);
    // Queues a text for its mapped place and gives the link that reaches it from the page.
    std::string WriteText(const std::string& strName, const std::string& bytes);
    // The places of the files queued so far and of the page, in lower case.
    std::unordered_set<std::string> QueuedPlaces() const;
    // Opens every queued source; HostError naming the first that cannot be read.
    void OpenQueued();
    // Stages what is queued; HostError naming the file on the first failure.
    void WriteQueued();

    // Stages a file now; HostError naming the file when it fails.
    void WriteNow(const std::string& strRelative, const std::string& bytes);

    // Puts every staged file in place, the page last; HostError when it cannot (nothing changed).
    void Commit();

    CPublishTransaction& Transaction() { return m_transaction; }
    const CPublishTransaction& Transaction() const { return m_transaction; }

    void Written(const stdfs::path& path);
    const std::vector<std::string>& WrittenFiles() const { return m_written; }
    const std::vector<std::string>& Entries() const { return m_folders; }

private:
    struct CQueued
    {
        stdfs::path relative;
        stdfs::path source;     // a copy of this file, or
        std::string bytes;      // these bytes when there is no source
        safefile::CSource open; // the source, once opened
    };
    std::string Queue(CQueued file);

    CPublishTransaction m_transaction;
    std::vector<std::string> m_folders;
    std::vector<CQueued> m_queued;
    std::map<std::string, size_t> m_queuedIndex; // by place
    std::vector<std::string> m_written;
};

// The folder of the plan, not made yet; HostError when something other than a folder is there.
CPublishFolder OpenFolder(const HostContext& ctx, const CPlan& plan);

// Stages the queued assets, then lets each widget copy the files its links point to. Every source
// is opened first; a copy that fails is named with its reason. With --strict a linked file that
// turns out (as opened) to lie outside the widget's folder stops the publish.
void CopyLinkedFiles(const HostContext& ctx, const CPlan& plan, std::vector<CWidget>& widgets,
                     CPublishFolder& folder);

// Lists the files written, one a line, and a summary line that names the real folder when a link
// led there.
void PrintWritten(const CPublishFolder& folder, size_t nWidgets);
} // namespace publish
