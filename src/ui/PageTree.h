#pragma once
// The tree of the Select Page dialog. It tells the expansions the user asks for (mouse, keyboard)
// from those that code makes, since only the user's choice is remembered, and it lets go of its
// nodes without recursing, however deep the site nests them.

#include "res/DialogTemplates.h"

#include <QTreeWidget>

class CPageTree : public QTreeWidget
{
public:
    CPageTree(const res::CDialogItem& item, QWidget* pParent);
    ~CPageTree() override;

    // TRUE while the tree handles an input event of the user.
    bool IsHandlingInput() const { return m_nInput > 0; }

    // Deletes every node, children before their parents, without recursing.
    void DeleteAllNodes();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    template <class Handler>
    void AsInput(Handler handler)
    {
        ++m_nInput;
        handler();
        --m_nInput;
    }

    int m_nInput = 0;
};
