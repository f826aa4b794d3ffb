#include "host/QuorvexExtension.h"
#include "util/Format.h"

// Copies of the local files that menu items link to, placed where the rewritten links point:
// the publish folder, the sub-folder mapped to the file's extension, the file's own name.

CString CQuorvexExtension::PrepareImagesFolder(const wchar_t* pszPublishFolder, const wchar_t* pszFilePath)
{
    CString strSub = GetPublishSubFolder(pszFilePath);
    CreateFolderPath(CString(pszPublishFolder) + strSub);
    if (!strSub.IsEmpty())
        strSub += L"\\";
    return strSub;
}

void CQuorvexExtension::CopyLinkedFiles(const wchar_t* pszPublishFolder, CMenuItem* pItem)
{
    const int nScheme = pItem->m_strURL.Find(L"file://");
    if (nScheme >= 0)
    {
        const CString strSource = pItem->m_strURL.Mid(nScheme + 7);
        // Only the last component of the link names the copy: a link whose file name is empty,
        // "." or ".." would otherwise write the publish folder itself or the folder above it.
        const CString strName = GetFileTitleFromPath(strSource);
        if (!strName.IsEmpty() && strName != L"." && strName != L"..")
        {
            CString strDestination(pszPublishFolder);
            strDestination += PrepareImagesFolder(pszPublishFolder, strSource);
            strDestination += strName;
            CopyFileW(strSource, strDestination, FALSE);
        }
    }
    for (CMenuItem& sub : pItem->m_SubItems)
        CopyLinkedFiles(pszPublishFolder, &sub);
}
