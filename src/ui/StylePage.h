#pragma once
// The Style page of the properties sheet: the menu's font, style, colours, breakpoint and font
// sizes, and the trigger button's colours and sizes. The animation settings are on the page but
// hidden; their values pass through unchanged.

#include "PropertySheet.h"

#include "platform/Object.h"

class CStylePage : public CPropertyPage, public CObject
{
    DECLARE_DYNCREATE(CStylePage)

public:
    enum
    {
        IDC_FONT = 5043,
        IDC_FONT_STYLE = 276,
        IDC_TEXT_COLOR = 149,
        IDC_BREAKPOINT = 163,
        IDC_FONT_SIZE_MAIN = 5042,
        IDC_FONT_SIZE_SUB = 5044,
        IDC_BACKGROUND_COLOR = 154,
        IDC_BORDER_COLOR = 155,
        IDC_ICON_COLOR = 152,
        IDC_BORDER_WIDTH = 5080,
        IDC_BORDER_WIDTH_SPIN = 5081,
        IDC_ICON_SIZE = 5078,
        IDC_ICON_SIZE_SPIN = 5079,
        IDC_BORDER_RADIUS = 5082,
        IDC_BORDER_RADIUS_SPIN = 5083,
        IDC_ANIMATION = 277,
        IDC_EASING = 1129,
        IDC_DURATION = 320,
        IDC_DURATION_SPIN = 324,
    };

    CStylePage();

    CString m_strFontName;
    int m_nFontSizeMain = 0;
    int m_nFontSizeSub = 0;
    COLORREF m_crText = 0;
    COLORREF m_crIcon = 0;
    COLORREF m_crBorder = 0;
    COLORREF m_crBackground = 0;
    int m_nFontStyle = -1;
    int m_nAnimation = -1;
    int m_nDuration = 0;
    int m_nEasing = -1;
    int m_nIconSize = 0;
    int m_nBorderRadius = 0;
    int m_nBorderWidth = 0;
    CString m_strBreakpoint;

    void OnSelChangeFont();
    void OnSelChangeFontSizeMain();
    void OnSelChangeFontSizeSub();

    // The sizes both size lists offer, in order.
    static const int kFontSizes[26];

protected:
    void SetupControls(dlg::CDialogBuilder& builder) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange* pDX) override;
};
