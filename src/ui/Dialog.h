#pragma once
// A modal dialog made from one of the module's templates. The owner fills the value fields,
// runs DoModal and reads the fields after OK. The controls are made when the dialog first opens.

#include "DialogDataExchange.h"
#include "controls/DialogBuilder.h"

#include <QDialog>

class CDialog : public QDialog
{
public:
    explicit CDialog(int nTemplateId, QWidget* pParent = nullptr);

    // Makes the controls (once), initialises the dialog and runs it; IDOK or IDCANCEL.
    int DoModal();
    // Ends a running dialog with the result.
    void EndDialog(int nResult);

    // Fields to controls (FALSE) or controls to fields (TRUE); FALSE when a value was refused.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    QWidget* GetDlgItem(int nId) const { return dlg::GetDlgItem(this, nId); }
    template <class T>
    T* GetDlgItem(int nId) const
    {
        return dlg::GetDlgItem<T>(this, nId);
    }
    // Shows or hides, enables or disables the control of that id, when the dialog has it.
    void ShowDlgItem(int nId, bool bShow);
    void EnableDlgItem(int nId, bool bEnable);
    void SetDlgItemText(int nId, const CString& strText);

protected:
    // Registers the controls of special kinds with the builder before the controls are made.
    virtual void SetupControls(dlg::CDialogBuilder& /*builder*/) {}
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDialogDataExchange* /*pDX*/) {}
    virtual void OnOK();
    virtual void OnCancel();

    // OK and Cancel of the window (Enter, Escape, the close box) go through OnOK and OnCancel.
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

    int m_nTemplateId;

private:
    void CreateControls();
    bool m_bCreated = false;
};
