#pragma once
// The designer window: the outline of the menu, the published page live beside it, the inspector
// that edits the selection, and the widget's design-time picture, the check's findings. The window
// only lays these out and gives them their actions; the document holds the widget and its history.

#include "design/DesignDocument.h"
#include "design/RecentFiles.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QProgressBar;
class QSpinBox;
class CCheckPanel;
struct SCheckRequest;
class CDesignCanvas;
class CInspector;
class COutline;
class CPageRepublisher;
class CPageView;
class CPublishJob;

struct CDesignSetup
{
    QString strHost;        // the qvxhost program that publishes and checks
    QStringList options;    // options every publish and check takes along (--site-structure, ...)
    QString strGuide;       // the user guide, opened by F1
    QStringList engineFolders; // where the web engine plugin may lie; none: no live page
    // Asks for a file or folder; empty when the user cancels. The file dialogs unless replaced.
    enum class EAsk
    {
        Open,
        Save,
        Folder,
    };
    std::function<QString(EAsk ask, const QString& strTitle, QString* pChosenFilter)> choosePath;
};

class CDesignWindow : public QMainWindow
{
public:
    CDesignWindow(HostContext& ctx, CDesignSetup setup);
    ~CDesignWindow() override;

    // Opens a widget file; false (with a message box unless quiet) when it cannot be read.
    bool OpenFile(const QString& strPath, bool bQuiet = false);
    // The file of the command line: opened; a new widget that Save writes there when it does not
    // exist yet; when it cannot be read, an empty window that says why (false).
    bool OpenCommandLineFile(const QString& strPath);

    CDesignDocument& Document() { return m_doc; }
    COutline& Outline() { return *m_pOutline; }
    CInspector& Inspector() { return *m_pInspector; }
    CPageView& Page() { return *m_pPage; }
    CPageRepublisher& Republisher() { return *m_pRepublisher; }
    CPublishJob& PublishJob() { return *m_pPublish; }
    CDesignCanvas& Canvas() { return *m_pCanvas; }
    CCheckPanel& Checks() { return *m_pChecks; }
    QAction* Action(const char* pszName) const;
    // What the window last said in its status bar.
    QString StatusText() const;

    // The page's width in the size switch (1280, 768, 600 or 375) and whether the menu stands open.
    void SetPageWidth(int nWidth);
    void SetMenuOpen(bool bOpen);
    // The widget rectangle in the toolbar; one undo step.
    void SetWidgetSize(int nWidth, int nHeight);

    // The sheet on the widget; OK records one undoable change, Cancel changes nothing.
    void EditProperties();
    void RunCheck();
    // How long the last change took to show: from the edit to the live page standing still (to the
    // publish's end without a live page); -1 until the page shows the latest change.
    qint64 LastChangeToPageMilliseconds() const { return m_nSettleMs; }

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    // layout (DesignWindow.cpp)
    void BuildPanels();
    QDockWidget* AddDock(const char* pszName, const QString& strTitle, QWidget* pWidget, Qt::DockWidgetArea area);
    void ConnectPage();
    void FitScreen();
    void OnChanged(CDesignDocument::EChange change);
    void OnSelected(const ItemPath& path);
    void OnFindingActivated(const ItemPath& path, const std::string& strKey);
    void UpdateTitle();
    void UpdateStatus();
    void Republish();
    void Say(const QString& strText);
    void ShowError(const QString& strText);
    QStringList IconNames();
    void WatchSettling();
    // actions, menus and toolbar (DesignActions.cpp)
    void BuildActions();
    void BuildItemActions();
    void BuildMenus();
    void BuildToolbar();
    QAction* AddAction(const char* pszName, const QString& strText, const QKeySequence& keys,
                       std::function<void()> run);
    void Guarded(const std::function<void()>& run);
    // files (DesignFiles.cpp)
    QString AskPath(CDesignSetup::EAsk ask, const QString& strTitle, QString* pChosenFilter = nullptr);
    bool MaybeSave();
    bool Save();
    bool SaveAs();
    void NewWidget();
    void OpenDialog();
    void ImportDialog();
    void ExportDialog();
    void PublishDialog();
    void PreviewInBrowser();
    void OpenGuide();
    void FillRecentMenu();
    SCheckRequest CheckRequest();

    HostContext& m_ctx;
    CDesignSetup m_setup;
    CDesignDocument m_doc;
    CRecentFiles m_recent;
    std::unique_ptr<CPageRepublisher> m_pRepublisher;
    std::unique_ptr<CPublishJob> m_pPublish;
    std::function<void(const ItemPath&)> m_highlight; // the live page's, when it has one
    COutline* m_pOutline = nullptr;
    CInspector* m_pInspector = nullptr;
    CDesignCanvas* m_pCanvas = nullptr;
    CPageView* m_pPage = nullptr;
    CCheckPanel* m_pChecks = nullptr;
    QSpinBox* m_pWidth = nullptr;
    QSpinBox* m_pHeight = nullptr;
    QComboBox* m_pPageWidth = nullptr;
    QMenu* m_pRecent = nullptr;
    QMenu* m_pView = nullptr;
    QLabel* m_pSizeLabel = nullptr;
    QProgressBar* m_pBusy = nullptr;
    QString m_strStatus;
    qint64 m_nChangedAt = 0;
    qint64 m_nSettleMs = -1;
};
