/*
 * Passes a record from a writing thread to a reading one as a queue of byte pieces, with one mutex
 * guarding the queue, the counts and both end marks. Write, End and Fail change that state under
 * the lock, then wake the waiting Read.
 */
#include "widget/RecordStream.h"

#include <algorithm>
#include <cstring>

UINT CRecordStream::Read(void* pBuffer, UINT nCount)
{
    std::unique_lock lock(m_mutex);
    m_arrived.wait(lock, [this] { return !m_pieces.empty() || m_bEnded || m_bFailed; });
    // Tested before the queue, so after Fail the reader gets no queued bytes; after End it still
    // gets them.
    if (m_bFailed)
        throw CFileException(CFileException::genericException, "record stream");
    auto* p = static_cast<BYTE*>(pBuffer);
    UINT nDone = 0;
    // Takes what is queued without waiting to fill the buffer: with pieces of 3 and 5 bytes, a
    // request for 6 drops the first and leaves m_nReadInFront at 3 in the second.
    while (nDone < nCount && !m_pieces.empty())
    {
        const std::vector<BYTE>& piece = m_pieces.front();
        const size_t n = std::min<size_t>(nCount - nDone, piece.size() - m_nReadInFront);
        std::memcpy(p + nDone, piece.data() + m_nReadInFront, n);
        nDone += UINT(n);
        m_nReadInFront += n;
        if (m_nReadInFront == piece.size())
        {
            m_pieces.pop_front();
            m_nReadInFront = 0;
        }
    }
    m_nRead += nDone;
    return nDone;
}

void CRecordStream::Write(const void* pBuffer, UINT nCount)
{
    // An empty piece would end the reader's wait with 0 bytes, which means the end.
    if (nCount == 0)
        return;
    const auto* p = static_cast<const BYTE*>(pBuffer);
    std::vector<BYTE> piece(p, p + nCount);
    {
        const std::lock_guard lock(m_mutex);
        m_pieces.push_back(std::move(piece));
        m_nWritten += nCount;
    }
    m_arrived.notify_one();
}

void CRecordStream::End()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bEnded = true;
    }
    m_arrived.notify_all();
}

void CRecordStream::Fail()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bFailed = true;
    }
    m_arrived.notify_all();
}

ULONGLONG CRecordStream::GetLength() const
{
    const std::lock_guard lock(m_mutex);
    return m_nWritten;
}

ULONGLONG CRecordStream::GetPosition() const
{
    const std::lock_guard lock(m_mutex);
    return m_nRead;
}

ULONGLONG CRecordStream::Seek(LONGLONG lOff, UINT nFrom)
{
    if (lOff != 0 || nFrom != current)
        throw CFileException(CFileException::badPath, "record stream");
    return GetPosition();
}
