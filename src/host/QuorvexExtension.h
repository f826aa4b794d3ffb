#pragma once
// The widget object the host creates once per widget. The host calls the virtual functions by their
// position, so their order below is the contract with the host and must never change.

#include "menu/MenuItem.h"
#include "platform/Platform.h"
#include "xml/XmlDocument.h"

#include <vector>

class QVX_EXPORT CQuorvexExtension
{
public:
    CQuorvexExtension();
    CQuorvexExtension(const CQuorvexExtension&) = delete;
    CQuorvexExtension& operator=(const CQuorvexExtension&) = delete;

    // ---- slot table, in order ----
    virtual ~CQuorvexExtension();                                          // 0
    virtual int GetVersion();                                              // 1
    virtual void Draw(HDC hDC, const RECT* pRect);                         // 2
    virtual void Properties(HWND hParent);                                 // 3
    virtual CString GetHtml(const wchar_t* pszUnused);                     // 4
    virtual CString GetBkColor();                                          // 5
    virtual int CopyFiles(const wchar_t* pszFolder, const wchar_t* pszUnused); // 6
    virtual void Move(const RECT* pRect);                                  // 7
    virtual void Serialize(CArchive& ar);                                  // 8
    virtual int UseDIV();                                                  // 9
    virtual void GetMinimumSize(int& nWidth, int& nHeight);                // 10
    virtual CString GetHeaderHtml();                                       // 11
    virtual CString GetStartofPageHTML();                                  // 12
    virtual CString GetUniqueName();                                       // 13
    virtual void SetUniqueName(const wchar_t* pszName);                    // 14
    virtual void SetSiteStructure(const wchar_t* pszXml);                  // 15
    virtual void SetID(int nID);                                           // 16
    virtual int IncludePngFix();                                           // 17
    virtual int GetURLCount();                                             // 18
    virtual CString GetURL(int nIndex);                                    // 19
    virtual void SetURL(int nIndex, const wchar_t* pszURL);                // 20
    virtual CString GetBeginOfBodyHTML();                                  // 21
    virtual int GetDisplayMode();                                          // 22
    virtual CString GetAssetFileName(int nIndex);                          // 23
    virtual void SetAssetFileName(int nIndex, const wchar_t* pszName);     // 24
    virtual CString GetDocumentReadyScript();                              // 25
    virtual void IncludeResource(CStringArray& arrResources);              // 26
    virtual CString GetTheme();                                            // 27
    virtual void SetPublishFolders(CStringArray& arrFolders);              // 28
    virtual void SetRootFolder(const wchar_t* pszFolder);                  // 29
    virtual void SetSharedFolder(const wchar_t* pszFolder);                // 30
    virtual void SetStyleSheet(const wchar_t* pszStyleSheet);              // 31
    virtual CString GetEndOfBodyHTML();                                    // 32
    virtual CString GetBkImage();                                          // 33
    virtual CString GetCSS();                                              // 34
    virtual void IncludeFonts(CStringArray& arrFonts);                     // 35
    virtual int GetAssetCount();                                           // 36
    virtual void LoadBreakpointData(int nBreakpoint, int nUnused);         // 37
    virtual CString GetBreakPointCSS(int nUnused1, int nUnused2, int nBreakpoint, int nUnused3); // 38
    virtual void SetFontLibraryFolder(const wchar_t* pszLibraryFolder, const wchar_t* pszFontAwesomeFolder); // 39
    virtual CString GetFontLibrary();                                      // 40

    // ---- the bodies of the slots that do real work ----
    // Each slot above runs its body through the slot guard (host/SlotGuard.h), which keeps every
    // exception from the host; the bodies may throw.
    void DoDraw(HDC hDC, const RECT* pRect);
    void DoProperties(HWND hParent);
    CString DoGetHtml();
    int DoCopyFiles(const wchar_t* pszFolder);
    void DoSerialize(CArchive& ar);
    void DoSetSiteStructure(const wchar_t* pszXml);
    int DoGetURLCount();
    CString DoGetURL(int nIndex);
    void DoSetURL(int nIndex, const wchar_t* pszURL);
    CString DoGetDocumentReadyScript();
    void DoIncludeResource(CStringArray& arrResources);
    void DoSetPublishFolders(CStringArray& arrFolders);
    CString DoGetCSS();
    void DoIncludeFonts(CStringArray& arrFonts);
    void DoLoadBreakpointData(int nBreakpoint);
    CString DoGetBreakPointCSS(int nBreakpoint);
    void DoSetFontLibraryFolder(const wchar_t* pszLibraryFolder, const wchar_t* pszFontAwesomeFolder);
    CString DoGetFontLibrary();

    // ---- members the module uses among its own parts ----
    void SetDefaults();
    void StoreBreakpointData();

    // Menu traversals
    int GetURLCountMenu(CMenuItem* pItem);
    CMenuItem* GetMenuItem(int nIndex, int& nCounter, CMenuItem* pParent);
    // The link table reads the items through an index in link order, built on first use and by
    // GetURLCount. Whatever changes the shape of m_Items (adds, removes or moves items, or replaces
    // the arrays) calls this, as loading, the properties sheet and the defaults do.
    void InvalidateLinkIndex();

    // Links and publishing
    CString GetPublishSubFolder(const wchar_t* pszPath);
    CString GetRealURL(const wchar_t* pszURL);
    CString PrepareImagesFolder(const wchar_t* pszPublishFolder, const wchar_t* pszFilePath);
    BOOL CopyLinkedFiles(const wchar_t* pszPublishFolder, CMenuItem* pItem); // FALSE when a copy failed

    // Stylesheet pieces
    CString GetIconCSS(CStringArray& arrIconNames, int nFontSize, int nMargin);

    // Icon fonts
    CString GetIconFontFileName(LPCTSTR pszFont);
    CString GetFamilyName(LPCTSTR pszFont);
    void GetIconFontMap(LPCTSTR pszFont, CStringArray& arrEntries);
    CString GetIconFontGlyph(LPCTSTR pszFont, LPCTSTR pszIcon);
    CString GetIconSVG(LPCTSTR pszIcon, LPCTSTR pszClass);
    CString GetFontAwesomeFileName();
    CString GetFontAwesomeSVG(LPCTSTR pszName, int& nUnitsPerEm, int& nHorizAdvX);
    CString GetMaterialIconSVG(LPCTSTR pszName, int& nUnitsPerEm, int& nHorizAdvX);

    // ---- state, in declaration order ----
    // m_nReserved1 to m_nReserved8 are settings of the project record that nothing in the widget reads.
    // They are kept and stored with their defaults (0, 2, 20, 15, 20, 15, 0, 32) so that a record
    // written by any version reads back unchanged; their names are also the field names of the
    // widget's JSON form, so they keep them.
    RECT m_rcPosition;
    int m_nID;
    CXmlDocument m_SiteStructure;
    CMenuItemArray m_Items;
    CStringArray m_PublishFolders;
    CString m_strFontName;
    int m_nFontSizeMain;
    int m_nFontSizeSub;
    int m_nReserved1;
    COLORREF m_crText;
    int m_nReserved2;
    int m_nFontStyle;
    int m_nReserved3;
    int m_nReserved4;
    int m_nReserved5;
    int m_nReserved6;
    int m_nAnimation;
    int m_nDuration;
    int m_nEasing;
    int m_nReserved7;
    int m_nReserved8;
    CString m_strBreakpoint;
    int m_nIconSize;
    int m_nBorderRadius;
    int m_nBorderWidth;
    COLORREF m_crIcon;
    COLORREF m_crBorder;
    COLORREF m_crBackground;
    int m_nCurrentBreakpoint;
    CMapStringToString m_BreakpointData;
    CString m_strIconFont;
    CString m_strFontLibraryFolder;
    CString m_strFontAwesomeFolder;
    BOOL m_bInlineSVG;
    CMapStringToString m_GlyphCache;

    // ---- derived, never stored ----
    // Every item of m_Items at every depth in link-table order; valid while m_bLinkIndexValid.
    std::vector<CMenuItem*> m_LinkIndex;
    bool m_bLinkIndexValid = false;

private:
    void BuildLinkIndex();
};

// The module's exported functions, with plain names.
extern "C" {
QVX_EXPORT HBITMAP GetToolbarBitmap();
QVX_EXPORT int GetToolbarText(wchar_t* pszBuffer, unsigned nMaxLength);
QVX_EXPORT CQuorvexExtension* CreateExtensionObject();
QVX_EXPORT void DeleteExtensionObject(CQuorvexExtension* pObject);
QVX_EXPORT int GetDescription(wchar_t* pszBuffer, unsigned nMaxLength);
}

// Function types the host looks up with dlsym.
typedef HBITMAP (*PFN_GetToolbarBitmap)();
typedef int (*PFN_GetToolbarText)(wchar_t*, unsigned);
typedef CQuorvexExtension* (*PFN_CreateExtensionObject)();
typedef void (*PFN_DeleteExtensionObject)(CQuorvexExtension*);
typedef int (*PFN_GetDescription)(wchar_t*, unsigned);
