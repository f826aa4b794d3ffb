#include "host/QuorvexExtension.h"
#include "menu/MenuWalk.h"
#include "util/Format.h"

// The host's link table over the menu items, and the rewriting of local-file links to the places
// where publishing copies their files.

void CQuorvexExtension::DoSetSiteStructure(const wchar_t* pszXml)
{
    m_SiteStructure.Parse(pszXml);
}

void CQuorvexExtension::DoSetPublishFolders(CStringArray& arrFolders)
{
    // Copied first, so that a copy that fails leaves the previous list. The list handed over may be
    // this one: emptied first, it is empty after.
    CStringArray copy;
    if (&arrFolders != &m_PublishFolders)
        copy.Append(arrFolders);
    m_PublishFolders = std::move(copy);
}

void CQuorvexExtension::InvalidateLinkIndex()
{
    m_bLinkIndexValid = false;
}

// The host reads and writes every link by index, one after the other: walking the tree from the
// first item for each index would cost items squared.
void CQuorvexExtension::BuildLinkIndex()
{
    m_bLinkIndexValid = false;
    m_LinkIndex.clear();
    WalkMenu(m_Items, [this](CMenuItem& item) {
        m_LinkIndex.push_back(&item);
        return false;
    });
    m_bLinkIndexValid = true;
}

int CQuorvexExtension::DoGetURLCount()
{
    // The host counts before it reads; the count rebuilds the index, so that a pass over the links
    // always sees the menu as it is now.
    BuildLinkIndex();
    return SizeToInt(m_LinkIndex.size());
}

CString CQuorvexExtension::DoGetURL(int nIndex)
{
    if (!m_bLinkIndexValid)
        BuildLinkIndex();
    return nIndex >= 0 && size_t(nIndex) < m_LinkIndex.size() ? m_LinkIndex[size_t(nIndex)]->m_strURL : CString();
}

void CQuorvexExtension::DoSetURL(int nIndex, const wchar_t* pszURL)
{
    if (!m_bLinkIndexValid)
        BuildLinkIndex();
    if (nIndex >= 0 && size_t(nIndex) < m_LinkIndex.size())
        m_LinkIndex[size_t(nIndex)]->m_strURL = pszURL;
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
