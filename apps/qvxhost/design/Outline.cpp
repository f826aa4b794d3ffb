/*
 * Shows the document's items as a tree of rows and turns keys, drags and the clipboard into edits
 * of the document. Items are named by paths, the row numbers from the top level down. The commands
 * only work out paths and call the document; its change notice comes back to OnDocumentChanged,
 * which refills one row or rebuilds the model and selects again. The view sits on a filter proxy,
 * so its indexes are mapped to the source model before they become paths. m_bFilling marks the
 * code's own writes, so that they are not taken for the user's edits or selections.
 */
#include "design/Outline.h"

#include "design/MenuClipboardForm.h"
#include "design/OutlineView.h"

#include <QAbstractItemDelegate>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace
{
QString Key(const ItemPath& path)
{
    // The path {1, 0, 2} becomes "1.0.2."; Rebuild splits such keys back into numbers.
    QString strKey;
    for (int n : path)
        strKey += QString::number(n) + QLatin1Char('.');
    return strKey;
}

// A small square of the item's colour; none shows the frame only.
QIcon Swatch(const QString& strColour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(strColour.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor(strColour)));
    // With a one-pixel pen this covers pixels 1 to 12, which leaves a clear pixel on each side of
    // the 14.
    painter.drawRect(1, 1, 11, 11);
    return QIcon(pixmap);
}

QString ColourOf(const Json& item)
{
    // A colour that is missing or not a string counts as none, where get alone would throw on
    // another type.
    const auto it = item.find("m_crColor");
    return it != item.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}
} // namespace

COutline::COutline(CDesignDocument& doc, QWidget* pParent)
    : QWidget(pParent), m_doc(doc), m_pFilter(new QLineEdit), m_pView(new COutlineView),
      m_pModel(new QStandardItemModel(this)), m_pProxy(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("outline"));
    m_pFilter->setObjectName(QStringLiteral("outlineFilter"));
    m_pFilter->setPlaceholderText(QStringLiteral("Find items by label (Ctrl+F)"));
    m_pFilter->setClearButtonEnabled(true);
    m_pView->setObjectName(QStringLiteral("outlineTree"));
    m_pView->strHint = QStringLiteral("The menu is empty.\n\nPress Insert to add its first item and type its "
                                      "label; Enter keeps it. Alt+Right makes an item a sub-item of the one "
                                      "above. The page beside shows every change.");
    m_pProxy->setSourceModel(m_pModel);
    // A parent stays visible while any row below it matches; otherwise a matching sub-item would
    // vanish with its parent.
    m_pProxy->setRecursiveFilteringEnabled(true);
    m_pProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pView->setModel(m_pProxy);
    setFocusProxy(m_pView);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pFilter);
    pLayout->addWidget(m_pView);

    QObject::connect(m_pFilter, &QLineEdit::textChanged, this, [this](const QString& strText) {
        m_pProxy->setFilterFixedString(strText);
        // Matches may lie under folded parents, so a filter unfolds the tree.
        if (!strText.isEmpty())
            m_pView->expandAll();
    });
    // The model sends this signal for any change of a row, also for those FillRow makes;
    // OnLabelEdited tells them apart by m_bFilling.
    QObject::connect(m_pModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem* p) { OnLabelEdited(p); });
    // Escape closes the editor with the RevertModelCache hint, which is how a cancelled edit is
    // recognised.
    QObject::connect(m_pView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                     [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                         OnEditorClosed(hint == QAbstractItemDelegate::RevertModelCache);
                     });
    // Connected after setModel, because setModel gives the view a new selection model.
    QObject::connect(m_pView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_bFilling && onSelected)
            onSelected(Current());
    });
    // Both indexes become paths first, since the move rebuilds the model and leaves them stale.
    // Dragging {0} below {2} names the place {3}, which is {2} once {0} is out. A place inside the
    // dragged item itself is refused.
    m_pView->onDropped = [this](const QModelIndex& dragged, const QModelIndex& target, COutlineView::EDrop where) {
        const ItemPath from = PathOf(m_pProxy->mapToSource(dragged));
        const ItemPath at = PathOf(m_pProxy->mapToSource(target));
        // The place is named in the tree as it is; once the item is out, places after it move up.
        ItemPath to = where == COutlineView::EDrop::Inside ? at + ItemPath{itemtree::SubItemCount(*m_doc.Item(at))}
                      : where == COutlineView::EDrop::Below ? itemtree::After(at)
                                                            : at;
        if (!itemtree::IsWithin(to, from))
            MoveTo(from, itemtree::AfterRemoval(to, from));
    };
    m_doc.Listen([this](CDesignDocument::EChange change, const ItemPath& path) { OnDocumentChanged(change, path); });
    Rebuild();
}

QString COutline::PaletteColour(int nIndex)
{
    static const char* const kPalette[] = {"#CCE5FF", "#FFE0CC", "#D6F5D6", "#F5D6EB",
                                           "#FFF3C4", "#D6F0F5", "#E3D9FF", "#EDEDD0"};
    // The index wraps round the eight colours, so 9 gives the second one.
    return QString::fromLatin1(kPalette[size_t(nIndex) % std::size(kPalette)]);
}

ItemPath COutline::Current() const
{
    // The current index can outlive its selection, so a row that is current but not selected
    // counts as none.
    const QModelIndex index = m_pView->currentIndex();
    return index.isValid() && m_pView->selectionModel()->isSelected(index) ? PathOf(m_pProxy->mapToSource(index))
                                                                             : ItemPath();
}

// Takes an index of the source model: rows of the proxy are numbered without the filtered ones and
// would name other items. Climbing from the row to the top and prepending puts the top-level
// number first.
ItemPath COutline::PathOf(const QModelIndex& sourceIndex) const
{
    ItemPath path;
    for (QModelIndex index = sourceIndex; index.isValid(); index = index.parent())
        path.prepend(index.row());
    return path;
}

// Gives nullptr for a path that leads outside the rows, and also for the empty path, so that no
// caller gets the invisible root as if it were an item.
QStandardItem* COutline::RowAt(const ItemPath& path) const
{
    QStandardItem* pRow = m_pModel->invisibleRootItem();
    for (int nRow : path)
    {
        pRow = nRow >= 0 && nRow < pRow->rowCount() ? pRow->child(nRow) : nullptr;
        if (!pRow)
            return nullptr;
    }
    return path.isEmpty() ? nullptr : pRow;
}

// The index is invalid both for a missing row and for one the filter hides; Select asks RowAt to
// tell the two apart.
QModelIndex COutline::ViewIndex(const ItemPath& path) const
{
    QStandardItem* pRow = RowAt(path);
    return pRow ? m_pProxy->mapFromSource(pRow->index()) : QModelIndex();
}

void COutline::Select(const ItemPath& path, bool bUnfold)
{
    QModelIndex index = ViewIndex(path);
    if (!index.isValid() && !path.isEmpty() && RowAt(path))
    {
        // Clearing the box runs the textChanged handler at once, so the row has a view index on
        // the next line.
        m_pFilter->clear(); // the item is filtered out: show it anyway
        index = ViewIndex(path);
    }
    if (!index.isValid())
    {
        // If nothing was selected, as after a rebuild, clearing sends no signal; the empty path is
        // therefore reported explicitly.
        m_pView->selectionModel()->clear();
        if (onSelected)
            onSelected({});
        return;
    }
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_pView->expand(parent);
    if (bUnfold)
        m_pView->expand(index);
    // The report to onSelected comes from the selectionChanged handler, so selecting the row that
    // is already selected reports nothing.
    m_pView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_pView->scrollTo(index);
}

// nDepth is 1 for a top-level item, so with two shown levels the marking starts at depth 3. Each
// property is set in both cases, so that refilling a row also takes old marks off. For a row
// already in the model the caller must set m_bFilling, or the new text would be written back to
// the document.
void COutline::FillRow(QStandardItem* pRow, const Json& item, int nDepth) const
{
    pRow->setText(itemtree::Label(item));
    pRow->setIcon(Swatch(ColourOf(item)));
    const bool bShown = nDepth <= kShownLevels;
    QFont font = pRow->font();
    font.setItalic(!bShown);
    pRow->setFont(font);
    pRow->setForeground(bShown ? QBrush() : QBrush(palette().color(QPalette::PlaceholderText)));
    pRow->setToolTip(bShown ? QString()
                            : QStringLiteral("Not shown: the page shows the first %1 levels of the menu").arg(kShownLevels));
    pRow->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                   Qt::ItemIsDropEnabled);
}

// The model is built anew without the view watching, the tree walked with an explicit stack.
void COutline::Rebuild()
{
    // The paths are read from the keys KeepUnfolded stored; in the constructor's call there are
    // none yet.
    QList<ItemPath> unfolded;
    for (const QString& strKey : std::as_const(m_unfolded))
    {
        ItemPath path;
        for (const QString& strPart : strKey.split(QLatin1Char('.'), Qt::SkipEmptyParts))
            path << strPart.toInt();
        unfolded << path;
    }
    m_bFilling = true;
    // Without a source the proxy is empty and the view does no work per appended row. It also
    // loses its selection and unfolded rows, which have to be restored afterwards.
    m_pProxy->setSourceModel(nullptr);
    m_pModel->clear();
    struct CLevel
    {
        const Json* pArray;
        size_t nNext;
        QStandardItem* pParent;
    };
    const auto root = m_doc.Widget().find("m_Items");
    std::vector<CLevel> stack;
    if (root != m_doc.Widget().end() && root->is_array())
        stack.push_back({&*root, 0, m_pModel->invisibleRootItem()});
    while (!stack.empty())
    {
        CLevel& level = stack.back();
        if (level.nNext == level.pArray->size())
        {
            stack.pop_back();
            continue;
        }
        // The position moves on before a sub-array is pushed, so that the walk resumes at the next
        // sibling when that array is done.
        const Json& item = (*level.pArray)[level.nNext++];
        auto* pRow = new QStandardItem;
        // The stack holds one entry per open level, so its size is the item's depth: 1 while only
        // the top array is open.
        FillRow(pRow, item, int(stack.size()));
        level.pParent->appendRow(pRow);
        const auto sub = item.find("m_SubItems");
        if (sub != item.end() && sub->is_array() && !sub->empty())
            stack.push_back({&*sub, 0, pRow}); // invalidates level
    }
    m_pProxy->setSourceModel(m_pModel);
    // Rows can be unfolded only now that the proxy has its source again; paths the new tree lacks
    // are skipped.
    for (const ItemPath& path : unfolded)
        if (const QModelIndex index = ViewIndex(path); index.isValid())
            m_pView->expand(index);
    m_bFilling = false;
    m_pView->viewport()->update();
}

void COutline::OnDocumentChanged(CDesignDocument::EChange change, const ItemPath& path)
{
    if (change == CDesignDocument::EChange::Item)
    {
        // A change within one item refills its row in place, which keeps the selection and the
        // unfolded rows.
        QStandardItem* pRow = RowAt(path);
        if (const Json* pItem = m_doc.Item(path); pRow && pItem)
        {
            m_bFilling = true;
            FillRow(pRow, *pItem, int(path.size()));
            m_bFilling = false;
        }
        return;
    }
    if (change != CDesignDocument::EChange::Whole && change != CDesignDocument::EChange::Structure)
        return;
    // This has to come before Rebuild, since it reads the old rows and their state in the view.
    KeepUnfolded();
    Rebuild();
    if (change == CDesignDocument::EChange::Whole)
    {
        if (onSelected)
            onSelected(Current());
        return;
    }
    // After a change of the tree the item at its place is selected, else the one before, else the parent.
    ItemPath place = path;
    // If {2, 1} was removed and was the last of its siblings, {2, 0} is tried next; if {2, 0} was
    // the only one, its parent {2} is. In an emptied menu the path runs empty and Select clears
    // the selection.
    while (!place.isEmpty() && !m_doc.Item(place))
    {
        if (place.last() > 0)
            --place.last();
        else
            place.removeLast();
    }
    Select(place);
}

// The unfolded rows, walked with an explicit stack, so that a rebuild unfolds them again.
void COutline::KeepUnfolded()
{
    // Only unfolded rows are searched further, so an unfolded row below a folded one is not
    // remembered. A row the filter hides has no view index and counts as folded.
    m_unfolded.clear();
    std::vector<std::pair<QStandardItem*, ItemPath>> pending{{m_pModel->invisibleRootItem(), {}}};
    while (!pending.empty())
    {
        // The entry is copied out before pop_back destroys it.
        auto [pParent, path] = pending.back();
        pending.pop_back();
        for (int nRow = 0; nRow < pParent->rowCount(); ++nRow)
        {
            QStandardItem* pRow = pParent->child(nRow);
            if (!pRow->hasChildren())
                continue;
            const ItemPath rowPath = path + ItemPath{nRow};
            if (m_pView->isExpanded(m_pProxy->mapFromSource(pRow->index())))
            {
                m_unfolded.insert(Key(rowPath));
                pending.push_back({pRow, rowPath});
            }
        }
    }
}

void COutline::OnLabelEdited(QStandardItem* pRow)
{
    if (m_bFilling || !pRow)
        return;
    // The row already holds the new text. The document's notice refills it under m_bFilling, which
    // keeps this from running in a circle.
    m_doc.SetItemField(PathOf(pRow->index()), "m_strText", pRow->text().toStdString());
}

void COutline::OnEditorClosed(bool bCancelled)
{
    // The flag is spent by whichever closing comes first, so that a later Escape on a rename does
    // not undo an insert.
    const bool bFresh = m_bEditingFresh;
    m_bEditingFresh = false;
    // Escape on a new item's label takes the item back out.
    if (bFresh && bCancelled && m_doc.IsFreshInsert(Current()))
        m_doc.Undo();
}

// The place is meant for the tree with the item already taken out, so callers must allow for the
// rows that move up. An empty path means no selection and does nothing.
void COutline::MoveTo(const ItemPath& from, const ItemPath& to)
{
    if (!from.isEmpty())
        m_doc.MoveItem(from, to);
}

void COutline::InsertItem()
{
    const ItemPath current = Current();
    const int nTop = int(m_doc.Widget().value("m_Items", Json::array()).size());
    const ItemPath place = current.isEmpty() ? ItemPath{nTop} : itemtree::After(current);
    // A filter could hide the new row, which would then have no view index to edit.
    m_pFilter->clear();
    // A top-level item takes the colour of its position. A sub-item counts on from the number of
    // top items: with three of them, {0, 1} takes index 4.
    const QString strColour = PaletteColour(place.size() == 1 ? place.last() : nTop + place.last());
    m_doc.InsertItems(place, Json::array({itemtree::NewItem(QStringLiteral("New item"), strColour)}),
                      QStringLiteral("Insert"));
    const QModelIndex index = ViewIndex(place);
    if (!index.isValid())
        return;
    m_pView->setFocus();
    // Set just before the editor opens, so that the closing of this editor is the one that finds
    // it.
    m_bEditingFresh = true;
    m_pView->edit(index);
}

void COutline::RenameItem()
{
    const QModelIndex index = ViewIndex(Current());
    if (index.isValid())
        m_pView->edit(index);
}

void COutline::DeleteItem()
{
    const ItemPath path = Current();
    if (!path.isEmpty())
        m_doc.RemoveItem(path);
}

void COutline::MoveUp()
{
    const ItemPath path = Current();
    // The rows before the item do not shift when it is taken out, so {1, 2} simply goes to {1, 1}.
    if (!path.isEmpty() && path.last() > 0)
        MoveTo(path, path.mid(0, path.size() - 1) + ItemPath{path.last() - 1});
}

void COutline::MoveDown()
{
    const ItemPath path = Current();
    // pSiblings points into this copy, which therefore has to live until the comparison is done.
    Json widget = m_doc.Widget();
    const Json* pSiblings = path.isEmpty() ? nullptr : itemtree::SiblingsOf(widget, path);
    // With {1} taken out, the next sibling moves up to {1}, so {2} is the place just below it.
    if (pSiblings && size_t(path.last()) + 1 < pSiblings->size())
        MoveTo(path, itemtree::After(path));
}

void COutline::Indent()
{
    const ItemPath path = Current();
    if (path.isEmpty() || path.last() == 0)
        return;
    // The item becomes the last sub-item of the sibling above: {0, 2} goes to the end of {0, 1}.
    // That sibling comes earlier, so taking the item out does not shift it.
    const ItemPath above = path.mid(0, path.size() - 1) + ItemPath{path.last() - 1};
    MoveTo(path, above + ItemPath{itemtree::SubItemCount(*m_doc.Item(above))});
}

void COutline::Outdent()
{
    const ItemPath path = Current();
    // {1, 2} goes to {2}, right after its old parent; a top-level item has no level to leave.
    if (path.size() > 1)
        MoveTo(path, itemtree::After(path.mid(0, path.size() - 1)));
}

void COutline::CopyItem()
{
    if (const Json* pItem = m_doc.Item(Current()))
        menuclipboard::Put(Json::array({*pItem}));
}

void COutline::CutItem()
{
    const ItemPath path = Current();
    if (const Json* pItem = m_doc.Item(path))
    {
        // Copied before the removal, since pItem points into the document.
        menuclipboard::Put(Json::array({*pItem}));
        m_doc.RemoveItem(path, QStringLiteral("Cut"));
    }
}

void COutline::PasteItems()
{
    // Read before anything else, so that a damaged image throws while the document is still
    // unchanged.
    Json items = menuclipboard::Take(); // HostError when damaged: the caller says so
    if (items.empty())
        return;
    const ItemPath current = Current();
    const int nTop = int(m_doc.Widget().value("m_Items", Json::array()).size());
    m_doc.InsertItems(current.isEmpty() ? ItemPath{nTop} : itemtree::After(current), std::move(items),
                      QStringLiteral("Paste"));
}

void COutline::DuplicateItem()
{
    const ItemPath path = Current();
    // The copy comes straight from the document and so keeps its colour, unlike one that went over
    // the clipboard.
    if (const Json* pItem = m_doc.Item(path))
        m_doc.InsertItems(itemtree::After(path), Json::array({*pItem}), QStringLiteral("Duplicate"));
}
