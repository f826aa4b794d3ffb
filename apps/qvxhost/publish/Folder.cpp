#include "publish/Folder.h"

#include <cstdio>

namespace publish
{
CPublishFolder::CPublishFolder(stdfs::path root, std::vector<std::string> folders)
    : m_root(std::move(root)), m_folders(std::move(folders))
{
}

stdfs::path CPublishFolder::SubFolder(const std::string& strFile) const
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

std::string CPublishFolder::Publish(const stdfs::path& source, const std::string& strName)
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

std::string CPublishFolder::WriteText(const std::string& strName, const std::string& bytes)
{
    const stdfs::path relative = SubFolder(strName) / strName;
    const stdfs::path target = m_root / relative;
    std::error_code ec;
    stdfs::create_directories(target.parent_path(), ec);
    WriteFileAtomically(target.string(), bytes);
    Written(target);
    return PageRelative(relative);
}

void CPublishFolder::Written(const stdfs::path& path)
{
    const std::string s = path.lexically_normal().string();
    if (std::find(m_written.begin(), m_written.end(), s) == m_written.end())
        m_written.push_back(s);
}

CPublishFolder OpenFolder(const HostContext& ctx, const CPlan& plan)
{
    std::error_code ec;
    stdfs::create_directories(plan.root, ec);
    if (!stdfs::is_directory(plan.root))
        throw HostError("publish: cannot create the folder " + plan.root.string());
    return CPublishFolder(plan.root, ctx.PublishFolders());
}

std::map<std::string, stdfs::file_time_type> Snapshot(const stdfs::path& root)
{
    std::map<std::string, stdfs::file_time_type> files;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            files[it->path().lexically_normal().string()] = it->last_write_time(ec);
    return files;
}

void CopyLinkedFiles(std::vector<CWidget>& widgets, CPublishFolder& folder)
{
    const auto before = Snapshot(folder.Root());
    std::string strRoot = folder.Root().string();
    if (strRoot.back() != '/')
        strRoot += '/';
    for (CWidget& w : widgets)
        w.pObject->CopyFiles(text::FromUtf8(strRoot), L"");
    for (const auto& [path, time] : Snapshot(folder.Root()))
        if (const auto it = before.find(path); it == before.end() || it->second != time)
            folder.Written(path);
}

void PrintWritten(const CPublishFolder& folder, size_t nWidgets)
{
    const size_t nFiles = folder.WrittenFiles().size();
    for (const std::string& path : folder.WrittenFiles())
        std::printf("%s\n", path.c_str());
    std::printf("published %zu widget%s, %zu file%s into %s\n", nWidgets, nWidgets == 1 ? "" : "s", nFiles,
                nFiles == 1 ? "" : "s", folder.Root().string().c_str());
}
} // namespace publish
