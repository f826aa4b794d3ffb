#pragma once
// The dialog that edits one menu item: text, icon, colour, link of every kind, target, bookmark.
// The link's value fields and rules are those of CLinkEditor; this class binds them to controls.

#include "Dialog.h"
#include "LinkEditor.h"

class QComboBox;
class CColorPicker;
class CHistoryComboBox;
class CIconComboBox;

class CMenuItemDialog : public CDialog, public linkui::CLinkEditor
{
public:
    explicit CMenuItemDialog(QWidget* pParent = nullptr);

    BOOL m_bAddMode = TRUE;
    CString m_strIconFont;
    CString m_strFontLibraryFolder;
    // Where the Font Awesome font is, so that the icon list can draw its glyphs.
    CString m_strFontAwesomeFolder;
    COLORREF m_crColor = COLORREF(-1);
    CString m_strIcon;
    CString m_strText;

    CColorPicker* m_wndColor = nullptr;
    CIconComboBox* m_wndIcon = nullptr;
    CHistoryComboBox* m_wndURL = nullptr;
    QComboBox* m_wndTarget = nullptr;
    QComboBox* m_wndBookmark = nullptr;

    // Handlers.
    void OnChangeText();
    void OnSelChangeLinkType();
    void OnSelectPage();
    void OnSelChangeTarget();
    void OnSelChangeBookmark();
    void OnSelChangeIcon();
    void OnBrowse();

    void UpdateOKButton();

protected:
    void SetupControls(dlg::CDialogBuilder& builder) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange* pDX) override;
    void OnOK() override;

private:
    // Puts the state of the link inputs (shown, enabled, label, bookmark list) on the controls.
    void ApplyLinkState();
    void FillIconList();
    void ApplyFocus();
};
