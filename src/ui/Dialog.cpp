#include "Dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

CDialog::CDialog(int nTemplateId, QWidget* pParent) : QDialog(pParent), m_nTemplateId(nTemplateId) {}

void CDialog::CreateControls()
{
    if (m_bCreated)
        return;
    m_bCreated = true;
    const res::CDialogTemplate* pTemplate = res::FindDialogTemplate(m_nTemplateId);
    if (!pTemplate)
        return;
    setWindowTitle(QString::fromWCharArray(pTemplate->pszCaption));
    dlg::CDialogBuilder builder;
    SetupControls(builder);
    const QSize size = builder.Build(*pTemplate, this);
    if (pTemplate->nStyle & res::DS_RESIZABLE)
    {
        resize(size);
        if (pTemplate->nStyle & res::DS_MAXIMIZEBOX)
            setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    }
    else
        setFixedSize(size);
    if (auto* pOK = GetDlgItem<QAbstractButton>(res::IDOK))
        connect(pOK, &QAbstractButton::clicked, this, [this] { OnOK(); });
    if (auto* pCancel = GetDlgItem<QAbstractButton>(res::IDCANCEL))
        connect(pCancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
}

int CDialog::DoModal()
{
    CreateControls();
    // A FALSE result cancels the dialog before it is ever shown.
    if (!OnInitDialog())
        return res::IDCANCEL;
    // Any result other than IDOK, such as Qt's own 0 for rejected, is reported as IDCANCEL.
    return exec() == res::IDOK ? res::IDOK : res::IDCANCEL;
}

void CDialog::EndDialog(int nResult)
{
    // Calling accept or reject here would recurse, since both are overridden to run OnOK and
    // OnCancel.
    QDialog::done(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDialogDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CDialog::ShowDlgItem(int nId, bool bShow)
{
    if (QWidget* p = GetDlgItem(nId))
        p->setVisible(bShow);
}

void CDialog::EnableDlgItem(int nId, bool bEnable)
{
    if (QWidget* p = GetDlgItem(nId))
        p->setEnabled(bEnable);
}

void CDialog::SetDlgItemText(int nId, const CString& strText)
{
    QWidget* p = GetDlgItem(nId);
    if (auto* pLabel = qobject_cast<QLabel*>(p))
        pLabel->setText(ToQString(strText));
    else if (auto* pEdit = qobject_cast<QLineEdit*>(p))
        pEdit->setText(ToQString(strText));
    else if (auto* pButton = qobject_cast<QAbstractButton*>(p))
        pButton->setText(ToQString(strText));
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the dialog open for correction.
    if (!UpdateData(TRUE))
        return;
    EndDialog(res::IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(res::IDCANCEL);
}
