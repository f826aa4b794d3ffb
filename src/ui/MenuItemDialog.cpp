#include "MenuItemDialog.h"

#include "SelectPageDialog.h"
#include "HistoryComboBox.h"
#include "controls/ColorPicker.h"
#include "IconComboBox.h"
#include "host/QuorvexExtension.h"
#include "icons/IconTables.h"
#include "res/Resources.h"
#include "util/Format.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

using namespace linkui;

CMenuItemDialog::CMenuItemDialog(QWidget* pParent) : CDialog(res::IDD_MENU_ITEM, pParent) {}

void CMenuItemDialog::SetupControls(dlg::CDialogBuilder& builder)
{
    builder.SetFactory(IDC_COLOR, [](const res::CDialogItem&, QWidget* pParent) { return new CColorPicker(pParent); });
    builder.SetFactory(IDC_ICON, [](const res::CDialogItem&, QWidget* pParent) { return new CIconComboBox(pParent); });
    builder.SetFactory(IDC_URL, [](const res::CDialogItem&, QWidget* pParent) { return new CHistoryComboBox(pParent); });
}

// The control pointers are looked up again on each exchange, in either direction, so they are null
// until the first one. A cast also gives null when the control is absent or of another class,
// which is why users of the pointers test them.
void CMenuItemDialog::DoDataExchange(CDialogDataExchange* pDX)
{
    m_wndColor = qobject_cast<CColorPicker*>(GetDlgItem(IDC_COLOR));
    m_wndIcon = dynamic_cast<CIconComboBox*>(GetDlgItem(IDC_ICON));
    m_wndURL = dynamic_cast<CHistoryComboBox*>(GetDlgItem(IDC_URL));
    m_wndTarget = GetDlgItem<QComboBox>(IDC_TARGET);
    m_wndBookmark = GetDlgItem<QComboBox>(IDC_BOOKMARK);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Text(pDX, IDC_PAGE_NAME, m_strPageName);
    DDX_Text(pDX, IDC_TARGET_VALUE, m_strTarget);
    DDX_Text(pDX, IDC_URL, m_strURL);
    DDX_CBIndex(pDX, IDC_LINK_TYPE, m_nLinkType);
    DDX_CBIndex(pDX, IDC_TARGET, m_nTarget);
    DDX_Text(pDX, IDC_FILE_NAME, m_strFileName);
    DDX_CBIndex(pDX, IDC_PAGE_ACTION, m_nPageAction);
    // The bookmark list's entries come from the link state; its selection is exchanged with it.
    DDX_CBIndex(pDX, IDC_BOOKMARK, m_nBookmark);
    DDX_ColorPicker(pDX, IDC_COLOR, m_crColor);
}

void CMenuItemDialog::ApplyLinkState()
{
    for (int nId : {IDC_URL, IDC_PAGE_NAME, IDC_FILE_NAME, IDC_PAGE_ACTION, IDC_SELECT_PAGE, IDC_BROWSE, IDC_BOOKMARK,
                    IDC_TARGET, IDC_TARGET_VALUE})
    {
        // The non-const Control inserts a missing id, so an input without a recorded state comes
        // out visible and enabled.
        const CControlState& state = Control(nId);
        ShowDlgItem(nId, state.bVisible);
        EnableDlgItem(nId, state.bEnabled);
    }
    if (auto* pLabel = GetDlgItem<QLabel>(IDC_LINK_LABEL))
    {
        // The loop below sets the buddy once per visible input, so the last visible one keeps it.
        // For a page link the Select button stands in for the page name field.
        pLabel->setText(ToQString(m_strLabel));
        // The label's mnemonic goes to whichever input shows.
        for (int nId : {IDC_URL, IDC_PAGE_NAME, IDC_FILE_NAME, IDC_PAGE_ACTION})
            if (Control(nId).bVisible)
                pLabel->setBuddy(nId == IDC_PAGE_NAME ? GetDlgItem(IDC_SELECT_PAGE) : GetDlgItem(nId));
    }
    if (m_wndBookmark)
    {
        // The entries are compared first, so an unchanged list is not cleared and filled again.
        bool bSame = m_wndBookmark->count() == int(m_Bookmarks.size());
        for (int i = 0; bSame && i < m_wndBookmark->count(); ++i)
            bSame = m_wndBookmark->itemText(i) == ToQString(m_Bookmarks[size_t(i)]);
        if (!bSame)
        {
            m_wndBookmark->clear();
            for (const CString& s : m_Bookmarks)
                m_wndBookmark->addItem(ToQString(s));
        }
        // This has to follow the refill: UpdateData(FALSE) set the index while the old entries
        // were still there, and filling an empty combo box selects its first entry. An index of -1
        // leaves nothing selected.
        m_wndBookmark->setCurrentIndex(m_nBookmark);
    }
}

void CMenuItemDialog::ApplyFocus()
{
    // The request works once and is then cleared, so a later call does not move the focus again.
    // It comes after ApplyLinkState because a hidden or disabled input cannot take the focus.
    if (m_nFocus == 0)
        return;
    if (QWidget* p = GetDlgItem(m_nFocus))
        p->setFocus(Qt::OtherFocusReason);
    m_nFocus = 0;
}

BOOL CMenuItemDialog::OnInitDialog()
{
    // The page actions are a kind of link of their own, after the four of the template.
    if (auto* pLinkType = GetDlgItem<QComboBox>(IDC_LINK_TYPE))
        if (pLinkType->findText(ToQString(kPageActionEntry)) < 0)
            dlg::AddComboString(pLinkType, ToQString(kPageActionEntry));

    CDialog::OnInitDialog();
    if (m_wndURL)
        m_wndURL->LoadHistory(L"URL_History");

    Open();
    m_nFocus = 0;
    UpdateData(FALSE);
    ApplyLinkState();
    if (!m_bAddMode)
        setWindowTitle(QStringLiteral("Edit Menu Item"));
    FillIconList();

    if (auto* pEdit = GetDlgItem<QLineEdit>(IDC_TEXT))
        connect(pEdit, &QLineEdit::textEdited, this, [this] { OnChangeText(); });
    const std::pair<int, void (CMenuItemDialog::*)()> lists[] = {
        {IDC_LINK_TYPE, &CMenuItemDialog::OnSelChangeLinkType},
        {IDC_TARGET, &CMenuItemDialog::OnSelChangeTarget},
        {IDC_BOOKMARK, &CMenuItemDialog::OnSelChangeBookmark},
        {IDC_ICON, &CMenuItemDialog::OnSelChangeIcon},
    };
    for (const auto& [nId, handler] : lists)
        if (auto* pCombo = GetDlgItem<QComboBox>(nId))
            connect(pCombo, &QComboBox::activated, this, [this, handler = handler] { (this->*handler)(); });
    if (auto* pSelect = GetDlgItem<QAbstractButton>(IDC_SELECT_PAGE))
        connect(pSelect, &QAbstractButton::clicked, this, [this] { OnSelectPage(); });
    if (auto* pBrowse = GetDlgItem<QAbstractButton>(IDC_BROWSE))
        connect(pBrowse, &QAbstractButton::clicked, this, [this] { OnBrowse(); });

    UpdateOKButton();
    if (QWidget* pText = GetDlgItem(IDC_TEXT))
        pText->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CMenuItemDialog::FillIconList()
{
    QComboBox* pIcons = GetDlgItem<QComboBox>(IDC_ICON);
    if (!pIcons)
        return;
    // The closed list is as high as the Link To list, whatever height its entries have.
    if (const QWidget* pLinkType = GetDlgItem(IDC_LINK_TYPE))
        pIcons->setGeometry(QRect(pIcons->pos(), QSize(pIcons->width(), pLinkType->height())));
    if (m_wndIcon)
    {
        m_wndIcon->m_strIconFont = m_strIconFont;
        m_wndIcon->m_strFontLibraryFolder = m_strFontLibraryFolder;
        m_wndIcon->m_strFontAwesomeFolder = m_strFontAwesomeFolder;
    }
    pIcons->setUpdatesEnabled(false);
    pIcons->clear();
    QStringList names;
    // "(none)" must stay at index 0, which OnSelChangeIcon reads as no icon.
    names << QStringLiteral("(none)");
    if (IsFontAwesome(m_strIconFont))
    {
        for (int i = 0; i < FontAwesomeIconTableSize; ++i)
            names << QString::fromWCharArray(FontAwesomeIconTable[i].pszName);
    }
    else if (IsMaterialIcons(m_strIconFont))
    {
        for (int i = 0; i < MaterialIconTableSize; ++i)
            names << QString::fromWCharArray(MaterialIconTable[i].pszName);
    }
    else
    {
        // The dialog opens from a button's handler, which nothing may be thrown through: a glyph map
        // that cannot be read leaves the list with "(none)" alone.
        try
        {
            CQuorvexExtension ext;
            ext.m_strFontLibraryFolder = m_strFontLibraryFolder;
            CStringArray entries;
            ext.GetIconFontMap(m_strIconFont, entries);
            for (const CString& entry : entries)
                names << ToQString(ExtractSubString(entry, 0, L'|'));
        }
        catch (...)
        {
        }
    }
    pIcons->addItems(names);
    pIcons->setUpdatesEnabled(true);
    // Selecting here leaves m_strIcon as it is; only a choice of the user changes it.
    const int nFound = m_strIcon.IsEmpty() ? -1 : FindComboPrefix(pIcons, 0, ToQString(m_strIcon));
    pIcons->setCurrentIndex(nFound >= 0 ? nFound : 0);
}

void CMenuItemDialog::UpdateOKButton()
{
    // The exchange reads every bound control, not just the text. Only an empty text disables OK;
    // one made of blanks has a length and passes.
    UpdateData(TRUE);
    EnableDlgItem(res::IDOK, !m_strText.IsEmpty());
}

void CMenuItemDialog::OnChangeText()
{
    UpdateOKButton();
}

void CMenuItemDialog::OnSelChangeLinkType()
{
    // Reading first keeps what was typed in the other inputs; otherwise the write-back would
    // replace it with older field values.
    UpdateData(TRUE);
    SelChangeLinkType();
    UpdateData(FALSE);
    ApplyLinkState();
    ApplyFocus();
}

void CMenuItemDialog::OnSelChangeTarget()
{
    UpdateData(TRUE);
    SelChangeTarget();
    UpdateData(FALSE);
    ApplyLinkState();
}

void CMenuItemDialog::OnSelChangeBookmark()
{
    if (!m_wndBookmark || m_wndBookmark->currentIndex() < 0)
        return;
    UpdateData(TRUE);
    SelChangeBookmark();
    UpdateData(FALSE);
    ApplyLinkState();
}

void CMenuItemDialog::OnSelectPage()
{
    // The read gives the page dialog the current page name. Cancelling returns before
    // PageSelected, so the link stays as it was.
    UpdateData(TRUE);
    CSelectPageDialog dlg(this);
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_strPageName = m_strPageName;
    if (dlg.DoModal() != res::IDOK)
        return;
    PageSelected(dlg.m_pSelected);
    UpdateData(FALSE);
    ApplyLinkState();
}

void CMenuItemDialog::OnBrowse()
{
    QFileDialog dlg(this, QStringLiteral("Open"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(QStringLiteral("All Files (*)"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    // The chosen name is assigned after this read, which would otherwise overwrite it with the old
    // text of the control. Only a value changes here, so ApplyLinkState is not needed.
    UpdateData(TRUE);
    m_strFileName = FromQString(dlg.selectedFiles().constFirst());
    UpdateData(FALSE);
}

void CMenuItemDialog::OnSelChangeIcon()
{
    auto* pIcons = GetDlgItem<QComboBox>(IDC_ICON);
    const int nIndex = pIcons ? pIcons->currentIndex() : -1;
    // Index 0, "(none)", and -1, no selection, both store an empty name.
    m_strIcon = nIndex > 0 ? FromQString(pIcons->itemText(nIndex)) : CString();
}

void CMenuItemDialog::OnOK()
{
    // A failed exchange keeps the dialog open, with nothing added to the history or composed.
    if (!UpdateData(TRUE))
        return;
    // The history is updated while the control still holds what the user entered, before the
    // composed link is written back.
    if (m_wndURL)
        m_wndURL->AddToHistory();
    ComposeOnOK();
    // The controls take over the composed values, so another read from them does not bring back
    // the uncomposed text.
    UpdateData(FALSE);
    CDialog::OnOK();
}
