#pragma once
// A record read on one thread while another writes it: the reader waits for each piece as the
// writer flushes it, instead of for the whole record. The pieces go once read.

#include "host/QuorvexExtension.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

class CRecordStream : public CFile
{
public:
    // The reader's end: waits for bytes; 0 once the writer has ended and all are read. Throws
    // CFileException once the writer has failed.
    UINT Read(void* pBuffer, UINT nCount) override;
    // The writer's end.
    void Write(const void* pBuffer, UINT nCount) override;
    // No more bytes follow; or the writer failed, and the reader is to stop.
    void End();
    void Fail();

    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override;
    // The reader stays where it is: only Seek(0, current).
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void Flush() override {}
    void Close() override {}

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::vector<BYTE>> m_pieces;
    size_t m_nReadInFront = 0; // of m_pieces.front()
    ULONGLONG m_nWritten = 0, m_nRead = 0;
    bool m_bEnded = false, m_bFailed = false;
};
