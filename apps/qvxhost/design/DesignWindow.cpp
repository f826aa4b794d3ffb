/*
 * Builds the designer's main window around one document and keeps its panels in step. A change in
 * the document reaches OnChanged, which redraws the picture, refreshes title and status, and asks
 * the republisher for a new page; when that is published, the page view loads it and reports when
 * it stands still. Selection runs from the outline to the inspector and the page's highlight, and
 * a click in the page goes back through the outline. The panels, actions and toolbar must exist
 * before the window listens to the document, because OnChanged uses their widgets unchecked.
 */
#include "design/DesignWindow.h"

#include "design/CheckPanel.h"
#include "design/DesignCanvas.h"
#include "design/FileNames.h"
#include "design/Inspector.h"
#include "design/Outline.h"
#include "design/PageRepublisher.h"
#include "design/PageView.h"
#include "design/PublishJob.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace
{
constexpr int kProgressAfterMs = 300; // a page that takes longer to stand still shows progress

// The exported symbol in Itanium C++ mangling: a member taking a const wchar_t pointer and a
// CStringArray reference. The name does not encode the return type, so the function type given in
// IconNames has to be kept right by hand.
const char kGetIconFontMap[] = "_ZN17CQuorvexExtension14GetIconFontMapEPKwR12CStringArray";

bool IsWidgetFile(const QString& strPath)
{
    const QString suffix = QFileInfo(strPath).suffix().toLower();
    return suffix == QLatin1String("qvx") || suffix == QLatin1String("json");
}

// Gives the first local widget file among the dropped URLs and ignores the rest; empty when there
// is none. Both drag and drop handlers use it, so they agree on what can be dropped.
QString DroppedWidgetFile(const QMimeData* pData)
{
    if (!pData || !pData->hasUrls())
        return {};
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile() && IsWidgetFile(url.toLocalFile()))
            return url.toLocalFile();
    return {};
}
} // namespace

// setup is moved into m_setup first, so the later initializers must read m_setup. This relies on
// m_setup being declared before the republisher and the publish job.
CDesignWindow::CDesignWindow(HostContext& ctx, CDesignSetup setup)
    : m_ctx(ctx), m_setup(std::move(setup)), m_doc(ctx),
      m_pRepublisher(std::make_unique<CPageRepublisher>(m_setup.strHost, m_setup.options)),
      m_pPublish(std::make_unique<CPublishJob>(m_setup.strHost, m_setup.options))
{
    setObjectName(QStringLiteral("designer"));
    setAcceptDrops(true);
    BuildPanels();
    BuildActions();
    BuildMenus();
    BuildToolbar();
    ConnectPage();

    m_doc.Listen([this](CDesignDocument::EChange change, const ItemPath&) { OnChanged(change); });
    QObject::connect(&m_doc.History(), &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
    m_pOutline->onSelected = [this](const ItemPath& path) { OnSelected(path); };
    m_pChecks->onActivated = [this](const ItemPath& path, const std::string& strKey) {
        OnFindingActivated(path, strKey);
    };
    m_pInspector->iconNames = [this] { return IconNames(); };
    m_pCanvas->onDoubleClicked = [this] { Guarded([this] { EditProperties(); }); };
    m_pChecks->onFinished = [this](int nFindings) {
        Say(nFindings == 0 ? QStringLiteral("Check: nothing found")
                           : QStringLiteral("Check: %1 finding%2").arg(nFindings).arg(nFindings == 1 ? "" : "s"));
    };

    // Restoring waits until the docks exist, since restoreState matches them by object name.
    // Without a usable saved geometry the window starts at 1280 by 800; FitScreen then corrects
    // either case, for example when the screen has become smaller.
    QSettings settings(QStringLiteral("Tiervane"), QStringLiteral("designer"));
    if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray()))
        resize(1280, 800);
    restoreState(settings.value(QStringLiteral("state")).toByteArray());
    FitScreen();
    FillRecentMenu();
    SetMenuOpen(true); // the menu is what is designed: it stands open from the start
    // Nothing has been reported by the document yet, so this first call fills the size boxes,
    // picture, title and status and starts the first publish.
    OnChanged(CDesignDocument::EChange::Whole);
    m_pOutline->setFocus();
}

CDesignWindow::~CDesignWindow()
{
    // The page is a child widget that Qt deletes only in the base class destructor, after this
    // class's members are gone. Clearing the callback keeps a late click from reaching them.
    m_pPage->onItemClicked = nullptr;
}

// The page in the middle; the outline left, the inspector and the widget's picture right, the
// check's findings below. Every panel can be shown and hidden from the View menu.
void CDesignWindow::BuildPanels()
{
    m_pPage = new CPageView(m_setup.engineFolders);
    setCentralWidget(m_pPage);
    m_pOutline = new COutline(m_doc);
    AddDock("outlineDock", QStringLiteral("Outline"), m_pOutline, Qt::LeftDockWidgetArea);
    m_pInspector = new CInspector(m_doc);
    auto* pInspectorScroll = new QScrollArea;
    pInspectorScroll->setWidget(m_pInspector);
    pInspectorScroll->setWidgetResizable(true);
    QDockWidget* pInspectorDock =
        AddDock("inspectorDock", QStringLiteral("Inspector"), pInspectorScroll, Qt::RightDockWidgetArea);
    m_pCanvas = new CDesignCanvas;
    auto* pScroll = new QScrollArea;
    pScroll->setWidget(m_pCanvas);
    pScroll->setWidgetResizable(true);
    QDockWidget* pPictureDock = AddDock("pictureDock", QStringLiteral("Widget Picture"), pScroll, Qt::RightDockWidgetArea);
    splitDockWidget(pInspectorDock, pPictureDock, Qt::Vertical);
    m_pChecks = new CCheckPanel(m_setup.strHost, m_setup.options);
    QDockWidget* pCheckDock = AddDock("checkDock", QStringLiteral("Check"), m_pChecks, Qt::BottomDockWidgetArea);
    // These are the sizes of a first start; the constructor's restoreState comes later and
    // replaces them with the saved layout.
    resizeDocks({findChild<QDockWidget*>(QStringLiteral("outlineDock")), pInspectorDock}, {240, 300}, Qt::Horizontal);
    resizeDocks({pCheckDock}, {110}, Qt::Vertical);
    resizeDocks({pInspectorDock, pPictureDock}, {420, 120}, Qt::Vertical);

    m_pSizeLabel = new QLabel;
    m_pBusy = new QProgressBar;
    m_pBusy->setObjectName(QStringLiteral("republishProgress"));
    m_pBusy->setRange(0, 0); // how long a publish takes is not known: a busy bar
    m_pBusy->setMaximumWidth(160);
    m_pBusy->setToolTip(QStringLiteral("Publishing the page anew"));
    m_pBusy->hide();
    statusBar()->addPermanentWidget(m_pBusy);
    statusBar()->addPermanentWidget(m_pSizeLabel);
}

// The object name is the key under which saveState and restoreState know the dock, and findChild
// looks docks up by it too. Changing a name loses the user's saved place for that dock.
QDockWidget* CDesignWindow::AddDock(const char* pszName, const QString& strTitle, QWidget* pWidget,
                                    Qt::DockWidgetArea area)
{
    auto* pDock = new QDockWidget(strTitle, this);
    pDock->setObjectName(QString::fromUtf8(pszName));
    pDock->setWidget(pWidget);
    addDockWidget(area, pDock);
    return pDock;
}

void CDesignWindow::ConnectPage()
{
    m_pRepublisher->onPublished = [this](bool bOK, const QString& strMessages) {
        m_pBusy->hide();
        // Loaded only on success, so a failed publish leaves the last good page standing.
        if (bOK)
            m_pPage->Load(m_pRepublisher->PageFile());
        const QString strFirst = strMessages.section(QLatin1Char('\n'), 0, 0);
        Say(bOK ? (strFirst.isEmpty() ? QStringLiteral("Page published in %1 ms").arg(m_pRepublisher->LastMilliseconds())
                                      : strFirst)
                : QStringLiteral("Publish failed: %1").arg(strFirst));
        // With no live page there is no onReady to wait for, so the end of the publish closes the
        // measurement.
        if (bOK && !m_pPage->IsLive())
            m_nSettleMs = QDateTime::currentMSecsSinceEpoch() - m_nChangedAt;
    };
    m_pPage->onReady = [this] { m_nSettleMs = QDateTime::currentMSecsSinceEpoch() - m_nChangedAt; };
    m_pPage->onFailed = [this](const QString& strProblem) {
        std::fprintf(stderr, "qvxhost: design: %s; showing the outline and the picture only\n", qPrintable(strProblem));
        Say(strProblem);
    };
    // With no engine folders set up, a missing live page is expected and nothing is printed.
    if (!m_pPage->IsLive() && !m_setup.engineFolders.isEmpty())
        std::fprintf(stderr, "qvxhost: design: %s; showing the outline and the picture only\n",
                     qPrintable(m_pPage->Problem()));
    // Clicked in the page: selected in the outline; selected in the outline: marked in the page.
    m_pPage->onItemClicked = [this](const QList<int>& path) { m_pOutline->Select(path, true); };
    m_highlight = [this](const ItemPath& path) { m_pPage->HighlightItem(path); };
}

// Restored or not, the window lies within the screen's available area, at any scale factor.
void CDesignWindow::FitScreen()
{
    const QScreen* pScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pScreen)
        return;
    const QRect avail = pScreen->availableGeometry();
    QRect frame = geometry();
    // At most 95% of the available area, which leaves some room for the window frame. On 1366 by
    // 728 the limit is 1298 by 692, so a window of 1280 by 800 becomes 1280 by 692. It is centred
    // only if it would still stick out.
    frame.setSize(frame.size().boundedTo(avail.size() * 0.95));
    if (!avail.contains(frame))
        frame.moveCenter(avail.center());
    setGeometry(frame);
}

void CDesignWindow::OnChanged(CDesignDocument::EChange change)
{
    if (change == CDesignDocument::EChange::Size || change == CDesignDocument::EChange::Whole)
    {
        // setValue would emit valueChanged, and filling the boxes from the document could come
        // back as an edit, the first one with the other box still at its old value.
        const QSignalBlocker blockWidth(m_pWidth), blockHeight(m_pHeight);
        m_pWidth->setValue(m_doc.Width());
        m_pHeight->setValue(m_doc.Height());
    }
    m_pCanvas->Render(m_doc.Object(), m_doc.Width(), m_doc.Height());
    UpdateTitle();
    UpdateStatus();
    Republish();
}

void CDesignWindow::OnSelected(const ItemPath& path)
{
    m_pInspector->Show(path);
    if (m_highlight)
        m_highlight(path);
}

// The order matters: the inspector must show the item before one of its fields can be picked, and
// its dock must be visible, because a hidden widget cannot take the keyboard focus.
void CDesignWindow::OnFindingActivated(const ItemPath& path, const std::string& strKey)
{
    m_pOutline->Select(path, false);
    m_pInspector->Show(path);
    if (QWidget* pDock = findChild<QDockWidget*>(QStringLiteral("inspectorDock")))
        pDock->show();
    m_pInspector->FocusField(strKey);
}

void CDesignWindow::UpdateTitle()
{
    const QString strName =
        m_doc.Path().empty() ? QStringLiteral("Untitled") : QFileInfo(QString::fromStdString(m_doc.Path())).fileName();
    // Qt replaces [*] with an asterisk while the window is marked modified and with nothing
    // otherwise, so the marker must be in the title before setWindowModified.
    setWindowTitle(strName + QStringLiteral("[*] - Tiervane Designer"));
    setWindowModified(m_doc.IsModified());
}

void CDesignWindow::UpdateStatus()
{
    const int nItems = m_doc.ItemCount();
    m_pSizeLabel->setText(QStringLiteral("%1 × %2 px  ·  %3 item%4")
                              .arg(m_doc.Width())
                              .arg(m_doc.Height())
                              .arg(nItems)
                              .arg(nItems == 1 ? QString() : QStringLiteral("s")));
}

void CDesignWindow::Republish()
{
    // The time is set before the request because it is the start of the measurement and also the
    // mark by which WatchSettling recognises its own change.
    m_nChangedAt = QDateTime::currentMSecsSinceEpoch();
    m_nSettleMs = -1; // until the page shows this change
    m_pRepublisher->Request(m_doc.CurrentRecord(), m_doc.Width(), m_doc.Height());
    WatchSettling();
}

// A page that has not stood still within a moment shows a busy bar until it does.
void CDesignWindow::WatchSettling()
{
    // Each change starts its own timer and carries its time along. With changes at 1000 and 1200
    // ms, the first timer fires at 1300, sees 1200 and does nothing; the second fires at 1500 and
    // shows the bar if a publish is still running.
    const qint64 nChangedAt = m_nChangedAt;
    QTimer::singleShot(kProgressAfterMs, this, [this, nChangedAt] {
        if (nChangedAt != m_nChangedAt)
            return; // a newer change watches for itself
        // The page shows its own progress once it is loading; until then the publish is what runs.
        m_pBusy->setVisible(m_pRepublisher->IsBusy());
    });
}

void CDesignWindow::Say(const QString& strText)
{
    // Kept apart from the status bar, whose temporary message Qt can replace, for instance with an
    // action's status tip.
    m_strStatus = strText;
    statusBar()->showMessage(strText);
}

QString CDesignWindow::StatusText() const
{
    return m_strStatus;
}

void CDesignWindow::ShowError(const QString& strText)
{
    // Said before the box opens, because exec blocks until the user closes it.
    Say(strText);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tiervane Designer"), strText, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("designError"));
    box.exec();
}

// The names the widget's icon font offers, as the module lists them.
QStringList CDesignWindow::IconNames()
{
    const Json& widget = m_doc.Widget();
    std::string strFont = widget.value("m_strIconFont", std::string());
    if (strFont == "FontAwesome")
        strFont = "Font Awesome";
    auto* pfnGetIconFontMap = m_ctx.ExportedMember<void(CQuorvexExtension*, LPCTSTR, CStringArray&)>(kGetIconFontMap);
    CStringArray arrEntries;
    pfnGetIconFontMap(m_doc.Object(), text::FromUtf8(strFont), arrEntries);
    QStringList names;
    // Only the part before the first bar is the name; an entry without a bar is taken whole.
    for (const CString& strEntry : arrEntries)
        names << QString::fromStdString(text::ToUtf8(strEntry)).section(QLatin1Char('|'), 0, 0);
    return names;
}

QAction* CDesignWindow::Action(const char* pszName) const
{
    return findChild<QAction*>(QString::fromUtf8(pszName));
}

void CDesignWindow::SetPageWidth(int nWidth)
{
    // Looked up before anything is set, so a refused width leaves both the switch and the page as
    // they were.
    const int nIndex = m_pPageWidth->findData(nWidth);
    if (nIndex < 0)
        throw HostError("the page width is one of 1280, 768, 600 or 375");
    m_pPageWidth->setCurrentIndex(nIndex);
    m_pPage->SetPageWidth(nWidth);
}

void CDesignWindow::SetMenuOpen(bool bOpen)
{
    Action("menuOpen")->setChecked(bOpen);
    m_pPage->SetOpen(bOpen);
}

void CDesignWindow::SetWidgetSize(int nWidth, int nHeight)
{
    m_doc.SetSize(nWidth, nHeight);
}

void CDesignWindow::EditProperties()
{
    m_doc.Object()->Properties(this);
    // The sheet changes the object only on OK; a change becomes one step of the history.
    m_doc.TakeObjectChange(QStringLiteral("Properties"));
}

void CDesignWindow::RunCheck()
{
    SCheckRequest request = CheckRequest();
    // The file being checked may be a numbered temporary copy, so the name to show is passed
    // separately.
    request.strShownName =
        m_doc.Path().empty() ? QStringLiteral("Untitled") : QFileInfo(QString::fromStdString(m_doc.Path())).fileName();
    request.widget = m_doc.Widget();
    m_pChecks->Run(std::move(request));
    if (QWidget* pDock = findChild<QDockWidget*>(QStringLiteral("checkDock")))
        pDock->show();
    Say(QStringLiteral("Checking…"));
}

void CDesignWindow::closeEvent(QCloseEvent* pEvent)
{
    if (!MaybeSave())
    {
        pEvent->ignore();
        return;
    }
    // Reached only when the window really closes. The constructor reads back the same two keys.
    QSettings settings(QStringLiteral("Tiervane"), QStringLiteral("designer"));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("state"), saveState());
    pEvent->accept();
}

void CDesignWindow::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // If the drag is not accepted here, Qt sends no drop for it.
    if (!DroppedWidgetFile(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

void CDesignWindow::dropEvent(QDropEvent* pEvent)
{
    const QString strPath = DroppedWidgetFile(pEvent->mimeData());
    if (strPath.isEmpty())
        return;
    pEvent->acceptProposedAction();
    if (MaybeSave())
        OpenFile(strPath);
}
