/*
 * Implements files on POSIX descriptors and a memory file with the same read, write and seek
 * calls, along with the exception messages. CFile::Open sets the descriptor that the other calls
 * use, and -1 marks a closed file. System failures are sorted into causes by CauseOf and mostly
 * leave as CFileException, though Open reports them through its return value and the length and
 * position queries answer 0. CMemFile keeps its bytes in a vector and a position that may lie past
 * the end.
 */
#include "File.h"

#include "FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Error numbers without a case here become genericException; their own text still reaches the
// message through strerror.
CFileException::Cause CauseOf(int nErr)
{
    switch (nErr)
    {
    case ENOENT:
        return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return CFileException::accessDenied;
    case ENOSPC:
    case EDQUOT:
        return CFileException::diskFull;
    case ENAMETOOLONG:
    case ENOTDIR:
    case EISDIR:
        return CFileException::badPath;
    default:
        return CFileException::genericException;
    }
}
} // namespace

// Builds the message as file, cause and system text, such as "a.bin: file not found (No such file
// or directory)". The file and system parts are left out when empty or zero.
std::string CFileException::Describe(Cause cause, const std::string& strFile, int nOsError)
{
    const char* pszCause = "file error";
    switch (cause)
    {
    case fileNotFound:
        pszCause = "file not found";
        break;
    case badPath:
        pszCause = "bad path";
        break;
    case accessDenied:
        pszCause = "access denied";
        break;
    case diskFull:
        pszCause = "disk full";
        break;
    case endOfFile:
        pszCause = "unexpected end of file";
        break;
    default:
        break;
    }
    std::string s = strFile.empty() ? std::string(pszCause) : strFile + ": " + pszCause;
    if (nOsError)
        s += std::string(" (") + std::strerror(nOsError) + ")";
    return s;
}

std::string CArchiveException::Describe(Cause cause, const char* pszDetail)
{
    const char* pszCause = "archive error";
    switch (cause)
    {
    case endOfFile:
        pszCause = "the data ends early";
        break;
    case badIndex:
        pszCause = "the data is malformed";
        break;
    case badClass:
        pszCause = "unknown class in the data";
        break;
    case badSchema:
        pszCause = "unsupported record version";
        break;
    case readOnly:
        pszCause = "the archive is for reading";
        break;
    case writeOnly:
        pszCause = "the archive is for writing";
        break;
    default:
        break;
    }
    return pszDetail ? std::string(pszCause) + ": " + pszDetail : std::string(pszCause);
}

CFile::CFile(const wchar_t* pszFileName, UINT nOpenFlags)
{
    CFileException* pError = nullptr;
    if (!Open(pszFileName, nOpenFlags, &pError))
    {
        // The error is copied and the heap object freed first, so callers catch by reference and
        // have nothing to delete.
        CFileException error = *pError;
        delete pError;
        throw error;
    }
}

// A destructor must not throw, so a failed close goes unreported here. Call Close to learn of it.
CFile::~CFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// On failure the caller receives a new exception object through ppError, if given, and must delete
// it.
BOOL CFile::Open(const wchar_t* pszFileName, UINT nOpenFlags, CFileException** ppError)
{
    Close();
    m_strFileName = pszFileName ? pszFileName : L"";
    // Keeps the descriptor from being inherited by programs started with exec.
    int flags = O_CLOEXEC;
    if (nOpenFlags & modeReadWrite)
        flags |= O_RDWR;
    else if (nOpenFlags & modeWrite)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (nOpenFlags & modeCreate)
    {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    const std::string path = fs::ToSystemPath(m_strFileName);
    m_fd = ::open(path.c_str(), flags, 0644);
    if (m_fd < 0)
    {
        // Saved at once, because the allocation below may change errno.
        const int nErr = errno;
        if (ppError)
            *ppError = new CFileException(CauseOf(nErr), path, nErr);
        return FALSE;
    }
    struct stat st;
    // POSIX lets a directory be opened for reading, so it is turned away here instead of failing
    // at the first read.
    if (::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode))
    {
        ::close(m_fd);
        m_fd = -1;
        if (ppError)
            *ppError = new CFileException(CFileException::badPath, path, EISDIR);
        return FALSE;
    }
    return TRUE;
}

UINT CFile::Read(void* pBuffer, UINT nCount)
{
    auto* p = static_cast<char*>(pBuffer);
    UINT nDone = 0;
    // One system read may deliver less than asked, so the loop goes on until the buffer is full or
    // the data ends. A result below nCount therefore means end of file.
    while (nDone < nCount)
    {
        const ssize_t n = ::read(m_fd, p + nDone, nCount - nDone);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            throw CFileException(CauseOf(errno), fs::ToSystemPath(m_strFileName), errno);
        }
        if (n == 0)
            break;
        nDone += UINT(n);
    }
    return nDone;
}

void CFile::Write(const void* pBuffer, UINT nCount)
{
    const auto* p = static_cast<const char*>(pBuffer);
    UINT nDone = 0;
    while (nDone < nCount)
    {
        const ssize_t n = ::write(m_fd, p + nDone, nCount - nDone);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            throw CFileException(CauseOf(errno), fs::ToSystemPath(m_strFileName), errno);
        }
        nDone += UINT(n);
    }
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return 0;
    return ULONGLONG(st.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t pos = m_fd < 0 ? -1 : ::lseek(m_fd, 0, SEEK_CUR);
    return pos < 0 ? 0 : ULONGLONG(pos);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // A value other than current or end counts from the start.
    const int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    const off_t pos = ::lseek(m_fd, off_t(lOff), whence);
    if (pos < 0)
        throw CFileException(CFileException::badPath, fs::ToSystemPath(m_strFileName), errno);
    return ULONGLONG(pos);
}

void CFile::Flush()
{
    // EINVAL means the descriptor does not support syncing, as with a pipe, and is not treated as
    // a failure.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        throw CFileException(CauseOf(errno), fs::ToSystemPath(m_strFileName), errno);
}

void CFile::Close()
{
    if (m_fd >= 0)
    {
        const int rc = ::close(m_fd);
        // Cleared before the result is examined, so a throw cannot lead to a second close of a
        // number that may have been reused.
        m_fd = -1;
        if (rc != 0 && errno != EINTR)
            throw CFileException(CauseOf(errno), fs::ToSystemPath(m_strFileName), errno);
    }
}

UINT CMemFile::Read(void* pBuffer, UINT nCount)
{
    // Seek may leave the position past the end, where the subtraction would wrap around; such a
    // read returns 0.
    const size_t nAvail = m_nPosition < m_data.size() ? m_data.size() - m_nPosition : 0;
    const size_t n = std::min<size_t>(nAvail, nCount);
    if (n)
        std::memcpy(pBuffer, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return UINT(n);
}

void CMemFile::Write(const void* pBuffer, UINT nCount)
{
    const size_t nEnd = m_nPosition + nCount;
    if (nEnd > m_data.size())
    {
        if (nEnd > m_data.capacity())
        {
            // Grows in whole steps, as a block of shared memory would.
            const size_t nSteps = (nEnd + m_nGrowBytes - 1) / m_nGrowBytes;
            // Doubling keeps many small writes cheap: with a step of 1024 and a capacity of 4096,
            // reaching 4100 bytes needs 5 steps, or 5120, but 8192 is reserved.
            m_data.reserve(std::max(nSteps * m_nGrowBytes, m_data.capacity() * 2));
        }
        // Zero-fills any gap between the old end and a position set beyond it.
        m_data.resize(nEnd);
    }
    if (nCount)
        std::memcpy(m_data.data() + m_nPosition, pBuffer, nCount);
    m_nPosition = nEnd;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == current ? LONGLONG(m_nPosition) : nFrom == end ? LONGLONG(m_data.size()) : 0;
    // A target before the start throws and leaves the position unchanged. With 10 bytes, -4 from
    // the end gives 6.
    if (base + lOff < 0)
        throw CFileException(CFileException::badPath, "memory file");
    m_nPosition = size_t(base + lOff);
    return m_nPosition;
}

std::vector<BYTE> CMemFile::Detach()
{
    std::vector<BYTE> out = std::move(m_data);
    // A moved-from vector has unspecified contents, so it is cleared to leave an empty file ready
    // for reuse.
    m_data.clear();
    m_nPosition = 0;
    return out;
}
