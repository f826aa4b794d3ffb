#include "GeneralPage.h"

#include "MenuItemDialog.h"
#include "menu/MenuClipboard.h"
#include "res/DialogTemplates.h"
#include "res/Resources.h"
#include "res/IconImages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTreeWidget>

CGeneralPage::CGeneralPage() : CPropertyPage(res::IDD_GENERAL) {}

CGeneralPage::~CGeneralPage()
{
    // The drag image is a window without a parent, so Qt's ownership does not cover it and the
    // page deletes it.
    delete m_pDragImage;
}

void CGeneralPage::DoDataExchange(CDialogDataExchange* pDX)
{
    // The methods of the page work through these two pointers and test them for null. They are set
    // here, so an exchange has to run before the tree or the font list can be used.
    m_wndIconFont = GetDlgItem<QComboBox>(IDC_ICON_FONT);
    m_wndTree = GetDlgItem<QTreeWidget>(IDC_TREE);
    // Without a font library the list is disabled and holds only the built-in font; reading its
    // selection then would lose a stored font of the library, so the stored name is kept.
    if (!pDX->m_bSaveAndValidate || !m_wndIconFont || m_wndIconFont->isEnabled())
        DDX_CBString(pDX, IDC_ICON_FONT, m_strIconFont);
    DDX_Check(pDX, IDC_INLINE_SVG, m_bInlineSVG);
}

BOOL CGeneralPage::OnInitDialog()
{
    const CString strKeep = m_strIconFont;
    CPropertyPage::OnInitDialog();
    if (!m_wndTree)
        return TRUE;

    const QScreen* pScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    m_nIconSize = res::IconSizeForDpi(pScreen ? qRound(pScreen->logicalDotsPerInchX()) : 96);
    m_wndTree->setExpandsOnDoubleClick(false);
    m_wndTree->viewport()->installEventFilter(this);

    m_hRoot = InsertRootNode(m_wndTree, m_nIconSize);
    for (const CMenuItem& item : m_Items)
        InsertItemTree(m_hRoot, item);
    m_hRoot->setExpanded(true);

    connect(m_wndTree, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelChangedTree(); });
    connect(m_wndTree, &QTreeWidget::itemDoubleClicked, this, [this] { OnDblClkTree(); });
    connect(m_wndTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* p) { OnItemCollapsedTree(p); });
    const std::pair<int, void (CGeneralPage::*)()> buttons[] = {
        {IDC_ADD, &CGeneralPage::OnAdd},         {IDC_EDIT, &CGeneralPage::OnEdit},
        {IDC_DELETE, &CGeneralPage::OnDelete},   {IDC_COPY, &CGeneralPage::OnCopy},
        {IDC_PASTE, &CGeneralPage::OnPaste},     {IDC_MOVE_UP, &CGeneralPage::OnMoveUp},
        {IDC_MOVE_DOWN, &CGeneralPage::OnMoveDown}, {IDC_OUTDENT, &CGeneralPage::OnOutdent},
        {IDC_INDENT, &CGeneralPage::OnIndent},
    };
    for (const auto& [nId, handler] : buttons)
        if (auto* pButton = GetDlgItem<QAbstractButton>(nId))
            connect(pButton, &QAbstractButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    if (m_wndIconFont)
        connect(m_wndIconFont, &QComboBox::activated, this, [this] { OnSelChangeIconFont(); });
    // The clipboard may change while the sheet is open, from this program or another.
    if (QClipboard* pClipboard = QGuiApplication::clipboard())
        connect(pClipboard, &QClipboard::dataChanged, this, [this] { UpdatePasteButton(); });

    UpdateButtons();
    UpdatePasteButton();
    FillIconFonts(strKeep);
    return TRUE;
}

// The stored name is compared as a whole, unlike the prefix match of DDX_CBString: "Sans" does not
// select "Sans Bold" here. Runs after the base class has set up the list, and adds to the entries
// it already holds.
void CGeneralPage::FillIconFonts(const CString& strKeep)
{
    if (!m_wndIconFont)
        return;
    if (m_strFontLibraryFolder.IsEmpty())
    {
        // The stored font stays (see DoDataExchange), so the disabled list shows it, whichever it is.
        if (!strKeep.IsEmpty() && FindComboExact(m_wndIconFont, -1, ToQString(strKeep)) < 0)
            m_wndIconFont->addItem(ToQString(strKeep));
        // The second search also finds an entry added just above; if the name is still not there,
        // the first entry is selected.
        const int nFound = FindComboExact(m_wndIconFont, -1, ToQString(strKeep));
        m_wndIconFont->setCurrentIndex(nFound >= 0 ? nFound : 0);
        m_wndIconFont->setEnabled(false);
        return;
    }
    CFileFind finder;
    BOOL bWorking = finder.FindFile(m_strFontLibraryFolder + L"*.*");
    // FindNextFile makes an entry's details readable and tells whether another one follows. The
    // entry at hand is therefore still handled when the result is zero, and the loop ends after
    // it.
    while (bWorking)
    {
        bWorking = finder.FindNextFile();
        if (!finder.IsDirectory() || finder.IsDots())
            continue;
        CString strTitle = finder.GetFileName();
        // Each font is a folder, listed without the part from its last dot on: "Icons.v2" becomes
        // "Icons". A name whose only dot comes first, such as ".extra", stays whole, and folders
        // starting with an underscore are left out.
        const int nDot = strTitle.ReverseFind(L'.');
        if (nDot > 0)
            strTitle = strTitle.Left(nDot);
        if (!strTitle.IsEmpty() && strTitle[0] != L'_')
            m_wndIconFont->addItem(ToQString(strTitle));
    }
    finder.Close();
    const int nFound = FindComboExact(m_wndIconFont, -1, ToQString(strKeep));
    m_wndIconFont->setCurrentIndex(nFound >= 0 ? nFound : 0);
}

void CGeneralPage::OnOK()
{
    // Added, moved and edited items exist only in the nodes until now, so the list is built anew
    // from the root down instead of being patched.
    m_Items.RemoveAll();
    if (m_hRoot)
    {
        CMenuItem unused;
        CollectItems(m_hRoot, m_Items, unused, TRUE);
    }
}

QTreeWidgetItem* CGeneralPage::GetSelectedNode() const
{
    // Qt can have a current item while nothing is selected, for example after the selection was
    // cleared. Both states are required, so that a button does not act on a node the user does not
    // see marked.
    QTreeWidgetItem* pCurrent = m_wndTree ? m_wndTree->currentItem() : nullptr;
    return pCurrent && pCurrent->isSelected() ? pCurrent : nullptr;
}

void CGeneralPage::SelectNode(QTreeWidgetItem* pNode)
{
    if (!pNode || !m_wndTree)
        return;
    // Sets both states that GetSelectedNode asks for, the current item and its selection.
    m_wndTree->setCurrentItem(pNode);
    pNode->setSelected(true);
    m_wndTree->scrollToItem(pNode);
}

void CGeneralPage::UpdateButtons()
{
    // Call this after a change to the tree as well as to the selection: a node can move while it
    // stays selected, and then no selection signal need arrive.
    const CMoveButtonState state = GetMoveButtonState(GetSelectedNode(), m_hRoot);
    const std::pair<int, bool> buttons[] = {{IDC_MOVE_UP, state.bMoveUp},
                                            {IDC_MOVE_DOWN, state.bMoveDown},
                                            {IDC_OUTDENT, state.bOutdent},
                                            {IDC_INDENT, state.bIndent}};
    for (const auto& [nId, bEnable] : buttons)
        if (QWidget* pButton = GetDlgItem(nId))
            pButton->setEnabled(bEnable);
}

void CGeneralPage::OnSelChangedTree()
{
    UpdateButtons();
}

void CGeneralPage::OnItemCollapsedTree(QTreeWidgetItem* pNode)
{
    // The root always stays open.
    if (pNode && pNode == m_hRoot)
        pNode->setExpanded(true);
}

void CGeneralPage::PrepareItemDialog(CMenuItemDialog& dlg) const
{
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_strIconFont = m_strIconFont;
    dlg.m_strFontLibraryFolder = m_strFontLibraryFolder;
    dlg.m_strFontAwesomeFolder = m_strFontAwesomeFolder;
}

void CGeneralPage::OnAdd()
{
    if (!m_hRoot)
        return;
    CMenuItemDialog dlg(this);
    dlg.m_bAddMode = TRUE;
    PrepareItemDialog(dlg);
    dlg.m_strText = MakeUniqueItemText(m_hRoot);
    if (dlg.DoModal() != res::IDOK)
        return;
    // A new item goes below the selected node, or to the top level when nothing is selected. The
    // parent is expanded afterwards so that the item can be seen.
    QTreeWidgetItem* pParent = GetSelectedNode() ? GetSelectedNode() : m_hRoot;
    CMenuItem item;
    item.m_strText = dlg.m_strText;
    // Both text members of an item receive the same text, here and in OnEdit.
    item.m_strTextCopy = dlg.m_strText;
    item.m_strURL = dlg.m_strURL;
    item.m_strTarget = dlg.m_strTarget;
    item.m_strIcon = dlg.m_strIcon;
    item.m_crColor = dlg.m_crColor;
    InsertItemNode(pParent, item);
    pParent->setExpanded(true);
    UpdateButtons();
}

void CGeneralPage::OnEdit()
{
    QTreeWidgetItem* pNode = GetSelectedNode();
    // With nothing selected the node is null here, so GetNodeItem has to accept null; the check on
    // its result covers that case too.
    CMenuItem* pItem = GetNodeItem(pNode);
    if (!pItem)
        return;
    CMenuItemDialog dlg(this);
    dlg.m_bAddMode = FALSE;
    PrepareItemDialog(dlg);
    dlg.m_strText = pItem->m_strText;
    dlg.m_strURL = pItem->m_strURL;
    dlg.m_strTarget = pItem->m_strTarget;
    dlg.m_strIcon = pItem->m_strIcon;
    dlg.m_crColor = pItem->m_crColor;
    if (dlg.DoModal() != res::IDOK)
        return;
    // The node shows its own copy of the text, so node and item change together. Nothing is
    // written before the dialog is confirmed, and cancelling leaves both as they were.
    pNode->setText(0, ToQString(dlg.m_strText));
    pItem->m_strText = dlg.m_strText;
    pItem->m_strTextCopy = dlg.m_strText;
    pItem->m_strURL = dlg.m_strURL;
    pItem->m_strTarget = dlg.m_strTarget;
    pItem->m_strIcon = dlg.m_strIcon;
    pItem->m_crColor = dlg.m_crColor;
}

void CGeneralPage::OnDblClkTree()
{
    OnEdit();
}

void CGeneralPage::OnDelete()
{
    QTreeWidgetItem* pNode = GetSelectedNode();
    // m_hRoot has to stay valid as the parent of the top level, so the root itself cannot be
    // deleted.
    if (!pNode || pNode == m_hRoot)
        return;
    delete pNode; // with its subtree and their items
    // The tree moves on to a neighbour, as the selection does.
    if (QTreeWidgetItem* pCurrent = m_wndTree->currentItem())
        pCurrent->setSelected(true);
    UpdateButtons();
}

void CGeneralPage::OnMoveUp()
{
    // SelectNode ignores null, so a move that yields no node leaves the selection as it is. The
    // same holds for the three handlers below.
    SelectNode(MoveNodeUp(GetSelectedNode()));
    UpdateButtons();
}

void CGeneralPage::OnMoveDown()
{
    SelectNode(MoveNodeDown(GetSelectedNode()));
    UpdateButtons();
}

void CGeneralPage::OnOutdent()
{
    SelectNode(OutdentNode(GetSelectedNode(), m_hRoot));
    UpdateButtons();
}

void CGeneralPage::OnIndent()
{
    SelectNode(IndentNode(GetSelectedNode()));
    UpdateButtons();
}

void CGeneralPage::OnCopy()
{
    if (!m_hRoot)
        return;
    CMenuItemArray items;
    CMenuItem unused;
    CollectItems(m_hRoot, items, unused, TRUE);
    try
    {
        CopyMenuItemsToClipboard(items);
    }
    catch (...)
    {
        // The clipboard could not take the menu; the page is unchanged.
    }
    UpdatePasteButton();
}

void CGeneralPage::UpdatePasteButton()
{
    if (QWidget* pPaste = GetDlgItem<QWidget>(IDC_PASTE))
        pPaste->setEnabled(IsMenuOnClipboard());
}

void CGeneralPage::OnPaste()
{
    CMenuItemArray pasted;
    // The old menu is cleared only once the clipboard has delivered at least one item, so a failed
    // or empty paste changes nothing.
    if (!m_wndTree || !PasteMenuItemsFromClipboard(pasted) || pasted.IsEmpty())
        return;
    // Clearing the tree deletes its nodes, so the pointers kept for dragging are dropped first;
    // m_hRoot gets its new node just below.
    m_hDropTarget = m_hDragItem = m_hPressItem = nullptr;
    m_wndTree->clear();
    m_Items.RemoveAll();
    m_hRoot = InsertRootNode(m_wndTree, m_nIconSize);
    for (const CMenuItem& item : pasted)
    {
        m_Items.Add(item);
        InsertItemTree(m_hRoot, item);
    }
    m_hRoot->setExpanded(true);
    UpdateButtons();
}

void CGeneralPage::OnSelChangeIconFont()
{
    // Reads the choice into m_strIconFont at once, because PrepareItemDialog hands that member to
    // the item dialog while the page is still open.
    UpdateData(TRUE);
}

// ---- drag and drop ----

bool CGeneralPage::IsInTree(const QPoint& point) const
{
    return m_wndTree && m_wndTree->viewport()->rect().contains(point);
}

void CGeneralPage::SetDropTarget(QTreeWidgetItem* pNode)
{
    if (pNode == m_hDropTarget)
        return;
    if (m_hDropTarget)
    {
        // An empty brush removes the node's own colour, and the tree draws it in its normal
        // colours again. The old target is reset before the new one is marked, so at most one node
        // is highlighted.
        m_hDropTarget->setBackground(0, QBrush());
        m_hDropTarget->setForeground(0, QBrush());
    }
    m_hDropTarget = pNode;
    if (m_hDropTarget)
    {
        m_hDropTarget->setBackground(0, m_wndTree->palette().brush(QPalette::Active, QPalette::Highlight));
        m_hDropTarget->setForeground(0, m_wndTree->palette().brush(QPalette::Active, QPalette::HighlightedText));
    }
}

void CGeneralPage::OnBeginDragTree(QTreeWidgetItem* pNode, const QPoint& ptDrag)
{
    m_hDragItem = pNode;
    delete m_pDragImage;
    m_pDragImage = nullptr;
    // The root cannot be dragged. m_bDragging then stays off, which is how eventFilter learns that
    // no drag began.
    if (!pNode || pNode == m_hRoot)
        return;

    // The drag image: the node's icon and text, as the tree draws them.
    const QFontMetrics fm(m_wndTree->font());
    const QString strText = pNode->text(0);
    // The taller of icon and text decides, plus 2 pixels: icon size 16 and font height 19 give 21,
    // and the icon is drawn from (21 - 16) / 2 = 2 downwards.
    const int nHeight = std::max(m_nIconSize, fm.height()) + 2;
    QPixmap pixmap(m_nIconSize + 4 + fm.horizontalAdvance(strText) + 4, nHeight);
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the label; a pixmap should not
        // be copied while it is being painted on.
        QPainter painter(&pixmap);
        pNode->icon(0).paint(&painter, QRect(0, (nHeight - m_nIconSize) / 2, m_nIconSize, m_nIconSize));
        painter.setPen(m_wndTree->palette().color(QPalette::Text));
        painter.setFont(m_wndTree->font());
        painter.drawText(QRect(m_nIconSize + 4, 0, pixmap.width(), nHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         strText);
    }
    // The image is placed so that the pointer lies 8 pixels inside its corner, so it has to let
    // mouse input through to what is below it.
    m_pDragImage = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    m_pDragImage->setAttribute(Qt::WA_TranslucentBackground);
    m_pDragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pDragImage->setPixmap(pixmap);
    m_pDragImage->setWindowOpacity(0.7);
    m_pDragImage->adjustSize();
    m_pDragImage->move(m_wndTree->viewport()->mapToGlobal(ptDrag) - QPoint(8, 8));
    m_pDragImage->show();

    m_bDragging = TRUE;
    m_hDropTarget = nullptr;
}

void CGeneralPage::OnMouseMove(const QPoint& point)
{
    if (!m_bDragging)
        return;
    if (m_pDragImage)
        m_pDragImage->move(m_wndTree->viewport()->mapToGlobal(point) - QPoint(8, 8));
    // While a button is held, Qt goes on sending moves from outside the viewport, so the point may
    // lie beyond its edges.
    if (!IsInTree(point))
    {
        SetDropTarget(nullptr);
        m_wndTree->viewport()->setCursor(Qt::ForbiddenCursor);
        return;
    }
    // Over the empty area below the last node there is no item and so no target; OnLButtonUp then
    // passes null to DropNode.
    SetDropTarget(m_wndTree->itemAt(point));
    m_wndTree->viewport()->setCursor(Qt::ArrowCursor);
}

void CGeneralPage::EndDrag()
{
    // The image is only hidden here; the next drag or the destructor deletes it.
    if (m_pDragImage)
        m_pDragImage->hide();
    m_bDragging = FALSE;
    m_wndTree->viewport()->unsetCursor();
}

void CGeneralPage::OnLButtonUp(const QPoint& point)
{
    if (!m_bDragging)
        return;
    // The target is where the button goes up, even when no move reported that place.
    OnMouseMove(point);
    // Saved first, because clearing the highlight also clears m_hDropTarget. The highlight goes
    // before the drop, so that DropNode works on a node with its normal colours.
    QTreeWidgetItem* pTarget = m_hDropTarget;
    EndDrag();
    SetDropTarget(nullptr);
    // Letting go over the dragged node itself or outside the tree cancels the drag without a
    // change.
    if (pTarget == m_hDragItem || !IsInTree(point))
        return;
    SelectNode(DropNode(m_hDragItem, pTarget));
    m_hDragItem = nullptr;
    UpdateButtons();
}

bool CGeneralPage::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (!m_wndTree || pWatched != m_wndTree->viewport())
        return CPropertyPage::eventFilter(pWatched, pEvent);
    // Presses and ordinary releases are passed on, so the tree still selects and opens nodes. True
    // is returned for the events of a drag, which keeps the tree from changing its selection under
    // the pointer.
    switch (pEvent->type())
    {
    case QEvent::MouseButtonPress:
    {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton)
        {
            m_bLeftDown = true;
            m_ptPress = pMouse->position().toPoint();
            m_hPressItem = m_wndTree->itemAt(m_ptPress);
        }
        break;
    }
    case QEvent::MouseMove:
    {
        const QPoint point = static_cast<QMouseEvent*>(pEvent)->position().toPoint();
        if (m_bDragging)
        {
            OnMouseMove(point);
            return true;
        }
        // The distance is the sum of both directions: with a start distance of 10, a move by 6 and
        // 4 begins a drag, one by 6 and 3 does not.
        if (m_bLeftDown && m_hPressItem &&
            (point - m_ptPress).manhattanLength() >= QApplication::startDragDistance())
        {
            // Cleared first, so that one press tries to start a drag only once, even if the node
            // turns out to be the root.
            m_bLeftDown = false;
            // The image starts at the place of the press; the OnMouseMove that follows brings it
            // and the target to the pointer's present place.
            OnBeginDragTree(m_hPressItem, m_ptPress);
            if (m_bDragging)
                OnMouseMove(point);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
    {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton)
        {
            m_bLeftDown = false;
            if (m_bDragging)
            {
                OnLButtonUp(pMouse->position().toPoint());
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return CPropertyPage::eventFilter(pWatched, pEvent);
}
