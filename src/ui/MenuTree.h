#pragma once
// The General page's menu tree: one root "Menu" and one node per menu item, nested as the items
// are. A node holds the item's own fields; the hierarchy lives in the tree, never in the node data.

#include "menu/MenuItem.h"

#include <QTreeWidgetItem>
#include <memory>

class QTreeWidget;

// A node of an item. It owns its CMenuItem (without sub-items), which goes when the node goes.
class CMenuTreeNode : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    explicit CMenuTreeNode(const CMenuItem& item);

    CMenuItem& Item() { return *m_pItem; }

    // n when the node's text is "Item<n>" without regard to case, n from 1; 0 otherwise. Kept as
    // the text changes, so that proposing a new text reads no node's text.
    long long ItemNumber() const { return m_nItemNumber; }

    void setData(int nColumn, int nRole, const QVariant& value) override;

private:
    std::unique_ptr<CMenuItem> m_pItem;
    long long m_nItemNumber = 0;
};

// The item of a node; nullptr for the root and for foreign nodes.
CMenuItem* GetNodeItem(QTreeWidgetItem* pNode);

// Where a node goes among the children of its new parent.
struct CTreeInsertPos
{
    enum EKind
    {
        First,
        Last,
        After,
    };
    EKind kind = Last;
    QTreeWidgetItem* pAfter = nullptr; // for After: the sibling to follow

    static CTreeInsertPos MakeFirst() { return {First, nullptr}; }
    static CTreeInsertPos MakeLast() { return {Last, nullptr}; }
    static CTreeInsertPos MakeAfter(QTreeWidgetItem* p) { return {After, p}; }
};

// Image indexes of the tree: the menu (root) and an item.
enum
{
    kImageMenu = 0,
    kImageItem = 1,
};

// The icon of an image index of the tree at nSize pixels.
QIcon TreeImage(int nImage, int nSize);

// The root "Menu" as the only top-level node of the tree, with its image; the tree's images
// get nIconSize pixels square.
QTreeWidgetItem* InsertRootNode(QTreeWidget* pTree, int nIconSize);

// A new node for the item's own fields as the last child of pParent; returns it.
CMenuTreeNode* InsertItemNode(QTreeWidgetItem* pParent, const CMenuItem& item);

// Inserts the item with its whole subtree as the last child of pParent, every new node expanded.
void InsertItemTree(QTreeWidgetItem* pParent, const CMenuItem& item);

// Rebuilds items from the children of pNode: into arrTop when bTopLevel, else into parent's sub-items.
void CollectItems(QTreeWidgetItem* pNode, CMenuItemArray& arrTop, CMenuItem& parent, BOOL bTopLevel);

// Re-creates pNode with its subtree under pParent at the given position and deletes the old one.
// With bDrop and pParent already the node's parent, the node goes first. Returns the new node,
// pNode itself when pParent is pNode, or nullptr when either is missing or pParent lies inside
// pNode's own subtree. The moved nodes come back collapsed.
QTreeWidgetItem* MoveTreeItem(QTreeWidgetItem* pNode, QTreeWidgetItem* pParent, CTreeInsertPos pos, BOOL bDrop);

// TRUE when a node anywhere below pNode has this text, compared without regard to case.
BOOL ItemTextExists(LPCTSTR pszText, QTreeWidgetItem* pNode);
// "Item1", "Item2", ...: the first of them that no node of the tree below pRoot has.
CString MakeUniqueItemText(QTreeWidgetItem* pRoot);

// The reordering moves of the General page on the selected node; each returns the moved node or
// nullptr when the move does not apply.
QTreeWidgetItem* MoveNodeUp(QTreeWidgetItem* pNode);
QTreeWidgetItem* MoveNodeDown(QTreeWidgetItem* pNode);
QTreeWidgetItem* OutdentNode(QTreeWidgetItem* pNode, QTreeWidgetItem* pRoot);
QTreeWidgetItem* IndentNode(QTreeWidgetItem* pNode);
// A drop of pNode on pTarget: pTarget's last child, or first when pTarget already is its parent.
QTreeWidgetItem* DropNode(QTreeWidgetItem* pNode, QTreeWidgetItem* pTarget);

// Which reordering buttons apply to the selected node (none when nothing is selected).
struct CMoveButtonState
{
    bool bMoveUp = false;
    bool bMoveDown = false;
    bool bOutdent = false;
    bool bIndent = false;
};
CMoveButtonState GetMoveButtonState(QTreeWidgetItem* pSelected, QTreeWidgetItem* pRoot);
