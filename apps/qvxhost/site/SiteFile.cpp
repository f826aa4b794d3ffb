/*
 * Copies a regular file into private, writable memory on construction and unmaps it on
 * destruction, so a parser may change the bytes without changing the file.
 */
#include "site/SiteFile.h"

#include "HostError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr size_t kPage = 4096;
constexpr size_t kLargePage = size_t(2) << 20;

size_t RoundUp(size_t n, size_t nTo)
{
    return (n + nTo - 1) / nTo * nTo;
}

// Closes the file on each way out of the constructor, throws included.
struct CFd
{
    int fd;
    ~CFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
} // namespace

CSiteFile::CSiteFile(const std::string& strPath)
{
    const CFd file{::open(strPath.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat st;
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw HostError(strPath + ": cannot open the site structure");
    // A 5 MB file gets 6 MB, a file of 4096 bytes gets 8192, and an empty one still gets a page,
    // since mmap refuses a length of zero.
    m_nSize = size_t(st.st_size);
    // Anonymous memory; a large file's rounded up to whole large pages, so that all of it can be
    // given as such.
    m_nMapped = m_nSize >= kLargePage ? RoundUp(m_nSize, kLargePage) : RoundUp(m_nSize + 1, kPage);
    void* p = ::mmap(nullptr, m_nMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw HostError(strPath + ": the site structure does not fit in memory");
    m_pData = static_cast<char*>(p);
    if (m_nSize >= kLargePage)
        ::madvise(p, m_nMapped, MADV_HUGEPAGE); // advice only: small pages when refused
    size_t nRead = 0;
    while (nRead < m_nSize)
    {
        // One read may return less than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::read(file.fd, m_pData + nRead, m_nSize - nRead);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the size fstat gave. The mapping is released by hand
        // because a constructor that throws gets no destructor call.
        if (n <= 0)
        {
            ::munmap(m_pData, m_nMapped);
            throw HostError(strPath + ": cannot read the site structure");
        }
        nRead += size_t(n);
    }
}

CSiteFile::~CSiteFile()
{
    ::munmap(m_pData, m_nMapped);
}
