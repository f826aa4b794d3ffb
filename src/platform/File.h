#pragma once
// Binary files for archives: a growable memory file.

#include "Exceptions.h"
#include "String.h"

#include <vector>

// What an archive reads from and writes to. Records and clipboard data are kept in memory, so a
// memory file is the only kind there is.
class CFile
{
public:
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile() = default;

    virtual UINT Read(void* pBuffer, UINT nCount) = 0;
    virtual void Write(const void* pBuffer, UINT nCount) = 0;
    virtual ULONGLONG GetLength() const = 0;
    virtual ULONGLONG GetPosition() const = 0;
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom) = 0;
    virtual void Flush() = 0;
    virtual void Close() = 0;
};

// A file held in memory; the clipboard and the archive tests use it.
class CMemFile : public CFile
{
public:
    explicit CMemFile(UINT nGrowBytes = 1024) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1) {}
    CMemFile(const BYTE* pData, size_t nSize) : m_data(pData, pData + nSize) {}
    explicit CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}

    UINT Read(void* pBuffer, UINT nCount) override;
    void Write(const void* pBuffer, UINT nCount) override;
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void Flush() override {}
    void Close() override {}

    const std::vector<BYTE>& Data() const { return m_data; }
    // Takes the bytes out; the file is empty afterwards.
    std::vector<BYTE> Detach();

private:
    std::vector<BYTE> m_data;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes = 1024;
};
