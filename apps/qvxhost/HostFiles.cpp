// The host's own file and output chores, shared by the commands.

#include "Commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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

void PrintSlotText(const CString& strText)
{
    const std::string utf8 = text::ToUtf8(strText);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

void PrintSlotList(const CStringArray& list)
{
    for (const CString& name : list)
        PrintSlotText(name + L"\n");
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
