/*
 * Lets a row be dragged within the tree and reports the wanted move through onDropped without
 * touching the model. DropPlace turns a point into a row and a side of it; dropEvent passes these
 * on with the dragged row. While the model has no rows, paintEvent draws strHint.
 */
#include "design/OutlineView.h"

#include <QDropEvent>
#include <QPainter>

COutlineView::COutlineView(QWidget* pParent) : QTreeView(pParent)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setUniformRowHeights(true); // 40,000 rows lay out at once
}

bool COutlineView::DropPlace(const QPoint& point, QModelIndex& target, EDrop& where) const
{
    target = indexAt(point);
    if (!target.isValid())
    {
        const int nRows = model() ? model()->rowCount() : 0;
        if (nRows == 0)
            return false;
        target = model()->index(nRows - 1, 0);
        where = EDrop::Below;
        return true;
    }
    // The same bands as the insertion line the view draws: a thin one at each edge of the row.
    const QRect rc = visualRect(target);
    // A 22-pixel row gets margins of 4: offsets 0 to 3 are Above, 18 to 21 Below, the rest Inside.
    const int nMargin = qBound(2, qRound(qreal(rc.height()) / 5.5), 12);
    if (point.y() - rc.top() < nMargin)
        where = EDrop::Above;
    else if (rc.bottom() - point.y() < nMargin)
        where = EDrop::Below;
    else
        where = EDrop::Inside;
    return true;
}

void COutlineView::dragMoveEvent(QDragMoveEvent* pEvent)
{
    // The base class scrolls and places the insertion line but may refuse the spot; drags from
    // this view are accepted afterwards.
    QTreeView::dragMoveEvent(pEvent);
    if (pEvent->source() == this)
        pEvent->acceptProposedAction();
}

// The base handler is not called, so its clean-up is done here, before onDropped changes the
// model. Ending with IgnoreAction keeps QAbstractItemView from removing the dragged row itself.
void COutlineView::dropEvent(QDropEvent* pEvent)
{
    QModelIndex target;
    EDrop where = EDrop::Inside;
    const QModelIndex dragged = currentIndex();
    if (pEvent->source() != this || !dragged.isValid() || !DropPlace(pEvent->position().toPoint(), target, where))
    {
        pEvent->ignore();
        return;
    }
    // The move is the document's to make; the model follows it.
    pEvent->setDropAction(Qt::IgnoreAction);
    pEvent->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (onDropped)
        onDropped(dragged, target, where);
}

void COutlineView::paintEvent(QPaintEvent* pEvent)
{
    QTreeView::paintEvent(pEvent);
    if (!model() || model()->rowCount() > 0 || strHint.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                     strHint);
}
