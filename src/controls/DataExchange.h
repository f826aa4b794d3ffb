#pragma once
// Data exchange between a dialog's value fields and its controls, found by their ids.

#include "platform/Types.h"

class QWidget;

struct CDataExchange
{
    QWidget* m_pDlgWnd;
    BOOL m_bSaveAndValidate; // TRUE: controls to fields
};

// The colour picker nIDC of the dialog and a colour field.
void DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& cr);
