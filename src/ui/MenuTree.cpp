#include "MenuTree.h"

#include "res/IconImages.h"
#include "res/Resources.h"

#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// Leaves m_SubItems empty on purpose. CollectItems appends the child nodes to a copy of the node's
// item, so two sub-items kept here as well would come back as four.
CMenuItem OwnFields(const CMenuItem& item)
{
    CMenuItem copy;
    copy.m_strText = item.m_strText;
    copy.m_strURL = item.m_strURL;
    copy.m_strTarget = item.m_strTarget;
    copy.m_strIcon = item.m_strIcon;
    copy.m_strTextCopy = item.m_strTextCopy;
    copy.m_crColor = item.m_crColor;
    return copy;
}

QString ToQString(const CString& s)
{
    return QString::fromStdWString(s.Str());
}

// Index at which a node goes among pParent's children for the position.
int InsertIndex(QTreeWidgetItem* pParent, const CTreeInsertPos& pos)
{
    switch (pos.kind)
    {
    case CTreeInsertPos::First:
        return 0;
    case CTreeInsertPos::After:
    {
        const int nAfter = pos.pAfter ? pParent->indexOfChild(pos.pAfter) : -1;
        return nAfter >= 0 ? nAfter + 1 : pParent->childCount();
    }
    case CTreeInsertPos::Last:
        break;
    }
    return pParent->childCount();
}

// n when strText equals "Item<n>" without regard to case as the comparison of the tree does it,
// for n from 1 (ten digits at most); 0 otherwise.
long long ItemNumberOf(const QString& strText)
{
    static const QString kPrefix = QStringLiteral("item");
    if (strText.size() <= kPrefix.size() || strText.size() > kPrefix.size() + 10)
        return 0;
    for (int i = 0; i < kPrefix.size(); ++i)
        if (strText[i].toCaseFolded() != kPrefix[i])
            return 0;
    // Decimal as "%d" writes it: no sign, no leading zero.
    if (strText[kPrefix.size()] == QLatin1Char('0'))
        return 0;
    long long n = 0;
    for (int i = kPrefix.size(); i < strText.size(); ++i)
    {
        const char16_t ch = strText[i].unicode();
        if (ch < u'0' || ch > u'9')
            return 0;
        n = n * 10 + (ch - u'0');
    }
    return n;
}
} // namespace

CMenuTreeNode::CMenuTreeNode(const CMenuItem& item)
    : QTreeWidgetItem(kType), m_pItem(std::make_unique<CMenuItem>(OwnFields(item)))
{
    setText(0, ToQString(item.m_strText));
}

void CMenuTreeNode::setData(int nColumn, int nRole, const QVariant& value)
{
    QTreeWidgetItem::setData(nColumn, nRole, value);
    if (nColumn == 0 && (nRole == Qt::DisplayRole || nRole == Qt::EditRole))
        m_nItemNumber = ItemNumberOf(text(0));
}

CMenuItem* GetNodeItem(QTreeWidgetItem* pNode)
{
    // The type check is what makes the cast below valid, since only CMenuTreeNode is built with
    // kType here.
    if (!pNode || pNode->type() != CMenuTreeNode::kType)
        return nullptr;
    return &static_cast<CMenuTreeNode*>(pNode)->Item();
}

QIcon TreeImage(int nImage, int nSize)
{
    const int nId = nImage == kImageMenu ? res::IDI_MENU : res::IDI_ITEM;
    return QIcon(QPixmap::fromImage(res::LoadIconImage(nId, nSize)));
}

QTreeWidgetItem* InsertRootNode(QTreeWidget* pTree, int nIconSize)
{
    // The size must be set before items are inserted, because InsertItemNode reads it back from
    // the tree for its icons.
    pTree->setIconSize(QSize(nIconSize, nIconSize));
    auto* pRoot = new QTreeWidgetItem(QStringList(QStringLiteral("Menu")));
    pRoot->setIcon(0, TreeImage(kImageMenu, nIconSize));
    pTree->addTopLevelItem(pRoot);
    return pRoot;
}

CMenuTreeNode* InsertItemNode(QTreeWidgetItem* pParent, const CMenuItem& item)
{
    auto* pNode = new CMenuTreeNode(item);
    // A parent outside a tree has no icon size to offer, so the node then gets no icon.
    if (QTreeWidget* pTree = pParent->treeWidget())
        pNode->setIcon(0, TreeImage(kImageItem, pTree->iconSize().width()));
    pParent->addChild(pNode);
    return pNode;
}

void InsertItemTree(QTreeWidgetItem* pParent, const CMenuItem& item)
{
    CMenuTreeNode* pNode = InsertItemNode(pParent, item);
    for (const CMenuItem& sub : item.m_SubItems)
        InsertItemTree(pNode, sub);
    pNode->setExpanded(true);
}

void CollectItems(QTreeWidgetItem* pNode, CMenuItemArray& arrTop, CMenuItem& parent, BOOL bTopLevel)
{
    for (int i = 0; i < pNode->childCount(); ++i)
    {
        QTreeWidgetItem* pChild = pNode->child(i);
        const CMenuItem* pData = GetNodeItem(pChild);
        CMenuItem copy = pData ? *pData : CMenuItem();
        // The subtree is gathered into copy before copy is added, so the array receives a complete
        // item. For A with child B, this call puts B into A's sub-items, then A goes into arrTop.
        // A node without item data yields an empty item that still carries its children.
        CollectItems(pChild, arrTop, copy, FALSE);
        if (bTopLevel)
            arrTop.Add(copy);
        else
            parent.m_SubItems.Add(copy);
    }
}

QTreeWidgetItem* MoveTreeItem(QTreeWidgetItem* pNode, QTreeWidgetItem* pParent, CTreeInsertPos pos, BOOL bDrop)
{
    if (!pNode || !pParent)
        return nullptr;
    if (pNode == pParent)
        return pNode;
    // A drop on the present parent ignores the given position and puts the node first.
    if (bDrop && pNode->parent() == pParent)
        pos = CTreeInsertPos::MakeFirst();
    // Walks from the new parent up to the root; meeting pNode means it would end up inside itself.
    for (QTreeWidgetItem* p = pParent; p; p = p->parent())
        if (p == pNode)
            return nullptr;

    // The new node takes the text, image and flags; selection and expansion are not carried over.
    QTreeWidgetItem* pNew = nullptr;
    if (const CMenuItem* pData = GetNodeItem(pNode))
        pNew = new CMenuTreeNode(*pData);
    else
        pNew = new QTreeWidgetItem(pNode->type());
    pNew->setText(0, pNode->text(0));
    pNew->setIcon(0, pNode->icon(0));
    pNew->setFlags(pNode->flags());
    // The old node is still in place here, so positions are counted with it included.
    pParent->insertChild(InsertIndex(pParent, pos), pNew);

    // Each call deletes the child it moves, so child(0) is the next one and the loop ends.
    // Appending keeps the order; TRUE has no effect, as the child's parent is pNode and not pNew.
    while (pNode->childCount() > 0)
        MoveTreeItem(pNode->child(0), pNew, CTreeInsertPos::MakeLast(), TRUE);

    delete pNode;
    return pNew;
}

BOOL ItemTextExists(LPCTSTR pszText, QTreeWidgetItem* pNode)
{
    // The text of pNode itself is not compared, only those of its descendants.
    if (!pNode)
        return FALSE;
    const QString strText = QString::fromWCharArray(pszText);
    // Every level below the node, one node after the other.
    std::vector<QTreeWidgetItem*> pending{pNode};
    while (!pending.empty())
    {
        QTreeWidgetItem* pParent = pending.back();
        pending.pop_back();
        for (int i = 0; i < pParent->childCount(); ++i)
        {
            QTreeWidgetItem* pChild = pParent->child(i);
            if (pChild->text(0).compare(strText, Qt::CaseInsensitive) == 0)
                return TRUE;
            pending.push_back(pChild);
        }
    }
    return FALSE;
}

CString MakeUniqueItemText(QTreeWidgetItem* pRoot)
{
    // One pass marks the numbers that "Item<n>" texts of the tree take. With N nodes below the
    // root one of 1 to N + 1 is free, so larger numbers need no mark.
    std::vector<QTreeWidgetItem*> nodes;
    if (pRoot)
        nodes.push_back(pRoot);
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int c = 0; c < nodes[i]->childCount(); ++c)
            nodes.push_back(nodes[i]->child(c));
    const int nLimit = int(std::min<size_t>(nodes.size(), size_t(INT_MAX - 1)));
    std::vector<bool> taken(size_t(nLimit) + 1, false);
    for (size_t i = 1; i < nodes.size(); ++i)
    {
        QTreeWidgetItem* pNode = nodes[i];
        const long long n = pNode->type() == CMenuTreeNode::kType ? static_cast<CMenuTreeNode*>(pNode)->ItemNumber()
                                                                  : ItemNumberOf(pNode->text(0));
        if (n <= nLimit)
            taken[size_t(n)] = true;
    }
    int n = 1;
    while (n < nLimit && taken[size_t(n)])
        ++n;
    CString strText;
    strText.Format(L"Item%d", n);
    return strText;
}

QTreeWidgetItem* MoveNodeUp(QTreeWidgetItem* pNode)
{
    QTreeWidgetItem* pParent = pNode ? pNode->parent() : nullptr;
    if (!pParent)
        return nullptr;
    const int nIndex = pParent->indexOfChild(pNode);
    if (nIndex <= 0)
        return nullptr;
    // Moving C up in A, B, C inserts the new node after A, giving A, C, B and the old C, which is
    // then deleted.
    const CTreeInsertPos pos =
        nIndex >= 2 ? CTreeInsertPos::MakeAfter(pParent->child(nIndex - 2)) : CTreeInsertPos::MakeFirst();
    return MoveTreeItem(pNode, pParent, pos, FALSE);
}

QTreeWidgetItem* MoveNodeDown(QTreeWidgetItem* pNode)
{
    QTreeWidgetItem* pParent = pNode ? pNode->parent() : nullptr;
    if (!pParent)
        return nullptr;
    const int nIndex = pParent->indexOfChild(pNode);
    if (nIndex < 0 || nIndex + 1 >= pParent->childCount())
        return nullptr;
    // Moving A down in A, B, C inserts it after B; deleting the old A leaves B, A, C.
    return MoveTreeItem(pNode, pParent, CTreeInsertPos::MakeAfter(pParent->child(nIndex + 1)), FALSE);
}

QTreeWidgetItem* OutdentNode(QTreeWidgetItem* pNode, QTreeWidgetItem* pRoot)
{
    QTreeWidgetItem* pParent = pNode ? pNode->parent() : nullptr;
    // A child of the root stays where it is, since it would otherwise land beside the root. Deeper
    // nodes go directly behind their former parent.
    if (!pParent || pParent == pRoot || !pParent->parent())
        return nullptr;
    return MoveTreeItem(pNode, pParent->parent(), CTreeInsertPos::MakeAfter(pParent), FALSE);
}

QTreeWidgetItem* IndentNode(QTreeWidgetItem* pNode)
{
    QTreeWidgetItem* pParent = pNode ? pNode->parent() : nullptr;
    if (!pParent)
        return nullptr;
    const int nIndex = pParent->indexOfChild(pNode);
    if (nIndex <= 0)
        return nullptr;
    // The preceding sibling becomes the parent, so a first child cannot be indented.
    return MoveTreeItem(pNode, pParent->child(nIndex - 1), CTreeInsertPos::MakeLast(), FALSE);
}

QTreeWidgetItem* DropNode(QTreeWidgetItem* pNode, QTreeWidgetItem* pTarget)
{
    // Handled here because MoveTreeItem would return the node itself, which reads as a completed
    // move.
    if (pNode == pTarget)
        return nullptr;
    return MoveTreeItem(pNode, pTarget, CTreeInsertPos::MakeLast(), TRUE);
}

CMoveButtonState GetMoveButtonState(QTreeWidgetItem* pSelected, QTreeWidgetItem* pRoot)
{
    CMoveButtonState state;
    QTreeWidgetItem* pParent = pSelected ? pSelected->parent() : nullptr;
    if (!pSelected || pSelected == pRoot || !pParent)
        return state;
    const int nIndex = pParent->indexOfChild(pSelected);
    // With pRoot as the tree's root, these are the conditions the move functions test, so an
    // enabled button has a move that applies.
    state.bMoveUp = nIndex > 0;
    state.bMoveDown = nIndex + 1 < pParent->childCount();
    state.bOutdent = pParent != pRoot;
    state.bIndent = nIndex > 0;
    return state;
}
