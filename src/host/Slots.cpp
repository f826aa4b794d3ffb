#include "QuorvexExtension.h"
#include "SlotGuard.h"

// The slots that do real work, each through the guard. What the host gets when a body fails, for
// example because memory ran out: texts are empty, counts 0, CopyFiles 0 (the files could not be
// written); the other slots return having done part of their work or none. Serialize alone reports
// failure with an exception, as archives do.

void CQuorvexExtension::Draw(HDC hDC, const RECT* pRect)
{
    RunSlot([&] { DoDraw(hDC, pRect); });
}

void CQuorvexExtension::Properties(HWND hParent)
{
    RunSlot([&] { DoProperties(hParent); });
}

CString CQuorvexExtension::GetHtml(const wchar_t*)
{
    return RunSlot(CString(), [&] { return DoGetHtml(); });
}

int CQuorvexExtension::CopyFiles(const wchar_t* pszFolder, const wchar_t*)
{
    return RunSlot(0, [&] { return DoCopyFiles(pszFolder); });
}

void CQuorvexExtension::Serialize(CArchive& ar)
{
    RunArchiveSlot([&] { DoSerialize(ar); });
}

void CQuorvexExtension::SetSiteStructure(const wchar_t* pszXml)
{
    RunSlot([&] { DoSetSiteStructure(pszXml); });
}

int CQuorvexExtension::GetURLCount()
{
    return RunSlot(0, [&] { return DoGetURLCount(); });
}

CString CQuorvexExtension::GetURL(int nIndex)
{
    return RunSlot(CString(), [&] { return DoGetURL(nIndex); });
}

void CQuorvexExtension::SetURL(int nIndex, const wchar_t* pszURL)
{
    RunSlot([&] { DoSetURL(nIndex, pszURL); });
}

CString CQuorvexExtension::GetDocumentReadyScript()
{
    return RunSlot(CString(), [&] { return DoGetDocumentReadyScript(); });
}

void CQuorvexExtension::IncludeResource(CStringArray& arrResources)
{
    RunSlot([&] { DoIncludeResource(arrResources); });
}

void CQuorvexExtension::SetPublishFolders(CStringArray& arrFolders)
{
    RunSlot([&] { DoSetPublishFolders(arrFolders); });
}

CString CQuorvexExtension::GetCSS()
{
    return RunSlot(CString(), [&] { return DoGetCSS(); });
}

void CQuorvexExtension::IncludeFonts(CStringArray& arrFonts)
{
    RunSlot([&] { DoIncludeFonts(arrFonts); });
}

void CQuorvexExtension::LoadBreakpointData(int nBreakpoint, int)
{
    RunSlot([&] { DoLoadBreakpointData(nBreakpoint); });
}

CString CQuorvexExtension::GetBreakPointCSS(int, int, int nBreakpoint, int)
{
    return RunSlot(CString(), [&] { return DoGetBreakPointCSS(nBreakpoint); });
}

void CQuorvexExtension::SetFontLibraryFolder(const wchar_t* pszLibraryFolder, const wchar_t* pszFontAwesomeFolder)
{
    RunSlot([&] { DoSetFontLibraryFolder(pszLibraryFolder, pszFontAwesomeFolder); });
}

CString CQuorvexExtension::GetFontLibrary()
{
    return RunSlot(CString(), [&] { return DoGetFontLibrary(); });
}
