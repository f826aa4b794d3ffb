#pragma once
// The General page of the properties sheet: the menu tree with its editing buttons, drag and drop
// and the clipboard, and the icon font settings.

#include "MenuTree.h"
#include "PropertySheet.h"

#include <QPoint>

class CMenuItemDialog;

class CXmlDocument;
class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CGeneralPage : public CPropertyPage
{
public:
    // Controls of the page.
    enum
    {
        IDC_TREE = 345,
        IDC_ADD = 5027,
        IDC_EDIT = 5028,
        IDC_DELETE = 5029,
        IDC_COPY = 606,
        IDC_PASTE = 1182,
        IDC_MOVE_UP = 5037,
        IDC_MOVE_DOWN = 5038,
        IDC_OUTDENT = 1242,
        IDC_INDENT = 1243,
        IDC_ICON_FONT = 276,
        IDC_INLINE_SVG = 5058,
    };

    CGeneralPage();
    ~CGeneralPage() override;

    CString m_strIconFont;
    CString m_strFontLibraryFolder; // read only; ends with a separator
    CString m_strFontAwesomeFolder;  // read only; handed to the item dialog for its icon list
    QComboBox* m_wndIconFont = nullptr;
    QTreeWidget* m_wndTree = nullptr;
    CMenuItemArray m_Items;
    BOOL m_bInlineSVG = FALSE;
    QLabel* m_pDragImage = nullptr;
    BOOL m_bDragging = FALSE;
    QTreeWidgetItem* m_hDragItem = nullptr;
    QTreeWidgetItem* m_hDropTarget = nullptr;
    QTreeWidgetItem* m_hRoot = nullptr;
    CXmlDocument* m_pSiteStructure = nullptr;

    void OnOK() override;

    // Handlers of the buttons and the tree.
    void OnAdd();
    void OnEdit();
    void OnDblClkTree();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnOutdent();
    void OnIndent();
    void OnCopy();
    void OnPaste();
    void OnSelChangedTree();
    void OnItemCollapsedTree(QTreeWidgetItem* pNode);
    void OnBeginDragTree(QTreeWidgetItem* pNode, const QPoint& ptDrag);
    void OnMouseMove(const QPoint& point);
    void OnLButtonUp(const QPoint& point);
    void OnSelChangeIconFont();

    void UpdateButtons();
    // Paste is enabled exactly when the clipboard offers a menu; called whenever the clipboard changes.
    void UpdatePasteButton();
    // The node with the selection, or nullptr.
    QTreeWidgetItem* GetSelectedNode() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange* pDX) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SelectNode(QTreeWidgetItem* pNode);
    void SetDropTarget(QTreeWidgetItem* pNode);
    void EndDrag();
    void FillIconFonts(const CString& strKeep);
    bool IsInTree(const QPoint& point) const;
    // What the item dialog needs from the page, for adding and editing alike.
    void PrepareItemDialog(CMenuItemDialog& dlg) const;

    int m_nIconSize = 16;
    // The press that may start a drag: its place and node.
    bool m_bLeftDown = false;
    QPoint m_ptPress;
    QTreeWidgetItem* m_hPressItem = nullptr;
};
