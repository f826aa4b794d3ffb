#pragma once
// The current user's settings area of the host application, in the shape of a registry key.
// "Software\<key>\<profile>\<group>..." is the settings file of organisation <key> and
// application <profile> (QSettings), and the rest of the path its group.

#include "platform/Platform.h"

#include <memory>

class QSettings;

// Results as the registry reports them.
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_DATA = 13;
constexpr long ERROR_BAD_PATHNAME = 161;
constexpr long ERROR_MORE_DATA = 234;

class CRegistryKey
{
public:
    CRegistryKey();
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Creates or opens the key of the current user; on success the key held before is closed.
    long CreateKey(const wchar_t* pszSubKey);
    // Copies the value's text with its terminating NUL into pBuffer of *pnBytes bytes (two a
    // character) and sets *pnBytes to the bytes used; ERROR_MORE_DATA when it does not fit.
    long QueryValue(wchar_t* pBuffer, const wchar_t* pszValueName, DWORD* pnBytes);
    long SetStringValue(const wchar_t* pszValue, const wchar_t* pszValueName);
    long CloseKey();
    BOOL IsOpen() const { return m_pKey != nullptr; }

private:
    std::unique_ptr<QSettings> m_pKey;
};

// The names under which the host application keeps its settings: the application object's
// organisation and application names.
CString GetAppRegistryKey();
CString GetAppProfileName();

// The host application's profile: section and entry in its settings area.
CString GetProfileString(const wchar_t* pszSection, const wchar_t* pszEntry, const wchar_t* pszDefault = L"");
BOOL WriteProfileString(const wchar_t* pszSection, const wchar_t* pszEntry, const wchar_t* pszValue);

// The host application's profile held open for a run of writes: each write is seen at once by
// every reader in this process, and the settings file is written when the event loop next gets
// to it or when the writer goes, not once for every write.
class CProfileWriter
{
public:
    CProfileWriter();
    ~CProfileWriter();
    CProfileWriter(const CProfileWriter&) = delete;
    CProfileWriter& operator=(const CProfileWriter&) = delete;

    void WriteString(const wchar_t* pszSection, const wchar_t* pszEntry, const wchar_t* pszValue);

private:
    std::unique_ptr<QSettings> m_pSettings;
};

