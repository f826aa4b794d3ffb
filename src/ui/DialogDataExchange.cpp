#include "DialogDataExchange.h"

#include "controls/DialogBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

QString ToQString(const CString& s)
{
    return QString::fromStdWString(s.Str());
}

CString FromQString(const QString& s)
{
    return CString(s.toStdWString());
}

QWidget* CDialogDataExchange::PrepareCtrl(int nIDC) const
{
    return dlg::GetDlgItem(m_pDlgWnd, nIDC);
}

void CDialogDataExchange::Fail(int nIDC, const QString& strMessage)
{
    m_bFailed = true;
    QMessageBox::warning(m_pDlgWnd, QStringLiteral("Tiervane"), strMessage);
    if (QWidget* pControl = PrepareCtrl(nIDC))
    {
        pControl->setFocus(Qt::OtherFocusReason);
        // With the whole text selected, the next keystroke replaces the refused value.
        if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
            pEdit->selectAll();
    }
}

void DDX_Text(CDialogDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->Failed())
        return;
    QWidget* pControl = pDX->PrepareCtrl(nIDC);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
    {
        if (pDX->m_bSaveAndValidate)
            value = FromQString(pEdit->text());
        else
            pEdit->setText(ToQString(value));
    }
    else if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
    {
        // A box that is not editable has no edit field to fill, so loading leaves its selection
        // alone; DDX_CBString is the one that selects an entry.
        if (pDX->m_bSaveAndValidate)
            value = FromQString(pCombo->currentText());
        else if (pCombo->isEditable())
            pCombo->setEditText(ToQString(value));
    }
}

void DDX_Text(CDialogDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->Failed())
        return;
    auto* pEdit = qobject_cast<QLineEdit*>(pDX->PrepareCtrl(nIDC));
    if (!pEdit)
        return;
    if (!pDX->m_bSaveAndValidate)
    {
        pEdit->setText(QString::number(value));
        return;
    }
    bool bOk = false;
    // Blanks around the number are accepted: " 42 " gives 42, while "4x", an empty field or a
    // number beyond the range of int leaves bOk false. The field variable is written only after
    // that check, so a refused entry keeps the old number.
    const int nValue = pEdit->text().trimmed().toInt(&bOk, 10);
    if (!bOk)
    {
        pDX->Fail(nIDC, QStringLiteral("Please enter an integer."));
        return;
    }
    value = nValue;
}

void DDX_CBIndex(CDialogDataExchange* pDX, int nIDC, int& index)
{
    if (pDX->Failed())
        return;
    auto* pCombo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!pCombo)
        return;
    // Loading clears the selection for an index outside the list: with 3 entries, 0 to 2 are
    // selected, and 3 becomes -1.
    if (pDX->m_bSaveAndValidate)
        index = pCombo->currentIndex();
    else
        pCombo->setCurrentIndex(index >= 0 && index < pCombo->count() ? index : -1);
}

void DDX_CBString(CDialogDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->Failed())
        return;
    auto* pCombo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!pCombo)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        value = FromQString(pCombo->currentText());
        return;
    }
    const QString strValue = ToQString(value);
    if (pCombo->isEditable())
    {
        pCombo->setEditText(strValue);
        return;
    }
    // Without a match the box keeps the selection it has.
    const int nFound = FindComboPrefix(pCombo, -1, strValue);
    if (nFound >= 0)
        pCombo->setCurrentIndex(nFound);
}

void DDX_Check(CDialogDataExchange* pDX, int nIDC, BOOL& value)
{
    if (pDX->Failed())
        return;
    auto* pCheck = qobject_cast<QCheckBox*>(pDX->PrepareCtrl(nIDC));
    if (!pCheck)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pCheck->isChecked() ? TRUE : FALSE;
    else
        pCheck->setChecked(value != FALSE);
}

namespace
{
template <class MATCH>
int FindCombo(const QComboBox* pCombo, int nStartAfter, MATCH match)
{
    const int nCount = pCombo ? pCombo->count() : 0;
    if (nCount == 0)
        return -1;
    // With 4 entries and nStartAfter 2 the scan visits 3, 0, 1, 2: the starting entry comes last
    // and is found again if nothing else matches. A start outside the list counts as the
    // beginning.
    const int nFirst = nStartAfter >= 0 && nStartAfter < nCount ? nStartAfter + 1 : 0;
    for (int n = 0; n < nCount; ++n)
    {
        const int i = (nFirst + n) % nCount;
        if (match(pCombo->itemText(i)))
            return i;
    }
    return -1;
}
} // namespace

int FindComboPrefix(const QComboBox* pCombo, int nStartAfter, const QString& strText)
{
    return FindCombo(pCombo, nStartAfter,
                     [&](const QString& s) { return s.startsWith(strText, Qt::CaseInsensitive); });
}

int FindComboExact(const QComboBox* pCombo, int nStartAfter, const QString& strText)
{
    return FindCombo(pCombo, nStartAfter,
                     [&](const QString& s) { return s.compare(strText, Qt::CaseInsensitive) == 0; });
}
