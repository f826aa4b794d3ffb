#pragma once
// Binary files: a disk file over POSIX descriptors and a growable memory file.

#include "Exceptions.h"
#include "String.h"

#include <vector>

class CFile
{
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        shareDenyWrite = 0x0020,
        typeBinary = 0x8000,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
    };
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    // Opens or raises CFileException.
    CFile(const wchar_t* pszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Returns FALSE (and fills pError when given) instead of raising.
    virtual BOOL Open(const wchar_t* pszFileName, UINT nOpenFlags, CFileException** ppError = nullptr);
    virtual UINT Read(void* pBuffer, UINT nCount);
    virtual void Write(const void* pBuffer, UINT nCount);
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual void Flush();
    virtual void Close();
    const CString& GetFilePath() const { return m_strFileName; }

protected:
    int m_fd = -1;
    CString m_strFileName;
};

// A file held in memory; the clipboard and the archive tests use it.
class CMemFile : public CFile
{
public:
    explicit CMemFile(UINT nGrowBytes = 1024) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1) {}
    CMemFile(const BYTE* pData, size_t nSize) : m_data(pData, pData + nSize) {}
    explicit CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}

    BOOL Open(const wchar_t*, UINT, CFileException** = nullptr) override { return TRUE; }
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
