#include "SelectPageDialog.h"

#include "LinkEditor.h"
#include "PageTree.h"
#include "RegistryKey.h"
#include "res/IconImages.h"
#include "res/Resources.h"
#include "xml/XmlDocument.h"
#include "xml/XmlWalk.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

namespace
{
constexpr int kElementRole = Qt::UserRole + 1;
constexpr const wchar_t* kSettings = L"Settings";
constexpr const wchar_t* kLastExpanded = L"LastExpanded";

bool IsFolder(const CXmlElement* pElement)
{
    return pElement && pElement->m_strName.CompareNoCase(L"folder") == 0;
}
} // namespace

CSelectPageDialog::CSelectPageDialog(QWidget* pParent) : CResizableDialog(res::IDD_SELECT_PAGE, pParent) {}

CSelectPageDialog::~CSelectPageDialog()
{
    // The tree goes after this part of the dialog; what it reports while it goes is not for us.
    if (m_wndTree)
        m_wndTree->disconnect(this);
}

void CSelectPageDialog::SetupControls(dlg::CDialogBuilder& builder)
{
    builder.SetFactory(IDC_TREE, [](const res::CDialogItem& item, QWidget* pParent) { return new CPageTree(item, pParent); });
}

const CResizableDialog::CLayoutPair* CSelectPageDialog::GetLayoutTable() const
{
    static const CLayoutPair kLayout[] = {
        {IDC_TREE, ANCHOR_RIGHT | ANCHOR_BOTTOM},
        {res::IDOK, MOVE_X | MOVE_Y},
        {res::IDCANCEL, MOVE_X | MOVE_Y},
        {-1, 0},
    };
    return kLayout;
}

void CSelectPageDialog::DoDataExchange(CDialogDataExchange*)
{
    m_wndTree = GetDlgItem<QTreeWidget>(IDC_TREE);
}

CXmlElement* CSelectPageDialog::GetNodeElement(QTreeWidgetItem* pNode)
{
    return pNode ? reinterpret_cast<CXmlElement*>(pNode->data(0, kElementRole).value<quintptr>()) : nullptr;
}

BOOL CSelectPageDialog::OnInitDialog()
{
    CResizableDialog::OnInitDialog();
    InitLayout(TRUE, TRUE);
    if (!m_wndTree)
        return TRUE;

    const QScreen* pScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    m_nIconSize = res::IconSizeForDpi(pScreen ? qRound(pScreen->logicalDotsPerInchX()) : 96);
    m_wndTree->setIconSize(QSize(m_nIconSize, m_nIconSize));

    m_hRoot = new QTreeWidgetItem(QStringList(QStringLiteral("Web Site")));
    m_hRoot->setIcon(0, QPixmap::fromImage(res::LoadIconImage(res::IDI_MENU, m_nIconSize)));
    // Built before it is shown: the view then takes the whole tree in one step.
    if (m_pSiteStructure)
        AddChildren(&m_pSiteStructure->m_Root, m_hRoot);
    m_wndTree->addTopLevelItem(m_hRoot);
    m_hRoot->setExpanded(true);

    connect(m_wndTree, &QTreeWidget::currentItemChanged, this, [this] { OnSelChangedTree(); });
    connect(m_wndTree, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });

    if (!m_strPageName.IsEmpty() && m_strPageName != linkui::kNoPageText)
    {
        if (QTreeWidgetItem* pNode = FindItemByText(m_strPageName))
        {
            m_wndTree->setCurrentItem(pNode);
            m_wndTree->scrollToItem(pNode);
        }
    }
    else
    {
        const CString strLast = GetProfileString(kSettings, kLastExpanded, L"");
        if (QTreeWidgetItem* pNode = strLast.IsEmpty() ? nullptr : FindItemByText(strLast))
        {
            m_wndTree->scrollToItem(pNode);
            pNode->setExpanded(true);
        }
    }
    // Only what the user expands from now on is remembered.
    connect(m_wndTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* p) { OnItemExpandedTree(p); });
    m_wndTree->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CSelectPageDialog::AddChildren(CXmlElement* pElement, QTreeWidgetItem* pParent)
{
    // parents[d] is the node that receives the folders and pages of level d + 1. The view lays out
    // open nodes one call per level, so below kMaxTreeDepth levels the rest of a branch follows in
    // document order at the last level instead of nesting further.
    std::vector<QTreeWidgetItem*> parents{pParent};
    const QPixmap folder = QPixmap::fromImage(res::LoadIconImage(res::IDI_FOLDER, m_nIconSize));
    const QPixmap page = QPixmap::fromImage(res::LoadIconImage(res::IDI_ITEM, m_nIconSize));
    CXmlDescendantWalk walk(pElement);
    while (CXmlElement* pChild = walk.Next())
    {
        // The names are lower-cased in the document itself, which the whole widget shares.
        pChild->m_strName.MakeLower();
        const bool bFolder = pChild->m_strName == L"folder";
        if (!bFolder && pChild->m_strName != L"page")
        {
            walk.SkipChildren();
            continue;
        }
        parents.resize(std::min(walk.Depth(), size_t(kMaxTreeDepth)));
        auto* pNode = new QTreeWidgetItem(QStringList(ToQString(pChild->GetAttribute(L"name"))));
        pNode->setIcon(0, bFolder ? folder : page);
        pNode->setData(0, kElementRole, QVariant::fromValue(reinterpret_cast<quintptr>(pChild)));
        parents.back()->addChild(pNode);
        parents.push_back(pNode);
    }
}

QTreeWidgetItem* CSelectPageDialog::FindItemByText(const CString& strText) const
{
    if (strText.IsEmpty() || !m_hRoot)
        return nullptr;
    const QString strFind = ToQString(strText);
    // Pre-order: a node, then its children, then its next sibling.
    std::vector<QTreeWidgetItem*> stack{m_hRoot};
    while (!stack.empty())
    {
        QTreeWidgetItem* pNode = stack.back();
        stack.pop_back();
        if (pNode->text(0).compare(strFind, Qt::CaseInsensitive) == 0)
            return pNode;
        for (int i = pNode->childCount() - 1; i >= 0; --i)
            stack.push_back(pNode->child(i));
    }
    return nullptr;
}

void CSelectPageDialog::OnSelChangedTree()
{
    QTreeWidgetItem* pNode = m_wndTree ? m_wndTree->currentItem() : nullptr;
    CXmlElement* pElement = GetNodeElement(pNode);
    if (!pElement)
        return;
    EnableDlgItem(res::IDOK, !IsFolder(pElement));
}

void CSelectPageDialog::OnOK()
{
    QTreeWidgetItem* pNode = m_wndTree ? m_wndTree->currentItem() : nullptr;
    if (!pNode || pNode == m_hRoot)
        return;
    m_pSelected = GetNodeElement(pNode);
    if (m_pSelected && !IsFolder(m_pSelected))
        EndDialog(res::IDOK);
}

void CSelectPageDialog::OnItemExpandedTree(QTreeWidgetItem* pNode)
{
    // Only a node the user opened counts, and only one that has something to show: expanding
    // everything reports the pages as well.
    const auto* pTree = dynamic_cast<const CPageTree*>(m_wndTree);
    if (!pNode || pNode == m_hRoot || pNode->childCount() == 0 || (pTree && !pTree->IsHandlingInput()))
        return;
    // Kept in the settings at once; they reach the disk when the event loop next gets to them.
    if (!m_pProfile)
        m_pProfile = std::make_unique<CProfileWriter>();
    m_pProfile->WriteString(kSettings, kLastExpanded, FromQString(pNode->text(0)));
}
