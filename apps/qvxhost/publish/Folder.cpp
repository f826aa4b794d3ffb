/*
 * Gathers a page's files and writes them below one root folder. Assets wait in a queue;
 * CopyLinkedFiles checks the queue and the widgets' linked sources, writes the queue and then lets
 * each widget copy its own files, while WriteNow bypasses the queue. The paths written go into one
 * shared list without duplicates, which PrintWritten reports. Failures leave as HostError, and the
 * topmost missing folder, noted at construction, tells a later cleanup how far up it may remove.
 */
#include "publish/Folder.h"

#include "platform/SafeFile.h"

#include <cstdio>
#include <unistd.h>

namespace publish
{
namespace
{
// A local file a widget copies, as the widget itself names it: the text after "file://" is the
// source, its last component the name, and the folder entry of its extension (entries compared in
// lower case, the last match winning) the sub-folder.
struct CLinkedFile
{
    std::string strSource;
    stdfs::path relative;
};

// Returns an empty text, meaning the root, when the name has no dot or no entry matches. For
// "Logo.PNG" the entry "PNG|Images|x" gives "images": the result is cut from the lowered entry and
// ends at a second bar, if there is one.
std::string LinkedSubFolder(const std::string& strName, const std::vector<std::string>& entries)
{
    const size_t nDot = strName.rfind('.');
    if (nDot == std::string::npos)
        return {};
    std::string ext = Lower(strName.substr(nDot));
    ext.erase(std::remove(ext.begin(), ext.end(), '.'), ext.end());
    std::string sub;
    for (const std::string& entry : entries)
    {
        const std::string lower = Lower(entry);
        const size_t bar = lower.find('|');
        if (lower.substr(0, bar) == ext)
            sub = bar == std::string::npos ? std::string() : lower.substr(bar + 1, lower.find('|', bar + 1) - bar - 1);
    }
    return sub;
}

std::vector<CLinkedFile> LinkedFiles(CWidget& widget, const std::vector<std::string>& entries)
{
    std::vector<CLinkedFile> files;
    CQuorvexExtension* p = widget.pObject.get();
    const int nLinks = p->GetURLCount();
    for (int n = 0; n < nLinks; ++n)
    {
        std::string strLink = text::ToUtf8(p->GetURL(n));
        const size_t nScheme = strLink.find("file://");
        if (nScheme == std::string::npos)
            continue;
        std::string strSource = strLink.substr(nScheme + 7);
        std::replace(strSource.begin(), strSource.end(), '\\', '/');
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole source becomes
        // the name.
        const std::string strName = strSource.substr(strSource.rfind('/') + 1);
        // A link that ends in a slash or a dot component names no file, and ".." as the last part
        // of the target would climb out of the sub-folder.
        if (strName.empty() || strName == "." || strName == "..")
            continue;
        files.push_back({strSource, stdfs::path(LinkedSubFolder(strName, entries)) / strName});
    }
    return files;
}

// The path without "." and "..", where they can go, and without a closing "/".
stdfs::path Trimmed(const stdfs::path& path)
{
    stdfs::path p = path.lexically_normal();
    // Normalising "out/site/" keeps the closing slash as an empty file name, so one parent step is
    // needed to reach "out/site". The root "/" has no relative part and stays as it is.
    if (!p.has_filename() && p.has_relative_path())
        p = p.parent_path();
    return p;
}

[[noreturn]] void Fail(const safefile::CResult& result)
{
    throw HostError("publish: " + result.strError);
}
} // namespace

CPublishFolder::CPublishFolder(stdfs::path root, std::vector<std::string> folders)
    : m_root(std::move(root)), m_folders(std::move(folders))
{
    std::error_code ec;
    // Climbs until something exists, so the last folder noted is the topmost missing one: for
    // /srv/a/b with only /srv present it is /srv/a. This has to happen before the first write.
    // symlink_status does not follow links, so a dangling link counts as existing.
    for (stdfs::path p = Trimmed(m_root); !p.empty() && !stdfs::exists(stdfs::symlink_status(p, ec)); p = p.parent_path())
    {
        m_firstMade = p;
        if (p == p.parent_path())
            break;
    }
}

void CPublishFolder::RemoveIfMadeAndEmpty() const
{
    // An empty m_firstMade means the root was already there, and then nothing is removed.
    // Otherwise the loop goes on from the root's parent up to and including m_firstMade; rmdir
    // refuses a folder with content, which ends the climb.
    if (m_firstMade.empty() || !safefile::RemoveEmptyFolders(m_root.string()))
        return;
    for (stdfs::path p = Trimmed(m_root); p != m_firstMade && p.has_parent_path();)
    {
        p = p.parent_path();
        if (::rmdir(p.c_str()) != 0)
            return;
    }
}

// Only the last extension counts: "menu.min.js" is looked up as "js". The last matching entry
// wins, and the folder keeps the case it has in the entry.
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

std::string CPublishFolder::Queue(CQueued file)
{
    // Taken before the file is moved into the queue, which would leave its path unspecified.
    // "images/a.png" gives "./images/a.png".
    const std::string url = PageRelative(file.relative);
    // A later request for the same place replaces the earlier one, as a second write would.
    for (CQueued& queued : m_queued)
        if (queued.relative == file.relative)
        {
            queued = std::move(file);
            return url;
        }
    m_queued.push_back(std::move(file));
    return url;
}

std::string CPublishFolder::Publish(const stdfs::path& source, const std::string& strName)
{
    return Queue({SubFolder(strName) / strName, source, {}});
}

std::string CPublishFolder::WriteText(const std::string& strName, const std::string& bytes)
{
    // The empty source marks the entry as text, so even empty bytes are written, as an empty file.
    return Queue({SubFolder(strName) / strName, {}, bytes});
}

void CPublishFolder::CheckQueued() const
{
    for (const CQueued& file : m_queued)
        if (!file.source.empty())
            if (const safefile::CResult r = safefile::CheckSource(file.source.string()); !r.bOk)
                Fail(r);
}

void CPublishFolder::WriteQueued()
{
    for (const CQueued& file : m_queued)
    {
        const safefile::CResult r = file.source.empty()
                                        ? safefile::Write(m_root.string(), file.relative.string(), file.bytes)
                                        : safefile::Copy(m_root.string(), file.relative.string(), file.source.string());
        if (!r.bOk)
            Fail(r);
        Written(m_root / file.relative);
    }
    // Reached only when every entry was written; a second call then writes nothing.
    m_queued.clear();
}

void CPublishFolder::WriteNow(const std::string& strRelative, const std::string& bytes)
{
    if (const safefile::CResult r = safefile::Write(m_root.string(), strRelative, bytes); !r.bOk)
        Fail(r);
    Written(m_root / strRelative);
}

void CPublishFolder::Written(const stdfs::path& path)
{
    // Normalised so that two spellings of one path, such as "out/./a.png" and "out/a.png", are
    // counted once.
    const std::string s = path.lexically_normal().string();
    if (std::find(m_written.begin(), m_written.end(), s) == m_written.end())
        m_written.push_back(s);
}

CPublishFolder OpenFolder(const HostContext& ctx, const CPlan& plan)
{
    std::error_code ec;
    if (stdfs::exists(plan.root, ec) && !stdfs::is_directory(plan.root, ec))
        throw HostError("publish: " + plan.root.string() + " is not a folder");
    return CPublishFolder(plan.root, ctx.PublishFolders());
}

void CopyLinkedFiles(std::vector<CWidget>& widgets, CPublishFolder& folder)
{
    std::vector<std::vector<CLinkedFile>> linked;
    for (CWidget& w : widgets)
        linked.push_back(LinkedFiles(w, folder.Entries()));
    // Both checks come before WriteQueued, so a missing source is reported while the folder is
    // still untouched.
    folder.CheckQueued();
    for (const auto& files : linked)
        for (const CLinkedFile& file : files)
            if (const safefile::CResult r = safefile::CheckSource(file.strSource); !r.bOk)
                Fail(r);

    folder.WriteQueued();
    std::string strRoot = folder.Root().string();
    // MakePlan refuses an empty --out, so back() has a character to look at.
    if (strRoot.back() != '/')
        strRoot += '/';
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        if (!widgets[i].pObject->CopyFiles(text::FromUtf8(strRoot), L""))
        {
            // The widget reports only that a copy failed; the same copy made here names the file
            // and the reason (a full disk, a link in the folder that leads out of it).
            for (const CLinkedFile& file : linked[i])
                if (const safefile::CResult r = safefile::Copy(folder.Root().string(), file.relative.string(),
                                                               file.strSource);
                    !r.bOk)
                    Fail(r);
            throw HostError("publish: the widget \"" + widgets[i].strId + "\" could not copy its linked files");
        }
        // The widget wrote these itself, so they enter the list only here, under the places
        // LinkedFiles worked out.
        for (const CLinkedFile& file : linked[i])
            folder.Written(folder.Root() / file.relative);
    }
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
