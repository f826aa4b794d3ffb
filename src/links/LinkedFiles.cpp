#include "host/QuorvexExtension.h"
#include "platform/SafeFile.h"
#include "util/Format.h"

// Copies of the local files that menu items link to, placed where the rewritten links point:
// the publish folder, the sub-folder mapped to the file's extension, the file's own name.
// Folders and copies are made below the publish folder only, through the safe writer: a link
// planted in the publish folder cannot send a copy elsewhere.

CString CQuorvexExtension::PrepareImagesFolder(const wchar_t* pszPublishFolder, const wchar_t* pszFilePath)
{
    CString strSub = GetPublishSubFolder(pszFilePath);
    safefile::MakeFolders(fs::ToSystemPath(pszPublishFolder), fs::ToSystemPath(strSub));
    if (!strSub.IsEmpty())
        strSub += L"\\";
    return strSub;
}

BOOL CQuorvexExtension::CopyLinkedFiles(const wchar_t* pszPublishFolder, CMenuItem* pItem)
{
    BOOL bCopied = TRUE;
    const int nScheme = pItem->m_strURL.Find(L"file://");
    if (nScheme >= 0)
    {
        const CString strSource = pItem->m_strURL.Mid(nScheme + 7);
        // Only the last component of the link names the copy: a link whose file name is empty,
        // "." or ".." would otherwise write the publish folder itself or the folder above it.
        const CString strName = GetFileTitleFromPath(strSource);
        if (!strName.IsEmpty() && strName != L"." && strName != L"..")
        {
            const CString strRelative = PrepareImagesFolder(pszPublishFolder, strSource) + strName;
            bCopied = safefile::Copy(fs::ToSystemPath(pszPublishFolder), fs::ToSystemPath(strRelative),
                                     fs::ToSystemPath(strSource))
                          .bOk;
        }
    }
    for (CMenuItem& sub : pItem->m_SubItems)
        if (!CopyLinkedFiles(pszPublishFolder, &sub))
            bCopied = FALSE;
    return bCopied;
}
