#pragma once
// The designer window: the widget's design-time picture beside its published page, with the
// properties sheet, Undo and Redo, files, publishing and the check one action away.

#include "design/DesignDocument.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class CCheckPanel;
class CDesignCanvas;
class CPageRepublisher;
class CPageView;

struct CDesignSetup
{
    QString strHost;        // the qvxhost program that publishes and checks
    QStringList options;    // options every publish and check takes along (--site-structure, ...)
    QString strGuide;       // the user guide, opened by F1
    QStringList engineFolders; // where the web engine plugin may lie; none: no live page
};

class CDesignWindow : public QMainWindow
{
public:
    CDesignWindow(HostContext& ctx, CDesignSetup setup);
    ~CDesignWindow() override;

    // Opens a widget file; false (with a message box unless quiet) when it cannot be read.
    bool OpenFile(const QString& strPath, bool bQuiet = false);

    CDesignDocument& Document() { return m_doc; }
    CPageView& Page() { return *m_pPage; }
    CPageRepublisher& Republisher() { return *m_pRepublisher; }
    CDesignCanvas& Canvas() { return *m_pCanvas; }
    CCheckPanel& Checks() { return *m_pChecks; }
    QAction* Action(const char* pszName) const;

    // The page's width in the size switch (1280, 768, 600 or 375) and whether the menu stands open.
    void SetPageWidth(int nWidth);
    void SetMenuOpen(bool bOpen);
    // The widget rectangle in the toolbar.
    void SetWidgetSize(int nWidth, int nHeight);

    // The sheet on the widget; OK records one undoable change, Cancel changes nothing.
    void EditProperties();
    void RunCheck();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolbar();
    void OnChanged();
    void UpdateTitle();
    void UpdateStatus();
    void Republish();
    bool MaybeSave();
    bool Save();
    bool SaveAs();
    void OpenDialog();
    void ImportDialog();
    void ExportDialog();
    void PublishDialog();
    void PreviewInBrowser();
    void OpenGuide();
    void AddRecentFile(const QString& strPath);
    void FillRecentMenu();
    QString WidgetFileForChecks();
    void ShowError(const QString& strText);

    HostContext& m_ctx;
    CDesignSetup m_setup;
    CDesignDocument m_doc;
    std::unique_ptr<CPageRepublisher> m_pRepublisher;
    CDesignCanvas* m_pCanvas = nullptr;
    CPageView* m_pPage = nullptr;
    CCheckPanel* m_pChecks = nullptr;
    QSpinBox* m_pWidth = nullptr;
    QSpinBox* m_pHeight = nullptr;
    QComboBox* m_pPageWidth = nullptr;
    QMenu* m_pRecent = nullptr;
    QLabel* m_pSizeLabel = nullptr;
};
