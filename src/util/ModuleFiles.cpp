#include "ModuleFiles.h"
#include "Format.h"

#include "platform/SafeFile.h"
#include "res/Resources.h"

#include <QDesktopServices>
#include <QUrl>
#include <cwchar>
#include <filesystem>

// File chores that involve the module itself: writing one of its resources out, and opening the
// help document that ships beside it.

int SaveResourceToFile(const wchar_t* pszName, const wchar_t* pszType, const wchar_t* pszFolder)
{
    const std::span<const BYTE> data = res::FindResource(pszName, pszType);
    if (data.empty())
        return 1;

    CString strFolder(pszFolder);
    while (!strFolder.IsEmpty() && IsPathSeparator(strFolder[strFolder.GetLength() - 1]))
        strFolder.Truncate(strFolder.GetLength() - 1);
    // Only the file name is lower-cased: folder names on this system are case-sensitive, so
    // lower-casing them would aim at a folder that need not exist.
    CString strFile(pszName);
    strFile.MakeLower();
    // Written whole or not at all; the folder must exist, as it must for creating a file.
    safefile::COptions options;
    options.bCreateRoot = false;
    const std::string bytes(reinterpret_cast<const char*>(data.data()), data.size());
    const std::string root = strFolder.IsEmpty() ? std::string("/") : fs::ToSystemPath(strFolder);
    return safefile::Write(root, fs::ToSystemPath(strFile), bytes, options).bOk ? 1 : 0;
}

CString GetHelpFilePath(const CString& strModulePath)
{
    // Only the file name's own extension changes: a folder named like one of the extensions
    // ("backup.qvx-files") stays as it is, or the path would aim at a folder that does not exist.
    static const wchar_t* const kExtensions[] = {L".qvx64", L".qvx", L".uqvx"};
    int nName = strModulePath.GetLength();
    while (nName > 0 && !IsPathSeparator(strModulePath[nName - 1]))
        --nName;
    const CString strName = strModulePath.Mid(nName);
    for (const wchar_t* pszExtension : kExtensions)
    {
        const int nLength = int(std::wcslen(pszExtension));
        if (strName.GetLength() > nLength && strName.Right(nLength) == pszExtension)
            return strModulePath.Left(strModulePath.GetLength() - nLength) + L".pdf";
    }
    return strModulePath;
}

void OpenHelpFile(const CString& strModule)
{
    const CString strHelp = GetHelpFilePath(strModule);
    // A module file without one of the module extensions has no help document beside it; opening
    // the unchanged name would start the program itself.
    if (strHelp == strModule)
        return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fs::ToSystemPath(strHelp), ec))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fs::ToSystemPath(strHelp))));
}
