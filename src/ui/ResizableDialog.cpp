/*
 * Keeps controls in place by recording their geometry once, in InitLayout, and computing each
 * later position from that record and the total change in size. Because nothing is added up from
 * one resize to the next, positions do not drift. InitLayout has to run when the controls exist
 * and the dialog has its opening size; until then resize events leave the controls alone.
 */
#include "ResizableDialog.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSizeGrip>

const CResizableDialog::CLayoutPair* CResizableDialog::GetLayoutTable() const
{
    // Just the end marker: a dialog without a table of its own has no controls that follow, apart
    // from the grip.
    static const CLayoutPair kEmpty[] = {{-1, 0}};
    return kEmpty;
}

void CResizableDialog::InitLayout(BOOL bSizeGrip, BOOL bMinimum)
{
    m_Layout.clear();
    m_nOrigWidth = width();
    m_nOrigHeight = height();
    m_nMinTrackWidth = m_nMinTrackHeight = -1;
    m_bSizeGrip = FALSE;

    if (bSizeGrip && !GetDlgItem(IDC_SIZE_GRIP))
    {
        m_wndSizeGrip = new QSizeGrip(this);
        // Named by its id, since layout entries refer to controls by id and not by pointer.
        m_wndSizeGrip->setObjectName(QString::number(IDC_SIZE_GRIP));
        const QSize grip = m_wndSizeGrip->sizeHint();
        m_wndSizeGrip->setGeometry(QRect(QPoint(width() - grip.width(), height() - grip.height()), grip));
        m_wndSizeGrip->show();
        m_bSizeGrip = TRUE;
        // Recorded after the grip was put in the corner, as this geometry is the base for its
        // later moves.
        m_Layout.push_back({IDC_SIZE_GRIP, MOVE_X | MOVE_Y | REPAINT, m_wndSizeGrip->geometry()});
    }
    if (bMinimum)
    {
        m_nMinTrackWidth = width();
        m_nMinTrackHeight = height();
        setMinimumSize(m_nMinTrackWidth, m_nMinTrackHeight);
    }
    // An id with no control in the dialog is skipped, so a table may list controls that are not
    // there.
    for (const CLayoutPair* p = GetLayoutTable(); p && p->nId != -1; ++p)
        if (QWidget* pControl = GetDlgItem(p->nId))
            m_Layout.push_back({p->nId, p->nFlags, pControl->geometry()});
}

void CResizableDialog::RepositionControls(int cx, int cy)
{
    // From 400 to 450 wide, dx is 50. A control at left 10 and 100 wide becomes 150 wide with
    // ANCHOR_RIGHT; with MOVE_X it goes to left 60 and keeps its width.
    const int dx = cx - m_nOrigWidth;
    const int dy = cy - m_nOrigHeight;
    for (const CLayoutEntry& entry : m_Layout)
    {
        QWidget* pControl = GetDlgItem(entry.nId);
        if (!pControl || !(entry.nFlags & (ANCHOR_RIGHT | ANCHOR_BOTTOM | MOVE_X | MOVE_Y | REPAINT)))
            continue;
        // Edges that no flag governs keep their present place, so a change made to them since the
        // layout was recorded survives.
        QRect rc = pControl->geometry();
        // Edges as a window rectangle has them: right and bottom lie just outside.
        int left = rc.left(), top = rc.top(), right = rc.left() + rc.width(), bottom = rc.top() + rc.height();
        const int origRight = entry.rc.left() + entry.rc.width(), origBottom = entry.rc.top() + entry.rc.height();
        if (entry.nFlags & (ANCHOR_RIGHT | MOVE_X))
            right = origRight + dx;
        if (entry.nFlags & MOVE_X)
            left = entry.rc.left() + dx;
        if (entry.nFlags & (ANCHOR_BOTTOM | MOVE_Y))
            bottom = origBottom + dy;
        if (entry.nFlags & MOVE_Y)
            top = entry.rc.top() + dy;
        pControl->setGeometry(left, top, right - left, bottom - top);
        if (entry.nFlags & REPAINT)
            pControl->update();
    }
    update();
}

void CResizableDialog::ShowGripForState()
{
    if (m_wndSizeGrip)
        m_wndSizeGrip->setVisible(!(windowState() & Qt::WindowMaximized));
}

void CResizableDialog::resizeEvent(QResizeEvent* pEvent)
{
    CDialog::resizeEvent(pEvent);
    ShowGripForState();
    // The size of a minimised window is no size to lay controls out for.
    if (windowState() & Qt::WindowMinimized)
        return;
    // Zero until InitLayout has run; without this check an earlier resize would be measured
    // against a width of 0.
    if (m_nOrigWidth > 0)
        RepositionControls(pEvent->size().width(), pEvent->size().height());
}

void CResizableDialog::changeEvent(QEvent* pEvent)
{
    CDialog::changeEvent(pEvent);
    // Checked here as well as on resize, so the grip follows the window state whichever event
    // reports it.
    if (pEvent->type() == QEvent::WindowStateChange)
        ShowGripForState();
}
