#pragma once
// The binary archive of project records and clipboard blocks: little-endian values, the count
// encoding and the tagged UTF-16 string encoding, byte for byte.

#include "Containers.h"
#include "File.h"

#include <vector>

class CArchive
{
public:
    enum Mode : UINT
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
    };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    BOOL IsStoring() const { return !(m_nMode & load); }
    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    CFile* GetFile() const { return m_pFile; }

    // Raw bytes. Read returns how many arrived; the typed reads raise on a short read.
    UINT Read(void* pBuffer, UINT nCount);
    void Write(const void* pBuffer, UINT nCount);
    void Flush();
    void Close();
    void Abort();

    ULONGLONG ReadCount();
    void WriteCount(ULONGLONG nCount);

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(int v) { return *this << DWORD(v); }
    CArchive& operator<<(ULONGLONG v);
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const wchar_t* psz) { return *this << CString(psz); }

    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(ULONGLONG& v);
    CArchive& operator>>(CString& s);

    // Nesting guard for recursive records: Enter raises once the depth passes the limit.
    void EnterRecord(int nMaxDepth);
    void LeaveRecord() { --m_nDepth; }

private:
    void ReadExact(void* pBuffer, size_t nCount);
    void FillBuffer();
    // Storing: what is buffered goes to the file once the buffer is full.
    void FlushIfFull()
    {
        if (m_buffer.size() >= m_nBufSize)
            Flush();
    }
    ULONGLONG ReadStringLength(int& nCharSize);

    CFile* m_pFile;
    UINT m_nMode;
    size_t m_nBufSize;
    std::vector<BYTE> m_buffer;
    size_t m_nBufPos = 0;   // loading: next unread byte in m_buffer
    size_t m_nBufFill = 0;  // loading: bytes in m_buffer
    bool m_bClosed = false;
    int m_nDepth = 0;
};

// Scoped nesting guard for recursive records.
class CArchiveDepth
{
public:
    CArchiveDepth(CArchive& ar, int nMaxDepth) : m_ar(ar) { m_ar.EnterRecord(nMaxDepth); }
    ~CArchiveDepth() { m_ar.LeaveRecord(); }
    CArchiveDepth(const CArchiveDepth&) = delete;
    CArchiveDepth& operator=(const CArchiveDepth&) = delete;

private:
    CArchive& m_ar;
};

template <class TYPE>
void CArray<TYPE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(ULONGLONG(m_data.size()));
        for (auto& element : m_data)
            element.Serialize(ar);
    }
    else
    {
        // The array holds exactly the count read; elements are made as their data arrives, so a
        // hostile count fails at the end of the data instead of exhausting memory first.
        RemoveAll();
        for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        {
            m_data.emplace_back();
            m_data.back().Serialize(ar);
        }
    }
}
