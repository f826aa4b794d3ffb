// A preloaded library for tests: it counts the calls that change a folder below one path (data
// written, a folder, link or name made, a name removed) and, on request, fails one of them with a
// full disk or stops the process just before it, so that a test can kill it there. It is loaded
// with LD_PRELOAD by tests alone; nothing of it is in the program or the module.
//
//   TIERVANE_FAULT_BELOW=DIR      only calls on files and folders below DIR count
//   TIERVANE_FAULT_ENOSPC_AT=N    the Nth call that takes space fails with ENOSPC, and the disk stays
//                                 full: every later write, folder or link made fails too (a rename,
//                                 which needs no new room, fails only when it is the Nth)
//   TIERVANE_FAULT_STOP_AT=N      the process stops itself (SIGSTOP) before the Nth call of any kind
//   TIERVANE_FAULT_REPORT=FILE    at exit, "SPACE STEPS": how many calls of each count there were
//   TIERVANE_FAULT_TRACE=FILE     each call counted, a line each: its number, its name, its path
//
// The program's own writes and the module's go through the C library, where these take their
// place; the library's real functions are found with dlsym(RTLD_NEXT).

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct CConfig
{
    std::string strBelow;
    long nSpaceAt = 0, nStopAt = 0;
    std::string strReport;
    FILE* pTrace = nullptr;

    CConfig()
    {
        const auto number = [](const char* pszName) {
            const char* psz = std::getenv(pszName);
            return psz ? std::strtol(psz, nullptr, 10) : 0L;
        };
        if (const char* psz = std::getenv("TIERVANE_FAULT_BELOW"))
            strBelow = psz;
        if (const char* psz = std::getenv("TIERVANE_FAULT_REPORT"))
            strReport = psz;
        if (const char* psz = std::getenv("TIERVANE_FAULT_TRACE"))
            pTrace = std::fopen(psz, "a");
        nSpaceAt = number("TIERVANE_FAULT_ENOSPC_AT");
        nStopAt = number("TIERVANE_FAULT_STOP_AT");
    }
};

const CConfig& Config()
{
    static const CConfig s_config;
    return s_config;
}

std::atomic<long> g_nSpace{0}, g_nSteps{0};

template <typename F>
F Real(const char* pszName)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, pszName));
}

std::string LinkOf(const std::string& strLink)
{
    char sz[4096];
    const ssize_t n = ::readlink(strLink.c_str(), sz, sizeof(sz));
    return n > 0 ? std::string(sz, size_t(n)) : std::string();
}

bool IsBelow(const std::string& strPath)
{
    const std::string& below = Config().strBelow;
    return !below.empty() && strPath.compare(0, below.size(), below) == 0 &&
           (strPath.size() == below.size() || strPath[below.size()] == '/');
}

// The path a name below a folder descriptor stands for; "/proc/self/fd/N/..." names taken apart.
std::string PathAt(int folder, const char* pszName)
{
    std::string name = pszName ? pszName : "";
    if (name.rfind("/proc/self/fd/", 0) == 0)
    {
        const size_t nEnd = name.find('/', 14);
        return LinkOf(name.substr(0, nEnd)) + (nEnd == std::string::npos ? "" : name.substr(nEnd));
    }
    if (!name.empty() && name[0] == '/')
        return name;
    const std::string base = folder == AT_FDCWD ? LinkOf("/proc/self/cwd") : LinkOf("/proc/self/fd/" + std::to_string(folder));
    return base + "/" + name;
}

// The path of a regular file open for writing, "" for anything else (a pipe, the terminal).
std::string FileOf(int fd)
{
    struct stat st;
    return fd > 2 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? LinkOf("/proc/self/fd/" + std::to_string(fd))
                                                                  : std::string();
}

enum class ESpace
{
    None,   // removes a name
    Moves,  // moves a name
    Takes,  // takes new room: data, a folder, a link
};

// Counts one call on the path; false when it is to fail with ENOSPC (errno set).
bool Step(const char* pszCall, const std::string& strPath, ESpace space)
{
    if (!IsBelow(strPath))
        return true;
    const CConfig& config = Config();
    const long nStep = ++g_nSteps;
    const long nSpace = space != ESpace::None ? ++g_nSpace : 0;
    if (config.pTrace)
    {
        std::fprintf(config.pTrace, "%ld %ld %s %s\n", nStep, nSpace, pszCall, strPath.c_str());
        std::fflush(config.pTrace);
    }
    if (nStep == config.nStopAt)
        ::raise(SIGSTOP);
    const bool bFull = config.nSpaceAt > 0 && nSpace >= config.nSpaceAt;
    if (bFull && (nSpace == config.nSpaceAt || space == ESpace::Takes))
    {
        errno = ENOSPC;
        return false;
    }
    return true;
}

struct CReport
{
    // The settings are read first, so that they outlive the report made at exit.
    CReport() { Config(); }
    ~CReport()
    {
        const CConfig& config = Config();
        if (config.strReport.empty())
            return;
        if (FILE* p = std::fopen(config.strReport.c_str(), "w"))
        {
            std::fprintf(p, "%ld %ld\n", g_nSpace.load(), g_nSteps.load());
            std::fclose(p);
        }
    }
} g_report;
} // namespace

extern "C"
{
ssize_t write(int fd, const void* p, size_t n)
{
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (!Step(__func__, FileOf(fd), ESpace::Takes))
        return -1;
    return real(fd, p, n);
}

ssize_t pwrite(int fd, const void* p, size_t n, off_t offset)
{
    static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (!Step(__func__, FileOf(fd), ESpace::Takes))
        return -1;
    return real(fd, p, n, offset);
}

ssize_t pwrite64(int fd, const void* p, size_t n, off_t offset)
{
    static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    if (!Step(__func__, FileOf(fd), ESpace::Takes))
        return -1;
    return real(fd, p, n, offset);
}

ssize_t copy_file_range(int in, off_t* pIn, int out, off_t* pOut, size_t n, unsigned int flags)
{
    static const auto real = Real<ssize_t (*)(int, off_t*, int, off_t*, size_t, unsigned int)>("copy_file_range");
    if (!Step(__func__, FileOf(out), ESpace::Takes))
        return -1;
    return real(in, pIn, out, pOut, n, flags);
}

ssize_t sendfile(int out, int in, off_t* pOffset, size_t n)
{
    static const auto real = Real<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    if (!Step(__func__, FileOf(out), ESpace::Takes))
        return -1;
    return real(out, in, pOffset, n);
}

int mkdirat(int folder, const char* pszName, mode_t mode)
{
    static const auto real = Real<int (*)(int, const char*, mode_t)>("mkdirat");
    if (!Step(__func__, PathAt(folder, pszName), ESpace::Takes))
        return -1;
    return real(folder, pszName, mode);
}

int mkdir(const char* pszName, mode_t mode)
{
    static const auto real = Real<int (*)(const char*, mode_t)>("mkdir");
    if (!Step(__func__, PathAt(AT_FDCWD, pszName), ESpace::Takes))
        return -1;
    return real(pszName, mode);
}

int linkat(int fromFolder, const char* pszFrom, int toFolder, const char* pszTo, int flags)
{
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (!Step(__func__, PathAt(toFolder, pszTo), ESpace::Takes))
        return -1;
    return real(fromFolder, pszFrom, toFolder, pszTo, flags);
}

int symlinkat(const char* pszTarget, int folder, const char* pszName)
{
    static const auto real = Real<int (*)(const char*, int, const char*)>("symlinkat");
    if (!Step(__func__, PathAt(folder, pszName), ESpace::Takes))
        return -1;
    return real(pszTarget, folder, pszName);
}

int renameat2(int fromFolder, const char* pszFrom, int toFolder, const char* pszTo, unsigned int flags)
{
    static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (!Step(__func__, PathAt(toFolder, pszTo), ESpace::Moves))
        return -1;
    return real(fromFolder, pszFrom, toFolder, pszTo, flags);
}

int renameat(int fromFolder, const char* pszFrom, int toFolder, const char* pszTo)
{
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    if (!Step(__func__, PathAt(toFolder, pszTo), ESpace::Moves))
        return -1;
    return real(fromFolder, pszFrom, toFolder, pszTo);
}

int rename(const char* pszFrom, const char* pszTo)
{
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    if (!Step(__func__, PathAt(AT_FDCWD, pszTo), ESpace::Moves))
        return -1;
    return real(pszFrom, pszTo);
}

int unlinkat(int folder, const char* pszName, int flags)
{
    static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    Step(__func__, PathAt(folder, pszName), ESpace::None);
    return real(folder, pszName, flags);
}

int unlink(const char* pszName)
{
    static const auto real = Real<int (*)(const char*)>("unlink");
    Step(__func__, PathAt(AT_FDCWD, pszName), ESpace::None);
    return real(pszName);
}

int rmdir(const char* pszName)
{
    static const auto real = Real<int (*)(const char*)>("rmdir");
    Step(__func__, PathAt(AT_FDCWD, pszName), ESpace::None);
    return real(pszName);
}
}
