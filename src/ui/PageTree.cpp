#include "PageTree.h"

#include <vector>

CPageTree::CPageTree(const res::CDialogItem& item, QWidget* pParent) : QTreeWidget(pParent)
{
    // As the template's other trees are made.
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(item.nStyle & res::TVS_LINESATROOT);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(item.nStyle & res::CS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
}

CPageTree::~CPageTree()
{
    DeleteAllNodes();
}

void CPageTree::DeleteAllNodes()
{
    // Out of the view first: taking nodes out of a shown tree costs a walk of their subtree each.
    // The view remembers every open node, and a removal checks each of them against the nodes
    // that go, so they are forgotten before.
    collapseAll();
    setCurrentItem(nullptr);
    std::vector<QTreeWidgetItem*> pending;
    while (topLevelItemCount() > 0)
        pending.push_back(takeTopLevelItem(topLevelItemCount() - 1));
    // A node is deleted once its children have no children left: taking them then walks them alone.
    std::vector<std::pair<QTreeWidgetItem*, bool>> stack;
    for (QTreeWidgetItem* p : pending)
        stack.emplace_back(p, false);
    while (!stack.empty())
    {
        auto& [pNode, bOpened] = stack.back();
        if (!bOpened)
        {
            bOpened = true;
            QTreeWidgetItem* pOpened = pNode;
            for (int i = 0; i < pOpened->childCount(); ++i)
                if (pOpened->child(i)->childCount() > 0)
                    stack.emplace_back(pOpened->child(i), false);
            continue;
        }
        QTreeWidgetItem* pDone = pNode;
        stack.pop_back();
        for (QTreeWidgetItem* pChild : pDone->takeChildren())
            delete pChild;
        if (!pDone->parent())
            delete pDone;
    }
}

void CPageTree::mousePressEvent(QMouseEvent* pEvent)
{
    AsInput([&] { QTreeWidget::mousePressEvent(pEvent); });
}

void CPageTree::mouseReleaseEvent(QMouseEvent* pEvent)
{
    AsInput([&] { QTreeWidget::mouseReleaseEvent(pEvent); });
}

void CPageTree::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    AsInput([&] { QTreeWidget::mouseDoubleClickEvent(pEvent); });
}

void CPageTree::keyPressEvent(QKeyEvent* pEvent)
{
    AsInput([&] { QTreeWidget::keyPressEvent(pEvent); });
}
