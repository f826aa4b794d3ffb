#pragma once
// The outline: the menu's items as a tree beside the live page, where the menu is built with the
// keyboard (Insert, F2, Delete, Alt+arrows, the clipboard) or by dragging rows onto an insertion
// line. A filter box finds items by label. Every change goes through the document as one step.

#include "design/DesignDocument.h"

#include <QSet>
#include <QWidget>
#include <functional>

class QLineEdit;
class QModelIndex;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class COutlineView;

class COutline : public QWidget
{
public:
    explicit COutline(CDesignDocument& doc, QWidget* pParent = nullptr);

    // The selected item; empty when none is (the widget itself is then being edited).
    ItemPath Current() const;
    // Selects the item and shows it (its parents unfolded; itself unfolded when bUnfold).
    void Select(const ItemPath& path, bool bUnfold = false);
    QLineEdit& Filter() { return *m_pFilter; }
    COutlineView& View() { return *m_pView; }

    // ---- the outline's keys; each is also an action of the window's Edit menu ----
    void InsertItem();
    void RenameItem();
    void DeleteItem();
    void MoveUp();
    void MoveDown();
    void Indent();
    void Outdent();
    void CopyItem();
    void CutItem();
    void PasteItems();
    void DuplicateItem();

    // Called when the selection changes.
    std::function<void(const ItemPath&)> onSelected;

    // The colour a new top-level item takes, so that the columns of the open menu stay visible.
    static QString PaletteColour(int nIndex);

    // Levels of the menu the page shows; deeper items are marked as not shown.
    static constexpr int kShownLevels = 2;

private:
    void OnDocumentChanged(CDesignDocument::EChange change, const ItemPath& path);
    void Rebuild();
    void KeepUnfolded();
    void FillRow(QStandardItem* pRow, const Json& item, int nDepth) const;
    QStandardItem* RowAt(const ItemPath& path) const;
    ItemPath PathOf(const QModelIndex& sourceIndex) const;
    QModelIndex ViewIndex(const ItemPath& path) const;
    void OnLabelEdited(QStandardItem* pRow);
    void OnEditorClosed(bool bCancelled);
    void MoveTo(const ItemPath& from, const ItemPath& to);

    CDesignDocument& m_doc;
    QLineEdit* m_pFilter;
    COutlineView* m_pView;
    QStandardItemModel* m_pModel;
    QSortFilterProxyModel* m_pProxy;
    QSet<QString> m_unfolded; // paths of unfolded rows, kept across rebuilds
    bool m_bFilling = false;
    bool m_bEditingFresh = false;
};
