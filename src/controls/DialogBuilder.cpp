/*
 * Turns a dialog template into live Qt widgets. CreateDialog looks up the template and hands a new
 * dialog to Build, which derives the pixel units from the font and then walks the items once, in
 * template order. That order matters: it decides which edit field an up-down steps, which control
 * a label's mnemonic reaches and how Tab moves. Controls are named by their ids, which is how
 * GetDlgItem finds them afterwards.
 */
#include "DialogBuilder.h"

#include "controls/SpinButton.h"
#include "platform/String.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace dlg
{
using namespace res;

namespace
{
// Dynamic property through which Build tells AddComboString that a list is sorted. A combo box
// without it reads as false and gets its strings at the end.
const char kSortedProperty[] = "tiervaneSorted";

QString ToQString(const wchar_t* psz)
{
    return psz ? QString::fromWCharArray(psz) : QString();
}

int MulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits so that it cannot overflow. Halves round away from zero for
    // a positive c: 35 / 4 gives 9 and -35 / 4 gives -9.
    const long long n = static_cast<long long>(a) * b;
    return int((n >= 0 ? n + c / 2 : n - c / 2) / c);
}

bool TakesFocus(ControlKind kind)
{
    return kind != ControlKind::Static && kind != ControlKind::GroupBox && kind != ControlKind::UpDown;
}
} // namespace

CDialogUnits CDialogUnits::FromFont(const QFont& font)
{
    const QFontMetrics fm(font);
    const int nWidth = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half the width of a letter pair, rounded to the nearest pixel: 390 pixels for the 52 letters
    // give 15 a pair, and (15 + 1) / 2 = 8.
    return CDialogUnits{(nWidth / 26 + 1) / 2, fm.height()};
}

int CDialogUnits::XToPixels(int x) const
{
    return MulDiv(x, nBaseX, 4);
}

int CDialogUnits::YToPixels(int y) const
{
    return MulDiv(y, nBaseY, 8);
}

QRect CDialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    const int left = XToPixels(x), top = YToPixels(y);
    // Both edges are converted and then subtracted, so controls that touch in the template also
    // touch in pixels. With nBaseX 7, x = 2 and cx = 1 run from 4 to 5; converting cx alone would
    // give 2 pixels and overlap the neighbour.
    return QRect(left, top, XToPixels(x + cx) - left, YToPixels(y + cy) - top);
}

QFont DialogFont(const CDialogTemplate& dlg)
{
    // The templates name the platform's dialog faces; here the desktop's own interface font
    // takes their place, at the template's size.
    QFont font = QApplication::font();
    font.setPointSize(dlg.nPointSize);
    return font;
}

QWidget* CDialogBuilder::MakeControl(const CDialogItem& item, QWidget* pParent) const
{
    const QString strText = ToQString(item.pszText);
    switch (item.kind)
    {
    case ControlKind::GroupBox:
        return new QGroupBox(strText, pParent);
    case ControlKind::Static:
    {
        auto* pLabel = new QLabel(strText, pParent);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return pLabel;
    }
    case ControlKind::Edit:
    {
        auto* pEdit = new QLineEdit(pParent);
        pEdit->setReadOnly(item.nStyle & CS_READONLY);
        pEdit->setFrame(item.nStyle & CS_BORDER);
        return pEdit;
    }
    case ControlKind::PushButton:
    {
        auto* pButton = new QPushButton(strText, pParent);
        pButton->setDefault(item.nStyle & CS_DEFAULT);
        return pButton;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(strText, pParent);
    case ControlKind::ComboBox:
    {
        auto* pCombo = new QComboBox(pParent);
        pCombo->setEditable(item.nStyle & CS_DROPDOWN);
        return pCombo;
    }
    case ControlKind::TreeView:
    {
        auto* pTree = new QTreeWidget(pParent);
        pTree->setHeaderHidden(true);
        pTree->setColumnCount(1);
        pTree->setRootIsDecorated(item.nStyle & TVS_LINESATROOT);
        pTree->setSelectionMode(QAbstractItemView::SingleSelection);
        pTree->setFrameShape(item.nStyle & CS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
        return pTree;
    }
    case ControlKind::UpDown:
        return new CSpinButton(pParent);
    }
    return nullptr;
}

QSize CDialogBuilder::Build(const CDialogTemplate& dlg, QWidget* pTarget) const
{
    const QFont font = DialogFont(dlg);
    pTarget->setFont(font);
    const CDialogUnits units = CDialogUnits::FromFont(font);

    QWidget* pPrevious = nullptr;           // the control before, buddy of an up-down
    std::vector<QLabel*> pendingLabels;     // labels waiting for the control their mnemonic moves to
    QWidget* pLastFocus = nullptr;
    for (const CDialogItem& item : dlg.items)
    {
        const auto factory = m_factories.find(item.nId);
        // A factory takes precedence over the template's kind. If either way yields null, the item
        // is skipped and pPrevious keeps the control before it.
        QWidget* pControl = factory != m_factories.end() ? factory->second(item, pTarget) : MakeControl(item, pTarget);
        if (!pControl)
            continue;
        if (pControl->parentWidget() != pTarget)
            pControl->setParent(pTarget);
        // Items with IDC_STATIC stay unnamed, so GetDlgItem cannot find them.
        if (item.nId != IDC_STATIC)
            pControl->setObjectName(QString::number(item.nId));

        QRect rc = units.ToPixels(item.x, item.y, item.cx, item.cy);
        if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
        {
            // A combo box's rectangle includes its dropped list; the closed box is as high as
            // the style makes it, and the list shows as many entries as the rectangle holds.
            const int nClosed = pCombo->sizeHint().height();
            // A rectangle 120 pixels high with a closed box of 24 and entries of 20 shows (120 -
            // 24) / 20 = 4 entries; the minimum is 3.
            pCombo->setMaxVisibleItems(std::max(3, (rc.height() - nClosed) / std::max(1, units.YToPixels(10))));
            rc.setHeight(nClosed);
            // Must be set before the strings go in, as AddComboString reads it on each call.
            pCombo->setProperty(kSortedProperty, bool(item.nStyle & CS_SORT));
            for (const wchar_t* psz : item.initialStrings)
                AddComboString(pCombo, ToQString(psz));
        }
        if (auto* pSpin = dynamic_cast<CSpinButton*>(pControl))
        {
            // Only an edit field directly before the up-down becomes its buddy; after anything
            // else the up-down keeps its own rectangle and has no buddy from here.
            if (auto* pBuddy = qobject_cast<QLineEdit*>(pPrevious))
            {
                pSpin->SetBuddy(pBuddy);
                if (item.nStyle & UDS_ALIGNRIGHT)
                {
                    // The arrows take the right end of the buddy, which gives up that width.
                    const QRect buddy = pBuddy->geometry();
                    // At most half of the buddy is taken. An edit over pixels 10 to 69 with arrows
                    // 12 wide shrinks to 10 to 57, and the arrows cover 58 to 69.
                    const int nWidth = std::min(rc.width(), buddy.width() / 2);
                    pBuddy->setGeometry(buddy.adjusted(0, 0, -nWidth, 0));
                    rc = QRect(buddy.right() - nWidth + 1, buddy.top(), nWidth, buddy.height());
                }
            }
        }
        pControl->setGeometry(rc);
        if (item.nStyle & CS_DISABLED)
            pControl->setEnabled(false);
        // An explicit hide is needed: children that were not hidden themselves appear when the
        // dialog is shown.
        if (item.nStyle & CS_HIDDEN)
            pControl->setHidden(true);
        // Without a tab stop the control still takes focus by mouse, but Tab passes it by.
        if (!(item.nStyle & CS_TABSTOP) && TakesFocus(item.kind))
            pControl->setFocusPolicy(Qt::ClickFocus);

        // Labels queue up until the next control that takes focus, which becomes the buddy of them
        // all. Group boxes and up-downs in between leave the queue as it is.
        if (auto* pLabel = qobject_cast<QLabel*>(pControl))
            pendingLabels.push_back(pLabel);
        else if (TakesFocus(item.kind))
        {
            for (QLabel* pLabel : pendingLabels)
                pLabel->setBuddy(pControl);
            pendingLabels.clear();
            if (pLastFocus)
                QWidget::setTabOrder(pLastFocus, pControl);
            pLastFocus = pControl;
        }
        pPrevious = pControl;
    }

    const QSize size(units.XToPixels(dlg.cx), units.YToPixels(dlg.cy));
    pTarget->resize(size);
    return size;
}

QDialog* CDialogBuilder::CreateDialog(int nId, QWidget* pParent) const
{
    const CDialogTemplate* pTemplate = FindDialogTemplate(nId);
    if (!pTemplate)
        return nullptr;
    auto* pDialog = new QDialog(pParent);
    pDialog->setWindowTitle(ToQString(pTemplate->pszCaption));
    const QSize size = Build(*pTemplate, pDialog);
    // The maximize style counts only for a resizable dialog; any other is fixed at the template's
    // size.
    if (pTemplate->nStyle & DS_RESIZABLE)
    {
        if (pTemplate->nStyle & DS_MAXIMIZEBOX)
            pDialog->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    }
    else
        pDialog->setFixedSize(size);
    return pDialog;
}

QWidget* GetDlgItem(const QWidget* pDialog, int nId)
{
    // Build makes every control a direct child of the dialog, even those drawn inside a group box,
    // so widgets nested within a control are not searched.
    return pDialog ? pDialog->findChild<QWidget*>(QString::number(nId), Qt::FindDirectChildrenOnly) : nullptr;
}

int AddComboString(QComboBox* pCombo, const QString& strText)
{
    int nIndex = pCombo->count();
    if (pCombo->property(kSortedProperty).toBool())
    {
        nIndex = 0;
        // Equal strings are passed over too, so a duplicate lands after the existing entry:
        // "arial" added to Arial, Courier gets index 1. The entries must already be in order, and
        // a later insertion can shift the returned index.
        while (nIndex < pCombo->count() && QString::compare(pCombo->itemText(nIndex), strText, Qt::CaseInsensitive) <= 0)
            ++nIndex;
    }
    pCombo->insertItem(nIndex, strText);
    return nIndex;
}
} // namespace dlg
