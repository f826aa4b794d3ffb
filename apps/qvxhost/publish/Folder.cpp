#include "publish/Folder.h"

#include "HostText.h"
#include "publish/Notes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
    int nLink; // the widget's link that names it
    std::string strLink;
    std::string strSource;
    stdfs::path relative;
    safefile::CSource open;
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
        const std::string strName = strSource.substr(strSource.rfind('/') + 1);
        if (strName.empty() || strName == "." || strName == "..")
            continue;
        files.push_back({n, strLink, strSource, stdfs::path(LinkedSubFolder(strName, entries)) / strName, {}});
    }
    return files;
}

[[noreturn]] void Fail(const safefile::CResult& result)
{
    throw HostError("publish: " + result.strError);
}

// The folder tree a widget's local files must stay in, as the check takes it: --widget-folder, or
// the folder of the widget file, links resolved.
stdfs::path WidgetFolder(const HostContext& ctx, const std::string& strWidget)
{
    const auto given = ctx.Options().Value("--widget-folder");
    std::error_code ec;
    const stdfs::path folder = given ? stdfs::absolute(*given, ec) : stdfs::absolute(strWidget, ec).parent_path();
    const stdfs::path canonical = stdfs::canonical(folder, ec);
    return ec ? folder.lexically_normal() : canonical;
}

bool IsBelow(const stdfs::path& path, const stdfs::path& folder)
{
    const auto [itFolder, itPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    (void)itPath;
    return itFolder == folder.end();
}

// A linked file goes where its name puts it; one that would take the place of a file of the page
// itself (jQuery, the layer, a font, index.html), in any case of letters as a web server may read
// them, would replace it.
void RefuseTakenPlaces(const std::vector<CLinkedFile>& files, const std::unordered_set<std::string>& places)
{
    for (const CLinkedFile& file : files)
        if (places.count(Lower(file.relative.generic_string())))
            throw HostError("publish: the linked file " + Quote(file.strSource) + " would replace the page's own " +
                            Quote(file.relative.generic_string()));
}

// The check judged each link by its path; what is copied is the file opened, judged again here by
// the path of that open file. Under --strict one outside the widget's folder stops the publish.
void JudgeOpenedFiles(const HostContext& ctx, const std::string& strWidget, const std::vector<CLinkedFile>& files)
{
    const stdfs::path folder = WidgetFolder(ctx, strWidget);
    for (const CLinkedFile& file : files)
    {
        if (IsBelow(file.open.RealPath(), folder))
            continue;
        const std::string strWhat = "the linked file " + Quote(file.strSource) + " opened as " +
                                    Quote(file.open.RealPath()) + ", outside the widget's folder " +
                                    Quote(folder.string());
        if (ctx.Options().Has("--strict"))
            throw HostError("publish: " + strWhat + ", and --strict: nothing published");
        Note("warning: " + strWhat);
    }
}

// A name in the staging's private folder that leads to the open file: the widget's copy, made by
// path, reads the very file opened, under the file's own name.
std::string PinnedPath(const CPublishTransaction& transaction, const CLinkedFile& file, size_t nPinned)
{
    const int scratch = transaction.Scratch().Fd();
    const std::string strFolder = std::to_string(nPinned);
    const std::string strName = file.relative.filename().string();
    if (::mkdirat(scratch, strFolder.c_str(), 0700) != 0)
        Fail({false, errno, "cannot stage " + file.strSource + ": " + std::strerror(errno)});
    safefile::CFd fd(::openat(scratch, strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen() || ::symlinkat(file.open.FdPath().c_str(), fd.Get(), strName.c_str()) != 0)
        Fail({false, errno, "cannot stage " + file.strSource + ": " + std::strerror(errno)});
    return transaction.Scratch().FdPath() + "/" + strFolder + "/" + strName;
}

// Where a link led the publish, when it did.
std::string ResolvedNote(const CPublishFolder& folder)
{
    std::error_code ec;
    stdfs::path given = stdfs::absolute(folder.Root(), ec).lexically_normal();
    if (!given.has_filename() && given.has_relative_path())
        given = given.parent_path();
    const std::string& strReal = folder.Transaction().RealRoot();
    if (strReal.empty() || given == stdfs::path(strReal))
        return {};
    return " (a link to " + strReal + ")";
}
} // namespace

CPublishFolder::CPublishFolder(stdfs::path root, std::vector<std::string> folders)
    : m_transaction(std::move(root)), m_folders(std::move(folders))
{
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
    const std::string url = PageRelative(file.relative);
    // A later request for the same place replaces the earlier one, as a second write would.
    const auto [it, bNew] = m_queuedIndex.emplace(file.relative.generic_string(), m_queued.size());
    if (bNew)
        m_queued.push_back(std::move(file));
    else
        m_queued[it->second] = std::move(file);
    return url;
}

std::string CPublishFolder::Publish(const stdfs::path& source, const std::string& strName)
{
    return Queue({SubFolder(strName) / strName, source, {}, {}});
}

std::string CPublishFolder::WriteText(const std::string& strName, const std::string& bytes)
{
    return Queue({SubFolder(strName) / strName, {}, bytes, {}});
}

std::unordered_set<std::string> CPublishFolder::QueuedPlaces() const
{
    std::unordered_set<std::string> places{"index.html"};
    for (const auto& [strPlace, nIndex] : m_queuedIndex)
        places.insert(Lower(strPlace));
    return places;
}

void CPublishFolder::OpenQueued()
{
    for (CQueued& file : m_queued)
        if (!file.source.empty() && !file.open.IsOpen())
            if (safefile::CResult r = safefile::CSource::Open(file.source.string(), file.open); !r.bOk)
                Fail({false, r.nErrno, "cannot read " + r.strError});
}

void CPublishFolder::WriteQueued()
{
    OpenQueued();
    for (const CQueued& file : m_queued)
    {
        if (file.source.empty())
            m_transaction.Write(file.relative.generic_string(), file.bytes);
        else
            m_transaction.Copy(file.relative.generic_string(), file.open);
        Written(Root() / file.relative);
    }
    m_queued.clear();
    m_queuedIndex.clear();
}

void CPublishFolder::WriteNow(const std::string& strRelative, const std::string& bytes)
{
    m_transaction.Write(strRelative, bytes);
    Written(Root() / strRelative);
}

void CPublishFolder::Commit()
{
    m_transaction.Commit("index.html");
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

void CopyLinkedFiles(const HostContext& ctx, const CPlan& plan, std::vector<CWidget>& widgets,
                     CPublishFolder& folder)
{
    std::vector<std::vector<CLinkedFile>> linked;
    for (CWidget& w : widgets)
        linked.push_back(LinkedFiles(w, folder.Entries()));
    folder.OpenQueued();
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        for (CLinkedFile& file : linked[i])
            if (safefile::CResult r = safefile::CSource::Open(file.strSource, file.open); !r.bOk)
                Fail({false, r.nErrno, "cannot read " + r.strError});
        JudgeOpenedFiles(ctx, plan.files[i], linked[i]);
    }
    const std::unordered_set<std::string> places = folder.QueuedPlaces();
    for (const std::vector<CLinkedFile>& files : linked)
        RefuseTakenPlaces(files, places);

    folder.WriteQueued();
    CPublishTransaction& transaction = folder.Transaction();
    const CString strStaging = text::FromUtf8(transaction.StagingPath());
    size_t nPinned = 0;
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        CQuorvexExtension* p = widgets[i].pObject.get();
        // The widget copies by path: its links name the files opened above for that time.
        for (CLinkedFile& file : linked[i])
            p->SetURL(file.nLink, text::FromUtf8("file://" + PinnedPath(transaction, file, nPinned++)));
        const bool bCopied = p->CopyFiles(strStaging, L"");
        for (const CLinkedFile& file : linked[i])
            p->SetURL(file.nLink, text::FromUtf8(file.strLink));
        if (!bCopied)
        {
            // The widget reports only that a copy failed; the same copy made here names the file
            // and the reason (a full disk, a file size limit).
            for (const CLinkedFile& file : linked[i])
                transaction.Copy(file.relative.generic_string(), file.open);
            throw HostError("publish: the widget \"" + widgets[i].strId + "\" could not copy its linked files");
        }
        for (const CLinkedFile& file : linked[i])
            folder.Written(folder.Root() / file.relative);
    }
}

void PrintWritten(const CPublishFolder& folder, size_t nWidgets)
{
    const size_t nFiles = folder.WrittenFiles().size();
    for (const std::string& path : folder.WrittenFiles())
        std::printf("%s\n", path.c_str());
    std::printf("published %zu widget%s, %zu file%s into %s%s\n", nWidgets, nWidgets == 1 ? "" : "s", nFiles,
                nFiles == 1 ? "" : "s", folder.Root().string().c_str(), ResolvedNote(folder).c_str());
}
} // namespace publish
