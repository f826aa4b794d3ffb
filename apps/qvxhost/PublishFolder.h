#pragma once
// The folder a page is published into: sub-folders by file extension, and the files written.

#include "PublishText.h"

#include <map>
#include <vector>

namespace publish
{
class CPublishFolder
{
public:
    CPublishFolder(stdfs::path root, std::vector<std::string> folders)
        : m_root(std::move(root)), m_folders(std::move(folders))
    {
    }

    const stdfs::path& Root() const { return m_root; }

    // Sub-folder mapped to the file's extension, as the publish-folder entries say.
    stdfs::path SubFolder(const std::string& strFile) const
    {
        std::string ext = Lower(stdfs::path(strFile).extension().string());
        if (ext.empty())
            return {};
        ext.erase(0, 1);
        stdfs::path sub;
        for (const std::string& entry : m_folders)
        {
            const size_t bar = entry.find('|');
            if (Lower(entry.substr(0, bar)) == ext)
                sub = entry.substr(bar + 1);
        }
        return sub;
    }

    // Copies a file into its mapped place and gives the link that reaches it from the page.
    std::string Publish(const stdfs::path& source, const std::string& strName)
    {
        const stdfs::path relative = SubFolder(strName) / strName;
        const stdfs::path target = m_root / relative;
        std::error_code ec;
        stdfs::create_directories(target.parent_path(), ec);
        if (!stdfs::copy_file(source, target, stdfs::copy_options::overwrite_existing, ec))
            throw HostError("cannot publish " + source.string() + " as " + target.string() + ": " + ec.message());
        Written(target);
        return PageRelative(relative);
    }

    std::string WriteText(const std::string& strName, const std::string& bytes)
    {
        const stdfs::path relative = SubFolder(strName) / strName;
        const stdfs::path target = m_root / relative;
        std::error_code ec;
        stdfs::create_directories(target.parent_path(), ec);
        WriteFileAtomically(target.string(), bytes);
        Written(target);
        return PageRelative(relative);
    }

    void Written(const stdfs::path& path)
    {
        const std::string s = path.lexically_normal().string();
        if (std::find(m_written.begin(), m_written.end(), s) == m_written.end())
            m_written.push_back(s);
    }
    const std::vector<std::string>& WrittenFiles() const { return m_written; }

private:
    stdfs::path m_root;
    std::vector<std::string> m_folders;
    std::vector<std::string> m_written;
};

// Every regular file below a folder with its time of last change.
inline std::map<std::string, stdfs::file_time_type> Snapshot(const stdfs::path& root)
{
    std::map<std::string, stdfs::file_time_type> files;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            files[it->path().lexically_normal().string()] = it->last_write_time(ec);
    return files;
}
} // namespace publish
