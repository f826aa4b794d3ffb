#pragma once
// A modal sheet of pages with OK, Cancel and Help, and the page base. A page's controls are made
// with the sheet; the page initialises (and exchanges its data) only when it is first shown, so
// a page the user never opens hands its fields back as they were given.

#include "DialogDataExchange.h"
#include "controls/DialogBuilder.h"

#include <QDialog>
#include <vector>

class QDialogButtonBox;
class QTabWidget;

class CPropertyPage : public QWidget
{
public:
    explicit CPropertyPage(int nTemplateId);

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    QWidget* GetDlgItem(int nId) const { return dlg::GetDlgItem(this, nId); }
    template <class T>
    T* GetDlgItem(int nId) const
    {
        return dlg::GetDlgItem<T>(this, nId);
    }
    bool IsInitialized() const { return m_bInitialized; }
    CString GetCaption() const;

    // Called by the sheet.
    void Create();
    BOOL Activate();
    virtual BOOL OnKillActive();
    virtual void OnOK() {}
    // The sheet's Help button while this page is shown: opens the help document.
    virtual void OnHelp();

protected:
    virtual void SetupControls(dlg::CDialogBuilder& /*builder*/) {}
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDialogDataExchange* /*pDX*/) {}

    int m_nTemplateId;

private:
    bool m_bCreated = false;
    bool m_bInitialized = false;
};

class CPropertySheet : public QDialog
{
public:
    CPropertySheet(const CString& strCaption, QWidget* pParent);

    // Pages are shown in the order added; the sheet does not own them.
    void AddPage(CPropertyPage* pPage);
    // Runs the sheet; IDOK when it ended with OK.
    int DoModal();

    int GetActiveIndex() const;
    CPropertyPage* GetPage(int nIndex) const { return m_pages.at(size_t(nIndex)); }
    // Makes the page of that index the shown one; FALSE when the shown page refuses to leave.
    BOOL SetActivePage(int nIndex);

protected:
    void accept() override;

private:
    void OnTabChanged(int nIndex);
    void OnHelp();

    QTabWidget* m_pTabs;
    QDialogButtonBox* m_pButtons;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    bool m_bSwitching = false;
};
