/*
 * Carries registry-style calls over to QSettings, in two separate ways. CRegistryKey holds one
 * settings object for a path the caller names and answers with registry result codes. The profile
 * functions and CProfileWriter work on the settings named by the application object, so its
 * organisation and application names have to be set before they are used. Both store values as
 * QString and accept nothing else as text when reading.
 */
#include "RegistryKey.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

namespace
{
QString ToQ(const wchar_t* psz)
{
    return psz ? QString::fromWCharArray(psz) : QString();
}

CString FromQ(const QString& s)
{
    return CString(s.toStdWString());
}

std::unique_ptr<QSettings> AppSettings()
{
    return std::make_unique<QSettings>(QCoreApplication::organizationName(), QCoreApplication::applicationName());
}
} // namespace

// Constructor and destructor are defined here because the header only declares QSettings, and
// unique_ptr needs the full type to delete it.
CRegistryKey::CRegistryKey() = default;

CRegistryKey::~CRegistryKey()
{
    CloseKey();
}

long CRegistryKey::CreateKey(const wchar_t* pszSubKey)
{
    // Empty parts are dropped, so doubled or trailing backslashes do no harm. "Software\K\P\A\B"
    // gives organisation K, application P and group "A/B"; fewer than three parts is a bad path.
    QStringList parts = ToQ(pszSubKey).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts[0].compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
        return ERROR_BAD_PATHNAME;
    // Opened in a local first: when a check fails, the key held before stays open and usable.
    auto pKey = std::make_unique<QSettings>(parts[1], parts[2]);
    if (pKey->status() != QSettings::NoError || !pKey->isWritable())
        return ERROR_ACCESS_DENIED;
    if (parts.size() > 3)
        pKey->beginGroup(parts.mid(3).join(QLatin1Char('/')));
    CloseKey();
    m_pKey = std::move(pKey);
    return ERROR_SUCCESS;
}

// A missing value, no open key and a null pnBytes all give ERROR_FILE_NOT_FOUND.
long CRegistryKey::QueryValue(wchar_t* pBuffer, const wchar_t* pszValueName, DWORD* pnBytes)
{
    if (!m_pKey || !pnBytes)
        return ERROR_FILE_NOT_FOUND;
    const QVariant value = m_pKey->value(ToQ(pszValueName));
    if (!value.isValid())
        return ERROR_FILE_NOT_FOUND;
    // Only text counts as a string value; a list or any other kind of setting does not.
    if (value.typeId() != QMetaType::QString)
        return ERROR_INVALID_DATA;
    const std::wstring text = value.toString().toStdWString();
    // The registry counts UTF-16 units: characters beyond the basic plane take two.
    DWORD nUnits = 1;
    // The count starts at 1 for the terminating NUL: "abc" gives 4 units and so 8 bytes.
    for (wchar_t ch : text)
        nUnits += DWORD(ch) > 0xFFFF ? 2 : 1;
    const DWORD nNeeded = nUnits * 2;
    // A null buffer asks for the size alone and succeeds; a buffer that is too small is left
    // untouched. Either way *pnBytes receives the size needed.
    if (!pBuffer || *pnBytes < nNeeded)
    {
        *pnBytes = nNeeded;
        return pBuffer ? ERROR_MORE_DATA : ERROR_SUCCESS;
    }
    std::copy(text.begin(), text.end(), pBuffer);
    pBuffer[text.size()] = L'\0';
    *pnBytes = nNeeded;
    return ERROR_SUCCESS;
}

long CRegistryKey::SetStringValue(const wchar_t* pszValue, const wchar_t* pszValueName)
{
    if (!m_pKey)
        return ERROR_FILE_NOT_FOUND;
    m_pKey->setValue(ToQ(pszValueName), ToQ(pszValue));
    // Written out at once, so that the status checked next covers the write to storage and not
    // just the change in memory.
    m_pKey->sync();
    return m_pKey->status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// May be called with no key open; the destructor and CreateKey rely on that.
long CRegistryKey::CloseKey()
{
    if (m_pKey)
    {
        m_pKey->sync();
        m_pKey.reset();
    }
    return ERROR_SUCCESS;
}

CString GetAppRegistryKey()
{
    return FromQ(QCoreApplication::organizationName());
}

CString GetAppProfileName()
{
    return FromQ(QCoreApplication::applicationName());
}

CString GetProfileString(const wchar_t* pszSection, const wchar_t* pszEntry, const wchar_t* pszDefault)
{
    const auto pSettings = AppSettings();
    const QVariant value = pSettings->value(ToQ(pszSection) + QLatin1Char('/') + ToQ(pszEntry));
    // A missing entry has no QString type either, so it takes the default just as a value of
    // another kind does.
    return value.typeId() == QMetaType::QString ? FromQ(value.toString()) : CString(pszDefault);
}

// Opens, writes and syncs on each call in order to report the outcome; CProfileWriter avoids that
// cost for repeated writes but reports no result.
BOOL WriteProfileString(const wchar_t* pszSection, const wchar_t* pszEntry, const wchar_t* pszValue)
{
    const auto pSettings = AppSettings();
    pSettings->setValue(ToQ(pszSection) + QLatin1Char('/') + ToQ(pszEntry), ToQ(pszValue));
    pSettings->sync();
    return pSettings->status() == QSettings::NoError;
}

CProfileWriter::CProfileWriter() : m_pSettings(AppSettings()) {}

CProfileWriter::~CProfileWriter() = default;

void CProfileWriter::WriteString(const wchar_t* pszSection, const wchar_t* pszEntry, const wchar_t* pszValue)
{
    // Uses the same section/entry key as GetProfileString, which can therefore read the value
    // back.
    m_pSettings->setValue(ToQ(pszSection) + QLatin1Char('/') + ToQ(pszEntry), ToQ(pszValue));
}

