#pragma once
// The folder a page is published into: sub-folders by file extension, the files written, and the
// files the widgets copy there themselves.

#include "publish/Plan.h"

#include <map>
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

    // Copies a file into its mapped place and gives the link that reaches it from the page.
    std::string Publish(const stdfs::path& source, const std::string& strName);
    // Writes a text into its mapped place and gives the link that reaches it from the page.
    std::string WriteText(const std::string& strName, const std::string& bytes);

    void Written(const stdfs::path& path);
    const std::vector<std::string>& WrittenFiles() const { return m_written; }

private:
    stdfs::path m_root;
    std::vector<std::string> m_folders;
    std::vector<std::string> m_written;
};

// Creates the plan's folder; HostError when it cannot be made.
CPublishFolder OpenFolder(const HostContext& ctx, const CPlan& plan);

// Every regular file below a folder with its time of last change.
std::map<std::string, stdfs::file_time_type> Snapshot(const stdfs::path& root);

// Lets each widget copy the files its links point to. The widget tells nothing of what it wrote,
// so the folder is compared before and after.
void CopyLinkedFiles(std::vector<CWidget>& widgets, CPublishFolder& folder);

// Lists the files written, one a line, and a summary line.
void PrintWritten(const CPublishFolder& folder, size_t nWidgets);
} // namespace publish
