#pragma once
// The dialog that picks a page of the project from the site structure: folders and pages under a
// root "Web Site". It pre-selects the page already linked, or reopens the folder expanded last.

#include "ResizableDialog.h"

#include "platform/Platform.h"

#include <memory>

class CProfileWriter;
class CXmlDocument;
class CXmlElement;
class QTreeWidget;
class QTreeWidgetItem;

class CSelectPageDialog : public CResizableDialog
{
public:
    enum
    {
        IDC_TREE = 1006,
    };
    // Image indexes of the tree.
    enum
    {
        kImageSite = 0,
        kImagePage = 1,
        kImageFolder = 2,
    };

    // Levels of folders and pages the tree nests at most; deeper ones join the last level.
    static constexpr int kMaxTreeDepth = 1000;

    explicit CSelectPageDialog(QWidget* pParent = nullptr);
    ~CSelectPageDialog() override;

    CXmlDocument* m_pSiteStructure = nullptr;
    QTreeWidget* m_wndTree = nullptr;
    CString m_strPageName;
    CXmlElement* m_pSelected = nullptr;

    const CLayoutPair* GetLayoutTable() const override;

    void AddChildren(CXmlElement* pElement, QTreeWidgetItem* pParent);
    QTreeWidgetItem* FindItemByText(const CString& strText) const;
    // The element a node stands for; nullptr for the root.
    static CXmlElement* GetNodeElement(QTreeWidgetItem* pNode);

    void OnSelChangedTree();
    void OnItemExpandedTree(QTreeWidgetItem* pNode);

protected:
    void SetupControls(dlg::CDialogBuilder& builder) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange* pDX) override;
    void OnOK() override;

private:
    QTreeWidgetItem* m_hRoot = nullptr;
    int m_nIconSize = 16;
    std::unique_ptr<CProfileWriter> m_pProfile;
};
