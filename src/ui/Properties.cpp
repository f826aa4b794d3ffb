/*
 * Runs the settings dialog as a round trip: the current values are copied into two page objects,
 * the modal sheet lets the user edit them, and an accepted sheet has its values copied back into
 * the extension. A setting that can be edited needs a line in both halves; without the first the
 * page would not show the current value, without the second the user's edit would be lost. The
 * pages are locals that outlive DoModal, so their fields can still be read after it.
 */
#include "GeneralPage.h"
#include "StylePage.h"
#include "host/QuorvexExtension.h"
#include "res/DialogTemplates.h"

#include <QApplication>

// The properties sheet: the pages edit copies of the settings, which go back only on OK.
void CQuorvexExtension::DoProperties(HWND hParent)
{
    // Dialogs need the host's widget application; without one there is nothing to show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;

    // The sheet is made first so that the pages, its children, go before it does.
    CPropertySheet sheet(L"Tiervane", hParent);
    CGeneralPage general;
    CStylePage style;

    // The page gets an array of its own, sized first because the loop assigns by index.
    general.m_Items.SetSize(m_Items.GetSize());
    for (int i = 0; i < m_Items.GetSize(); ++i)
        general.m_Items[i] = m_Items[i];
    // Handed over by pointer, not copied, so Cancel does not take back a change made through it.
    general.m_pSiteStructure = &m_SiteStructure;
    general.m_strIconFont = m_strIconFont;
    // The two folders are input for the page; they are not copied back after OK.
    general.m_strFontLibraryFolder = m_strFontLibraryFolder;
    general.m_strFontAwesomeFolder = m_strFontAwesomeFolder;
    general.m_bInlineSVG = m_bInlineSVG;

    style.m_strFontName = m_strFontName;
    style.m_nFontSizeMain = m_nFontSizeMain;
    style.m_nFontSizeSub = m_nFontSizeSub;
    style.m_crText = m_crText;
    style.m_crIcon = m_crIcon;
    style.m_crBorder = m_crBorder;
    style.m_crBackground = m_crBackground;
    style.m_nFontStyle = m_nFontStyle;
    style.m_nAnimation = m_nAnimation;
    style.m_nDuration = m_nDuration;
    style.m_nEasing = m_nEasing;
    style.m_nIconSize = m_nIconSize;
    style.m_nBorderRadius = m_nBorderRadius;
    style.m_nBorderWidth = m_nBorderWidth;
    style.m_strBreakpoint = m_strBreakpoint;

    sheet.AddPage(&general);
    sheet.AddPage(&style);
    if (sheet.DoModal() != res::IDOK)
        return;

    // Reached only after OK, and done before the first item is replaced.
    InvalidateLinkIndex();
    m_Items.SetSize(general.m_Items.GetSize());
    for (int i = 0; i < general.m_Items.GetSize(); ++i)
        m_Items[i] = general.m_Items[i];
    m_strIconFont = general.m_strIconFont;
    m_bInlineSVG = general.m_bInlineSVG;

    m_strFontName = style.m_strFontName;
    m_nFontSizeMain = style.m_nFontSizeMain;
    m_nFontSizeSub = style.m_nFontSizeSub;
    m_crText = style.m_crText;
    m_crIcon = style.m_crIcon;
    m_crBorder = style.m_crBorder;
    m_crBackground = style.m_crBackground;
    m_nFontStyle = style.m_nFontStyle;
    m_nAnimation = style.m_nAnimation;
    m_nDuration = style.m_nDuration;
    m_nEasing = style.m_nEasing;
    m_nIconSize = style.m_nIconSize;
    m_nBorderRadius = style.m_nBorderRadius;
    m_nBorderWidth = style.m_nBorderWidth;
    m_strBreakpoint = style.m_strBreakpoint;

    // Comes last, when m_strBreakpoint and the other fields already hold the accepted values.
    StoreBreakpointData();
}
