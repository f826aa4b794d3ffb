#pragma once
// File-system chores with the results the module's callers read (TRUE/FALSE), and the folder search.

#include "String.h"

#include <string>
#include <vector>

namespace fs
{
// A path as the system takes it: backslashes become slashes, text becomes UTF-8.
std::string ToSystemPath(const wchar_t* pszPath);
inline std::string ToSystemPath(const CString& s) { return ToSystemPath(s.GetString()); }
// Reads a whole file in one go; FALSE when it cannot be opened or read.
BOOL ReadWholeFile(const wchar_t* pszPath, std::string& bytes);
// Path of the shared object (or program) that holds the given address.
CString ModulePathOf(const void* pAddress);
} // namespace fs

// Copies a file; with bFailIfExists FALSE an existing destination is replaced.
BOOL CopyFileW(const wchar_t* pszExisting, const wchar_t* pszNew, BOOL bFailIfExists);
// Creates one folder; FALSE when it exists already or cannot be made.
BOOL CreateDirectoryW(const wchar_t* pszPath, void* pSecurity = nullptr);

// Folder search with "*" and "?" on the last component; matches come sorted by name.
class CFileFind
{
public:
    BOOL FindFile(const wchar_t* pszPattern = nullptr);
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetRoot() const { return m_strRoot; }
    BOOL IsDirectory() const;
    BOOL IsDots() const;

private:
    struct CEntry
    {
        CString name;
        bool bDirectory;
    };
    CString m_strRoot;  // folder part of the pattern, as given, with its trailing separator
    std::vector<CEntry> m_entries;
    size_t m_nNext = 0;
    long m_nCurrent = -1;
};
