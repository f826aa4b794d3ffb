#include "host/QuorvexExtension.h"
#include "util/Format.h"

// The host's link table over the menu items, and the rewriting of local-file links to the places
// where publishing copies their files.

void CQuorvexExtension::SetSiteStructure(const wchar_t* pszXml)
{
    m_SiteStructure.Parse(pszXml);
}

void CQuorvexExtension::SetPublishFolders(CStringArray& arrFolders)
{
    m_PublishFolders.RemoveAll();
    m_PublishFolders.Append(arrFolders);
}

int CQuorvexExtension::GetURLCount()
{
    int nCount = m_Items.GetSize();
    for (CMenuItem& item : m_Items)
        nCount += GetURLCountMenu(&item);
    return nCount;
}

CString CQuorvexExtension::GetURL(int nIndex)
{
    int nCounter = -1;
    const CMenuItem* pItem = GetMenuItem(nIndex, nCounter, nullptr);
    return pItem ? pItem->m_strURL : CString();
}

void CQuorvexExtension::SetURL(int nIndex, const wchar_t* pszURL)
{
    int nCounter = -1;
    if (CMenuItem* pItem = GetMenuItem(nIndex, nCounter, nullptr))
        pItem->m_strURL = pszURL;
}

CString CQuorvexExtension::GetPublishSubFolder(const wchar_t* pszPath)
{
    // The extension of the last path component, with its dot, as path splitting gives it.
    const CString strPath(pszPath);
    const CString strName = strPath.Mid(FindLastPathSeparator(strPath) + 1);
    const int nDot = strName.ReverseFind(L'.');
    if (nDot < 0)
        return CString();
    CString strExtension = strName.Mid(nDot);
    strExtension.MakeLower();
    strExtension.Remove(L'.');

    CString strResult;
    for (CString& strEntry : m_PublishFolders)
    {
        strEntry.MakeLower();
        if (ExtractSubString(strEntry, 0, L'|') == strExtension)
            strResult = ExtractSubString(strEntry, 1, L'|');
    }
    return strResult;
}

CString CQuorvexExtension::GetRealURL(const wchar_t* pszURL)
{
    CString strURL(pszURL);
    const int nFile = strURL.Find(L"file://");
    if (nFile < 0)
        return strURL;
    // The slashes of "file://" itself are no path separators.
    const int nSep = FindLastPathSeparator(strURL, nFile + 7);
    if (nSep < 0)
        return strURL;
    const CString strPrefix = strURL.Mid(nFile, nSep - nFile + 1);
    CString strReplacement = L"./";
    const CString strSubFolder = GetPublishSubFolder(pszURL);
    if (!strSubFolder.IsEmpty())
        strReplacement += strSubFolder + L"/";
    strURL.Replace(strPrefix, strReplacement);
    return strURL;
}
