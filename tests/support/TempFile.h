/*
 * Creates a uniquely named file, fills it by path and deletes it in the destructor; copying is
 * disabled so that two objects never remove the same file.
 */
#pragma once
// A file of the given bytes under /tmp, removed with the object.

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

class CTempFile
{
public:
    explicit CTempFile(const std::string& strBytes)
    {
        // A writable array, because mkstemp replaces the X's in place.
        char szPath[] = "/tmp/tiervane-test-XXXXXX";
        const int fd = ::mkstemp(szPath);
        ::close(fd);
        m_strPath = szPath;
        std::ofstream(m_strPath, std::ios::binary) << strBytes;
    }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;
    ~CTempFile() { std::remove(m_strPath.c_str()); }
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};
