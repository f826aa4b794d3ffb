/*
 * Builds the message texts of the file and archive exceptions, and implements a memory file as a
 * byte vector with one position. Reads and writes both advance that position, so reading back what
 * was just written needs a Seek first. The position may lie beyond the end: a read there returns
 * 0, and a write there extends the data.
 */
#include "File.h"

#include <algorithm>
#include <cstring>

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
    // Zero means no system error is known, so the message ends with the cause.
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

UINT CMemFile::Read(void* pBuffer, UINT nCount)
{
    // Past the end the unsigned subtraction would wrap to a huge count, so nothing is available
    // there.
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
            // With steps of 1024, an end of 1500 reserves 2048. Doubling takes over for larger
            // files, so many small writes do not each copy the whole block.
            m_data.reserve(std::max(nSteps * m_nGrowBytes, m_data.capacity() * 2));
        }
        // A gap between the old end and the position is filled with zeros here.
        m_data.resize(nEnd);
    }
    if (nCount)
        std::memcpy(m_data.data() + m_nPosition, pBuffer, nCount);
    m_nPosition = nEnd;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // An nFrom other than current or end counts from the beginning.
    LONGLONG base = nFrom == current ? LONGLONG(m_nPosition) : nFrom == end ? LONGLONG(m_data.size()) : 0;
    if (base + lOff < 0)
        throw CFileException(CFileException::badPath, "memory file");
    m_nPosition = size_t(base + lOff);
    return m_nPosition;
}

std::vector<BYTE> CMemFile::Detach()
{
    std::vector<BYTE> out = std::move(m_data);
    m_data.clear();
    // Reset with the bytes, so that the next write starts at offset 0.
    m_nPosition = 0;
    return out;
}
