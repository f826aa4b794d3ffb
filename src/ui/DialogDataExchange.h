#pragma once
// Data exchange between a dialog's value fields and its controls, found by id. Loading puts the
// fields into the controls; saving reads them back and validates, and a refused value stops the
// exchange with a message and the focus on the control, so the dialog stays open.

#include "controls/DataExchange.h"
#include "platform/Platform.h"

#include <QString>

class QWidget;

// One exchange of a dialog or page; it remembers whether a value was refused.
class CDialogDataExchange : public CDataExchange
{
public:
    CDialogDataExchange(QWidget* pDialog, BOOL bSaveAndValidate) : CDataExchange{pDialog, bSaveAndValidate} {}

    // The control of that id; nullptr when the dialog has none.
    QWidget* PrepareCtrl(int nIDC) const;
    // Refuses the value of a control: tells the user, puts the focus on it, ends the exchange.
    void Fail(int nIDC, const QString& strMessage);
    bool Failed() const { return m_bFailed; }

private:
    bool m_bFailed = false;
};

// Text of an edit field or of an editable combo box's edit field.
void DDX_Text(CDialogDataExchange* pDX, int nIDC, CString& value);
// A whole decimal number in an edit field; anything else is refused.
void DDX_Text(CDialogDataExchange* pDX, int nIDC, int& value);
// The selected entry of a combo box (-1 for none).
void DDX_CBIndex(CDialogDataExchange* pDX, int nIDC, int& index);
// A combo box's text: loading selects the first entry that begins with the value (without regard
// to case) or, in an editable box, puts the value into the edit field; saving reads the shown text.
void DDX_CBString(CDialogDataExchange* pDX, int nIDC, CString& value);
// A check box.
void DDX_Check(CDialogDataExchange* pDX, int nIDC, BOOL& value);

// The first entry of a combo box that begins with the text (without regard to case), searched
// from the entry after nStartAfter to the end and then from the start; -1 for none. With
// nStartAfter -1 the whole list is searched from the start.
int FindComboPrefix(const class QComboBox* pCombo, int nStartAfter, const QString& strText);
// The entry whose whole text equals the text without regard to case, searched the same way.
int FindComboExact(const class QComboBox* pCombo, int nStartAfter, const QString& strText);

QString ToQString(const CString& s);
CString FromQString(const QString& s);
