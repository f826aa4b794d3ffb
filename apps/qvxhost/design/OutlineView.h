#pragma once
// The outline's tree view: rows dragged onto an insertion line (above, below, or onto a row to
// make a sub-item) are handed to the outline as a move instead of changing the model itself, and
// an empty outline shows how to begin.

#include <QTreeView>
#include <functional>

class COutlineView : public QTreeView
{
public:
    enum class EDrop
    {
        Above,
        Below,
        Inside,
    };

    explicit COutlineView(QWidget* pParent = nullptr);

    // Where a drop at this point of the viewport lands, as the insertion line shows it; false
    // when it lands on no row (below the last one: after the last top-level row).
    bool DropPlace(const QPoint& point, QModelIndex& target, EDrop& where) const;

    // A row dragged to a place: the dragged row and the place, both indexes of the view's model.
    std::function<void(const QModelIndex& dragged, const QModelIndex& target, EDrop where)> onDropped;
    QString strHint; // shown while the outline is empty

protected:
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
};
