#include "Commands.h"

#include "WidgetJson.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsJsonFile(const std::string& strPath)
{
    std::string lower = strPath;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return EndsWith(lower, ".json");
}

std::string WithTrailingSlash(std::string s)
{
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

std::string ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        throw HostError(strPath + ": cannot open the file (" + std::strerror(errno) + ")");
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        throw HostError(strPath + ": cannot read the file");
    return out.str();
}

} // namespace

std::vector<unsigned char> StoreRecord(CQuorvexExtension* pObject)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    pObject->Serialize(ar);
    ar.Close();
    return file.Detach();
}

HostContext::HostContext(const HostOptions& options, CModuleLoader& module, std::string strProgramDir)
    : m_options(options), m_module(module), m_strProgramDir(std::move(strProgramDir))
{
}

const std::string& HostContext::Arg(size_t n, const char* pszWhat) const
{
    if (n >= m_options.positional.size())
        throw HostError(m_options.strCommand + ": missing " + pszWhat);
    return m_options.positional[n];
}

RECT HostContext::WidgetRect() const
{
    RECT rc{0, 0, 40, 40};
    if (const auto value = m_options.Value("--rect"))
    {
        int w = 0, h = 0;
        char tail;
        if (std::sscanf(value->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0)
            throw HostError("--rect must be WIDTHxHEIGHT in pixels, not \"" + *value + "\"");
        rc.right = w;
        rc.bottom = h;
    }
    return rc;
}

std::string HostContext::FontLibraryFolder() const
{
    if (const auto value = m_options.Value("--font-library"))
        return WithTrailingSlash(*value);
    return WithTrailingSlash((std::filesystem::path(m_strProgramDir) / ".." / "fontlib").lexically_normal().string());
}

std::string HostContext::FontAwesomeFolder() const
{
    if (const auto value = m_options.Value("--fontawesome-folder"))
        return WithTrailingSlash(*value);
    return WithTrailingSlash(
        (std::filesystem::path(m_strProgramDir) / ".." / "fontawesome").lexically_normal().string());
}

std::vector<std::string> HostContext::PublishFolders() const
{
    std::vector<std::string> out;
    for (const std::string& entry : m_options.All("--publish-folder"))
    {
        const size_t eq = entry.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == entry.size())
            throw HostError("--publish-folder must be EXT=FOLDER, not \"" + entry + "\"");
        out.push_back(entry.substr(0, eq) + "|" + entry.substr(eq + 1));
    }
    return out;
}

void HostContext::Prepare(CQuorvexExtension* pObject)
{
    const RECT rc = WidgetRect();
    pObject->Move(&rc);
    if (const auto path = m_options.Value("--site-structure"))
        pObject->SetSiteStructure(ReadTextFile(*path));
    CStringArray folders;
    for (const std::string& entry : PublishFolders())
        folders.Add(text::FromUtf8(entry));
    pObject->SetPublishFolders(folders);
    pObject->SetFontLibraryFolder(text::FromUtf8(FontLibraryFolder()), text::FromUtf8(FontAwesomeFolder()));
}

ExtensionPtr HostContext::NewObject()
{
    ExtensionPtr pObject(m_module.m_pfnCreateExtensionObject(), CExtensionDeleter{m_module.m_pfnDeleteExtensionObject});
    if (!pObject)
        throw HostError("the module could not create a widget object");
    Prepare(pObject.get());
    return pObject;
}

ExtensionPtr HostContext::LoadWidget(const std::string& strPath)
{
    ExtensionPtr pObject = NewObject();
    const std::string bytes = ReadBytes(strPath);
    std::vector<unsigned char> record;
    if (IsJsonFile(strPath))
    {
        nlohmann::ordered_json widget;
        try
        {
            widget = nlohmann::ordered_json::parse(bytes);
        }
        catch (const nlohmann::json::exception& e)
        {
            throw HostError(strPath + ": not valid JSON: " + e.what());
        }
        ExtensionPtr pDefaults = NewObject();
        const auto defaults = widgetjson::FromRecord(StoreRecord(pDefaults.get()), strPath);
        record = widgetjson::ToRecord(widget, defaults, strPath);
    }
    else
        record.assign(bytes.begin(), bytes.end());

    CMemFile file(std::move(record));
    CArchive ar(&file, CArchive::load);
    try
    {
        pObject->Serialize(ar);
    }
    catch (const CArchiveException& e)
    {
        throw HostError(strPath + ": not a valid widget record: " + e.what());
    }
    catch (const CFileException& e)
    {
        throw HostError(strPath + ": " + e.what());
    }
    return pObject;
}

void HostContext::SaveWidget(CQuorvexExtension* pObject, const std::string& strPath)
{
    const std::vector<unsigned char> record = StoreRecord(pObject);
    std::string bytes;
    if (IsJsonFile(strPath))
    {
        try
        {
            bytes = widgetjson::FromRecord(record, strPath).dump(2) + "\n";
        }
        catch (const nlohmann::json::exception& e)
        {
            throw HostError(strPath + ": the widget's text cannot be written as JSON: " + e.what());
        }
    }
    else
        bytes.assign(record.begin(), record.end());
    WriteFileAtomically(strPath, bytes);
}

void PrintSlotText(const CString& strText)
{
    const std::string utf8 = text::ToUtf8(strText);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

CString ReadTextFile(const std::string& strPath)
{
    const std::string bytes = ReadBytes(strPath);
    return text::FromAnsi(bytes);
}

void WriteFileAtomically(const std::string& strPath, const std::string& bytes)
{
    const std::filesystem::path target(strPath);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string tmpl = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        throw HostError(strPath + ": cannot write in " + folder.string() + " (" + std::strerror(errno) + ")");
    const char* p = bytes.data();
    size_t nLeft = bytes.size();
    int nError = 0;
    while (nLeft > 0)
    {
        const ssize_t n = ::write(fd, p, nLeft);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            nError = errno;
            break;
        }
        p += n;
        nLeft -= size_t(n);
    }
    if (!nError)
    {
        // A temporary file is private; the saved file gets the usual permissions.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        if (::fsync(fd) != 0)
            nError = errno;
    }
    if (::close(fd) != 0 && !nError)
        nError = errno;
    if (!nError && std::rename(tmpl.c_str(), strPath.c_str()) != 0)
        nError = errno;
    if (nError)
    {
        ::unlink(tmpl.c_str());
        throw HostError(strPath + ": cannot save the file (" + std::strerror(nError) + "); the old file is unchanged");
    }
}
