/*
 * Runs a modal dialog of tabbed pages. A page's controls are built when it is added, but its
 * values are loaded only when it is first shown. A tab change first has the page being left store
 * and check its values, then activates the new page; a refusal brings the old tab back. OK makes
 * the same check on the shown page before the opened pages commit. m_nActive is the page last
 * accepted as shown, and m_bSwitching mutes the tab signal while this code moves tabs itself.
 */
#include "PropertySheet.h"
#include "host/Module.h"

#include "util/Format.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertyPage::CPropertyPage(int nTemplateId) : m_nTemplateId(nTemplateId) {}

CString CPropertyPage::GetCaption() const
{
    const res::CDialogTemplate* pTemplate = res::FindDialogTemplate(m_nTemplateId);
    return pTemplate ? CString(pTemplate->pszCaption) : CString();
}

void CPropertyPage::Create()
{
    // Both AddPage and Activate come here, so the second call must not build the controls again.
    if (m_bCreated)
        return;
    m_bCreated = true;
    if (const res::CDialogTemplate* pTemplate = res::FindDialogTemplate(m_nTemplateId))
    {
        dlg::CDialogBuilder builder;
        SetupControls(builder);
        setMinimumSize(builder.Build(*pTemplate, this));
    }
}

BOOL CPropertyPage::Activate()
{
    Create();
    // Loading happens once: a page the user returns to keeps its controls as they were left.
    if (!m_bInitialized)
    {
        m_bInitialized = true;
        OnInitDialog();
    }
    return TRUE;
}

BOOL CPropertyPage::UpdateData(BOOL bSaveAndValidate)
{
    CDialogDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

BOOL CPropertyPage::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

void CPropertyPage::OnHelp()
{
    OpenHelpFile(GetModuleFileName());
}

CPropertySheet::CPropertySheet(const CString& strCaption, QWidget* pParent)
    : QDialog(pParent), m_pTabs(new QTabWidget(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this))
{
    setWindowTitle(ToQString(strCaption));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTabs);
    pLayout->addWidget(m_pButtons);
    // The sheet keeps to its layout's size hint, so the user cannot resize it.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pButtons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CPropertySheet::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CPropertySheet::reject);
    connect(m_pButtons, &QDialogButtonBox::helpRequested, this, &CPropertySheet::OnHelp);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    pPage->Create();
    m_pages.push_back(pPage);
    m_bSwitching = true; // the first page added becomes current; it is activated when the sheet opens
    m_pTabs->addTab(pPage, ToQString(pPage->GetCaption()));
    m_bSwitching = false;
}

int CPropertySheet::DoModal()
{
    if (m_pages.empty())
        return res::IDCANCEL;
    // Page 0 is usually current already, and then setCurrentIndex emits nothing, so it is
    // activated by hand below.
    m_nActive = 0;
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(0);
    m_bSwitching = false;
    m_pages[0]->Activate();
    const int nResult = exec() == QDialog::Accepted ? res::IDOK : res::IDCANCEL;
    // The pages go before the sheet does; taking them off the tabs is no change of page.
    disconnect(m_pTabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
    m_nActive = -1;
    return nResult;
}

int CPropertySheet::GetActiveIndex() const
{
    return m_nActive;
}

BOOL CPropertySheet::SetActivePage(int nIndex)
{
    if (nIndex < 0 || nIndex >= int(m_pages.size()))
        return FALSE;
    m_pTabs->setCurrentIndex(nIndex);
    // The tab signal runs OnTabChanged before setCurrentIndex returns, so m_nActive already shows
    // whether the move was accepted.
    return m_nActive == nIndex;
}

void CPropertySheet::OnTabChanged(int nIndex)
{
    if (m_bSwitching || nIndex == m_nActive || nIndex < 0)
        return;
    // A page whose values are refused stays shown.
    if (m_nActive >= 0 && !m_pages[size_t(m_nActive)]->OnKillActive())
    {
        // The tabs have already moved when the signal arrives. If page 0 refuses a move to 2,
        // index 0 is set again and m_nActive stays 0.
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(m_nActive);
        m_bSwitching = false;
        return;
    }
    m_nActive = nIndex;
    m_pages[size_t(nIndex)]->Activate();
}

void CPropertySheet::OnHelp()
{
    if (m_nActive >= 0)
        m_pages[size_t(m_nActive)]->OnHelp();
}

void CPropertySheet::accept()
{
    // Only the shown page needs checking; the others passed when they were left.
    if (m_nActive >= 0 && !m_pages[size_t(m_nActive)]->OnKillActive())
        return;
    for (CPropertyPage* pPage : m_pages)
        if (pPage->IsInitialized())
            pPage->OnOK();
    QDialog::accept();
}
