#pragma once
// The bytes of a site structure file, read whole into memory the parser may write into. A large
// site is read into large pages where the system offers them: 20 MB in 4 KB pages is 5,000 page
// faults, a good part of reading the site.

#include <cstddef>
#include <string>

class CSiteFile
{
public:
    // Reads the file; HostError when it cannot be opened or read.
    explicit CSiteFile(const std::string& strPath);
    ~CSiteFile();
    CSiteFile(const CSiteFile&) = delete;
    CSiteFile& operator=(const CSiteFile&) = delete;

    char* Data() { return m_pData; }
    size_t Size() const { return m_nSize; }

private:
    char* m_pData = nullptr;
    size_t m_nSize = 0;
    size_t m_nMapped = 0;
};
