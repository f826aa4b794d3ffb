/*
 * Builds the designer's main window and connects the document, the canvas, the page view, the
 * check list and the background publisher. A change of the widget arrives at OnChanged, which
 * redraws the canvas, refreshes the actions, title and status, and requests a new publish; when
 * that publish reports back, the page view loads its result. The widget's width and height live in
 * the two spin boxes, not in the document, so changing them republishes without adding an undo
 * step. Commands that replace the widget or close the window ask MaybeSave first.
 */
#include "design/DesignWindow.h"

#include "design/CheckPanel.h"
#include "design/DesignCanvas.h"
#include "design/PageRepublisher.h"
#include "design/PageView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>
#include <cstdio>

namespace
{
constexpr int kRecentFiles = 8;
// These fill the page width box, and SetPageWidth accepts no others. Its error text spells the
// list out, so the two must change together, and CDesignGrab relies on 1280 and 375 being here.
const int kPageWidths[] = {1280, 768, 600, 375};
const char kWidgetFilter[] = "Widget files (*.qvx *.json);;Project records (*.qvx);;JSON descriptions (*.json)";

// The window geometry, its dock layout and the recent files are all kept in this one store, so the
// readers and writers of a key meet only through this function.
QSettings Settings()
{
    return QSettings(QStringLiteral("Tiervane"), QStringLiteral("designer"));
}

// Goes by the suffix alone, in either case: MENU.QVX passes. The contents are not looked at until
// the document loads the file.
bool IsWidgetFile(const QString& strPath)
{
    const QString suffix = QFileInfo(strPath).suffix().toLower();
    return suffix == QLatin1String("qvx") || suffix == QLatin1String("json");
}

// Gives the first local widget file among the dropped URLs and an empty string when there is none.
// Drag enter and drop both ask here, so they agree on what is accepted.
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

CDesignWindow::CDesignWindow(HostContext& ctx, CDesignSetup setup)
    : m_ctx(ctx), m_setup(std::move(setup)), m_doc(ctx),
      m_pRepublisher(std::make_unique<CPageRepublisher>(m_setup.strHost, m_setup.options))
{
    setObjectName(QStringLiteral("designer"));
    setAcceptDrops(true);

    m_pCanvas = new CDesignCanvas;
    auto* pScroll = new QScrollArea;
    pScroll->setWidget(m_pCanvas);
    pScroll->setWidgetResizable(true);
    m_pPage = new CPageView(m_setup.engineFolders);
    auto* pSplitter = new QSplitter(Qt::Horizontal);
    pSplitter->addWidget(pScroll);
    pSplitter->addWidget(m_pPage);
    pSplitter->setStretchFactor(0, 1);
    pSplitter->setStretchFactor(1, 4);
    pSplitter->setSizes({260, 1000});
    setCentralWidget(pSplitter);

    m_pChecks = new CCheckPanel(m_setup.strHost, m_setup.options);
    auto* pDock = new QDockWidget(QStringLiteral("Check"), this);
    pDock->setObjectName(QStringLiteral("checkDock"));
    pDock->setWidget(m_pChecks);
    addDockWidget(Qt::BottomDockWidgetArea, pDock);
    resizeDocks({pDock}, {110}, Qt::Vertical);
    // The finding's text is ignored: a double click on a finding opens the properties sheet for
    // the whole widget.
    m_pChecks->onActivated = [this](const QString&) { EditProperties(); };

    m_pSizeLabel = new QLabel;
    statusBar()->addPermanentWidget(m_pSizeLabel);

    // The actions come first, because the menus and the toolbar look them up by name through
    // Action().
    BuildActions();
    BuildMenus();
    BuildToolbar();

    m_doc.onChanged = [this] { OnChanged(); };
    m_pRepublisher->onPublished = [this](bool bOK, const QString& strMessages) {
        if (bOK)
            m_pPage->Load(m_pRepublisher->PageFile());
        // The status bar has room for one line, so only the first message is shown. On success a
        // message takes the place of the publish time.
        const QString strFirst = strMessages.section(QLatin1Char('\n'), 0, 0);
        statusBar()->showMessage(bOK ? (strFirst.isEmpty() ? QStringLiteral("Page published in %1 ms")
                                                                  .arg(m_pRepublisher->LastMilliseconds())
                                                            : strFirst)
                                     : QStringLiteral("Publish failed: %1").arg(strFirst));
    };
    m_pPage->onFailed = [this](const QString& strProblem) {
        std::fprintf(stderr, "qvxhost: design: %s; showing the canvas only\n", qPrintable(strProblem));
        statusBar()->showMessage(strProblem);
    };
    // onFailed was not yet set while the page view was being constructed, so a problem from that
    // time is asked for here. With no engine folders given, nothing is printed.
    if (!m_pPage->IsLive() && !m_setup.engineFolders.isEmpty())
        std::fprintf(stderr, "qvxhost: design: %s; showing the canvas only\n", qPrintable(m_pPage->Problem()));

    // Setting a value can run the spin box handler, which draws, writes the size label and
    // requests a publish, so the canvas, the label and the publisher must all exist by now.
    const RECT rc = ctx.WidgetRect();
    m_pWidth->setValue(rc.right - rc.left);
    m_pHeight->setValue(rc.bottom - rc.top);

    QSettings settings = Settings();
    // On a first start nothing is stored, restoreGeometry returns false and the default size
    // applies.
    if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray()))
        resize(1200, 760);
    // Qt finds the docks and toolbars of a stored layout by object name, so this has to follow
    // their creation, and renaming checkDock or designToolbar would lose their stored places.
    restoreState(settings.value(QStringLiteral("state")).toByteArray());
    FillRecentMenu();
    // The document was constructed before its onChanged was set, so the first drawing and publish
    // are started by hand.
    OnChanged();
}

CDesignWindow::~CDesignWindow() = default;

// The object names given in BuildActions are the keys. An unknown name gives null, and the callers
// use the result unchecked, so a renamed action must be renamed at its uses too.
QAction* CDesignWindow::Action(const char* pszName) const
{
    return findChild<QAction*>(QString::fromUtf8(pszName));
}

void CDesignWindow::BuildActions()
{
    // fn may take the checked state or nothing, as QAction::triggered allows both; menuOpen uses
    // the first form.
    auto add = [this](const char* pszName, const QString& strText, QKeySequence keys, auto fn) {
        auto* pAction = new QAction(strText, this);
        pAction->setObjectName(QString::fromUtf8(pszName));
        if (!keys.isEmpty())
            pAction->setShortcut(keys);
        QObject::connect(pAction, &QAction::triggered, this, fn);
        // Adding the action to the window itself makes its shortcut work there whether or not a
        // menu or toolbar shows it.
        addAction(pAction);
        return pAction;
    };
    add("new", QStringLiteral("&New"), QKeySequence::New, [this] {
        if (MaybeSave())
            m_doc.New();
    });
    add("open", QStringLiteral("&Open..."), QKeySequence::Open, [this] { OpenDialog(); });
    add("save", QStringLiteral("&Save"), QKeySequence::Save, [this] { Save(); });
    add("saveAs", QStringLiteral("Save &As..."), QKeySequence::SaveAs, [this] { SaveAs(); });
    add("import", QStringLiteral("&Import..."), QKeySequence(), [this] { ImportDialog(); });
    add("export", QStringLiteral("&Export..."), QKeySequence(), [this] { ExportDialog(); });
    add("publish", QStringLiteral("&Publish..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PublishDialog(); });
    add("previewInBrowser", QStringLiteral("Preview in &Browser"), QKeySequence(), [this] { PreviewInBrowser(); });
    add("quit", QStringLiteral("&Quit"), QKeySequence::Quit, [this] { close(); });
    QAction* pUndo = add("undo", QStringLiteral("&Undo"), QKeySequence::Undo, [this] { m_doc.Undo(); });
    QAction* pRedo = add("redo", QStringLiteral("&Redo"), QKeySequence(), [this] { m_doc.Redo(); });
    // Redo answers to two key sequences, Ctrl+Shift+Z and Ctrl+Y, so add() is given none and they
    // are set together here.
    pRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    pUndo->setEnabled(false);
    pRedo->setEnabled(false);
    add("properties", QStringLiteral("&Properties..."), QKeySequence(Qt::ALT | Qt::Key_Return),
        [this] { EditProperties(); });
    add("check", QStringLiteral("&Check"), QKeySequence(Qt::Key_F7), [this] { RunCheck(); });
    // Connected to triggered, which a user's click emits but setChecked does not. Code that
    // changes the check mark must therefore tell the page itself, as SetMenuOpen does.
    QAction* pOpen = add("menuOpen", QStringLiteral("Menu &Open"), QKeySequence(), [this](bool bOpen) {
        m_pPage->SetOpen(bOpen);
    });
    pOpen->setCheckable(true);
    add("guide", QStringLiteral("User &Guide"), QKeySequence::HelpContents, [this] { OpenGuide(); });
}

void CDesignWindow::BuildMenus()
{
    QMenu* pFile = menuBar()->addMenu(QStringLiteral("&File"));
    pFile->addActions({Action("new"), Action("open")});
    // Created empty here; FillRecentMenu puts the stored files into it.
    m_pRecent = pFile->addMenu(QStringLiteral("Open &Recent"));
    pFile->addActions({Action("save"), Action("saveAs")});
    pFile->addSeparator();
    pFile->addActions({Action("import"), Action("export")});
    pFile->addSeparator();
    pFile->addActions({Action("publish"), Action("previewInBrowser")});
    pFile->addSeparator();
    pFile->addAction(Action("quit"));
    QMenu* pEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    pEdit->addActions({Action("undo"), Action("redo")});
    pEdit->addSeparator();
    pEdit->addActions({Action("properties"), Action("check")});
    QMenu* pView = menuBar()->addMenu(QStringLiteral("&View"));
    pView->addAction(Action("menuOpen"));
    QMenu* pHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    pHelp->addAction(Action("guide"));
}

void CDesignWindow::BuildToolbar()
{
    QToolBar* pBar = addToolBar(QStringLiteral("Design"));
    pBar->setObjectName(QStringLiteral("designToolbar"));
    pBar->addActions({Action("properties"), Action("undo"), Action("redo")});
    pBar->addSeparator();
    auto spin = [pBar](const char* pszName, const QString& strLabel) {
        pBar->addWidget(new QLabel(strLabel));
        auto* pSpin = new QSpinBox;
        pSpin->setObjectName(QString::fromUtf8(pszName));
        // setValue clamps to this range, so a widget rectangle narrower than 8 px shows up, and is
        // published, as 8.
        pSpin->setRange(8, 16384);
        pSpin->setSuffix(QStringLiteral(" px"));
        pBar->addWidget(pSpin);
        return pSpin;
    };
    m_pWidth = spin("widgetWidth", QStringLiteral(" Width "));
    m_pHeight = spin("widgetHeight", QStringLiteral(" Height "));
    // Either box redraws with both values. The title and the undo actions are left alone, since
    // the size is not part of the record.
    for (QSpinBox* pSpin : {m_pWidth, m_pHeight})
        QObject::connect(pSpin, &QSpinBox::valueChanged, this, [this] {
            m_pCanvas->Render(m_doc.Object(), m_pWidth->value(), m_pHeight->value());
            UpdateStatus();
            Republish();
        });
    pBar->addSeparator();
    pBar->addWidget(new QLabel(QStringLiteral(" Page ")));
    m_pPageWidth = new QComboBox;
    m_pPageWidth->setObjectName(QStringLiteral("pageWidth"));
    // The number is stored as item data beside its text, so "375 px" can be looked up and read
    // back as 375 without parsing.
    for (int nWidth : kPageWidths)
        m_pPageWidth->addItem(QStringLiteral("%1 px").arg(nWidth), nWidth);
    // Connected after the items are added: the first addItem already selects index 0, and the
    // handler should not run for that.
    QObject::connect(m_pPageWidth, &QComboBox::currentIndexChanged, this,
                     [this](int nIndex) { m_pPage->SetPageWidth(m_pPageWidth->itemData(nIndex).toInt()); });
    pBar->addWidget(m_pPageWidth);
    pBar->addAction(Action("menuOpen"));
    pBar->addSeparator();
    pBar->addActions({Action("check"), Action("publish")});
}

// Throws HostError for a width that is not in the box, before anything has changed.
void CDesignWindow::SetPageWidth(int nWidth)
{
    const int nIndex = m_pPageWidth->findData(nWidth);
    if (nIndex < 0)
        throw HostError("the page width is one of 1280, 768, 600 or 375");
    m_pPageWidth->setCurrentIndex(nIndex);
    // The box signals only when its index changes. Asking for 1280 while 1280 is selected would
    // otherwise never reach the page.
    m_pPage->SetPageWidth(nWidth);
}

void CDesignWindow::SetMenuOpen(bool bOpen)
{
    Action("menuOpen")->setChecked(bOpen);
    m_pPage->SetOpen(bOpen);
}

// Each value that really changes runs the handler on its own, so a new width and a new height make
// two publish requests, the first with the old height.
void CDesignWindow::SetWidgetSize(int nWidth, int nHeight)
{
    m_pWidth->setValue(nWidth);
    m_pHeight->setValue(nHeight);
}

// Reached through the document's onChanged after New, Open, Import, Undo and Redo. EditProperties
// calls it directly, because Commit alone does not notify.
void CDesignWindow::OnChanged()
{
    m_pCanvas->Render(m_doc.Object(), m_pWidth->value(), m_pHeight->value());
    Action("undo")->setEnabled(m_doc.CanUndo());
    Action("redo")->setEnabled(m_doc.CanRedo());
    UpdateTitle();
    UpdateStatus();
    Republish();
}

void CDesignWindow::UpdateTitle()
{
    const QString strName =
        m_doc.Path().empty() ? QStringLiteral("Untitled") : QFileInfo(QString::fromStdString(m_doc.Path())).fileName();
    // Qt shows the [*] as the modified mark while setWindowModified is true and hides it
    // otherwise; the title must contain it for the mark to appear.
    setWindowTitle(strName + QStringLiteral("[*] - Tiervane Designer"));
    setWindowModified(m_doc.IsModified());
}

void CDesignWindow::UpdateStatus()
{
    // Items are counted by their links. One gives "1 item"; zero or several give "items".
    const int nItems = m_doc.ItemCount();
    m_pSizeLabel->setText(QStringLiteral("%1 × %2 px  ·  %3 item%4")
                              .arg(m_pWidth->value())
                              .arg(m_pHeight->value())
                              .arg(nItems)
                              .arg(nItems == 1 ? QString() : QStringLiteral("s")));
}

void CDesignWindow::Republish()
{
    // Sends the current history entry, not the live object, so an edit has to be committed before
    // it can appear on the page.
    m_pRepublisher->Request(m_doc.CurrentRecord(), m_pWidth->value(), m_pHeight->value());
}

void CDesignWindow::EditProperties()
{
    m_doc.Object()->Properties(this);
    // The sheet changes the object only on OK; a change becomes one step of the history.
    if (m_doc.Commit())
        OnChanged();
}

void CDesignWindow::RunCheck()
{
    const QString strShown =
        m_doc.Path().empty() ? QStringLiteral("Untitled") : QFileInfo(QString::fromStdString(m_doc.Path())).fileName();
    // A copy of unsaved edits keeps the widget file's folder for its local links.
    const QString strFolder =
        m_doc.Path().empty() ? QString() : QFileInfo(QString::fromStdString(m_doc.Path())).absolutePath();
    const int nFindings = m_pChecks->Run(WidgetFileForChecks(), strShown, strFolder);
    statusBar()->showMessage(nFindings == 0 ? QStringLiteral("Check: nothing found")
                                            : QStringLiteral("Check: %1 finding%2").arg(nFindings).arg(nFindings == 1 ? "" : "s"));
}

QString CDesignWindow::WidgetFileForChecks()
{
    // Local links are checked against the widget file's own folder, so a saved widget is checked
    // where it lies; unsaved edits are checked in a private copy.
    if (!m_doc.Path().empty() && !m_doc.IsModified())
        return QString::fromStdString(m_doc.Path());
    // Static, so the folder lasts until the program ends and is then removed. Each check of
    // unsaved edits writes over the same widget.qvx in it.
    static QTemporaryDir s_dir;
    const QString strCopy = QDir(s_dir.path()).filePath(QStringLiteral("widget.qvx"));
    const auto record = m_doc.CurrentRecord();
    WriteFileAtomically(strCopy.toStdString(), std::string(record.begin(), record.end()));
    return strCopy;
}

// Does not ask about unsaved changes; the callers in this class run MaybeSave first. When loading
// fails, the present widget stays as it was and false is returned. bQuiet drops the message box
// and leaves the report to the caller.
bool CDesignWindow::OpenFile(const QString& strPath, bool bQuiet)
{
    try
    {
        m_doc.Open(strPath.toStdString());
    }
    catch (const HostError& e)
    {
        if (!bQuiet)
            ShowError(QString::fromStdString(e.what()));
        return false;
    }
    // Only a file that did load enters the recent list.
    AddRecentFile(strPath);
    return true;
}

void CDesignWindow::OpenDialog()
{
    // Asked before the file dialog, so Cancel ends the command before a file is chosen.
    if (!MaybeSave())
        return;
    const QString strPath = QFileDialog::getOpenFileName(this, QStringLiteral("Open Widget"), QString(),
                                                         QString::fromUtf8(kWidgetFilter));
    if (!strPath.isEmpty())
        OpenFile(strPath);
}

// False means the widget is still unsaved, whether the write failed or the user cancelled the name
// dialog. MaybeSave passes this on, so a close or an open stops there.
bool CDesignWindow::Save()
{
    if (m_doc.Path().empty())
        return SaveAs();
    try
    {
        m_doc.Save();
    }
    catch (const HostError& e)
    {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
    // Saving does not call onChanged, so the modified mark is cleared here; the page needs no new
    // publish.
    UpdateTitle();
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(QString::fromStdString(m_doc.Path())));
    return true;
}

bool CDesignWindow::SaveAs()
{
    const QString strPath = QFileDialog::getSaveFileName(this, QStringLiteral("Save Widget"),
                                                         QString::fromStdString(m_doc.Path()),
                                                         QString::fromUtf8(kWidgetFilter));
    // An empty name means the dialog was cancelled, which counts as not saved.
    if (strPath.isEmpty())
        return false;
    try
    {
        m_doc.SaveAs(strPath.toStdString());
    }
    catch (const HostError& e)
    {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
    AddRecentFile(strPath);
    UpdateTitle();
    return true;
}

// Needs no MaybeSave: the import becomes one step of the history, and Undo brings the present
// widget back. The document's onChanged refreshes the window.
void CDesignWindow::ImportDialog()
{
    const QString strPath = QFileDialog::getOpenFileName(this, QStringLiteral("Import Widget"), QString(),
                                                         QString::fromUtf8(kWidgetFilter));
    if (strPath.isEmpty())
        return;
    try
    {
        m_doc.Import(strPath.toStdString());
    }
    catch (const HostError& e)
    {
        ShowError(QString::fromStdString(e.what()));
    }
}

// The title, the recent files and the modified mark stay as they are, because the document does
// not take the exported file on.
void CDesignWindow::ExportDialog()
{
    const QString strPath = QFileDialog::getSaveFileName(this, QStringLiteral("Export Widget"), QString(),
                                                         QString::fromUtf8(kWidgetFilter));
    if (strPath.isEmpty())
        return;
    try
    {
        m_doc.ExportTo(strPath.toStdString());
        statusBar()->showMessage(QStringLiteral("Exported %1").arg(strPath));
    }
    catch (const HostError& e)
    {
        ShowError(QString::fromStdString(e.what()));
    }
}

void CDesignWindow::PublishDialog()
{
    const QString strFolder = QFileDialog::getExistingDirectory(this, QStringLiteral("Publish Into"));
    if (strFolder.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try
    {
        const QString strWarnings =
            m_pRepublisher->PublishNow(m_doc.CurrentRecord(), m_pWidth->value(), m_pHeight->value(), strFolder);
        // The wait cursor is put back before a message box opens, here and in the handler below.
        // Override cursors stack, so each set needs exactly one restore.
        QApplication::restoreOverrideCursor();
        if (!strWarnings.isEmpty())
            QMessageBox::warning(this, QStringLiteral("Published with Warnings"), strWarnings);
        statusBar()->showMessage(QStringLiteral("Published into %1").arg(strFolder));
    }
    catch (const HostError& e)
    {
        QApplication::restoreOverrideCursor();
        ShowError(QString::fromStdString(e.what()));
    }
}

void CDesignWindow::PreviewInBrowser()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_pRepublisher->PageFile()));
}

void CDesignWindow::OpenGuide()
{
    if (m_setup.strGuide.isEmpty() || !QFileInfo::exists(m_setup.strGuide))
        ShowError(QStringLiteral("The user guide is not installed (looked for %1).").arg(m_setup.strGuide));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_setup.strGuide));
}

// True means the caller may go on and replace or close the widget. Save gives true only when the
// write succeeded; Cancel, or closing the box, gives false.
bool CDesignWindow::MaybeSave()
{
    if (!m_doc.IsModified())
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tiervane Designer"),
                    QStringLiteral("The widget has changes that are not saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsavedChanges"));
    box.setInformativeText(QStringLiteral("Save them first?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec())
    {
    case QMessageBox::Save:
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// A refused close ignores the event, and the window stays open with no settings written.
void CDesignWindow::closeEvent(QCloseEvent* pEvent)
{
    if (!MaybeSave())
    {
        pEvent->ignore();
        return;
    }
    QSettings settings = Settings();
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("state"), saveState());
    pEvent->accept();
}

void CDesignWindow::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // Qt delivers a drop only when the drag was accepted on entry, so other files are turned away
    // here.
    if (!DroppedWidgetFile(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

void CDesignWindow::dropEvent(QDropEvent* pEvent)
{
    const QString strPath = DroppedWidgetFile(pEvent->mimeData());
    if (strPath.isEmpty())
        return;
    // Accepted before MaybeSave, which may open a modal box; the drop is then settled whatever the
    // answer.
    pEvent->acceptProposedAction();
    if (MaybeSave())
        OpenFile(strPath);
}

// Puts the file at the front of the list. Paths are made absolute so that one file reached in two
// ways has one entry. With 8 files stored, a new one makes 9 and the oldest goes; opening the
// third again only moves it up, and 8 remain.
void CDesignWindow::AddRecentFile(const QString& strPath)
{
    QSettings settings = Settings();
    QStringList files = settings.value(QStringLiteral("recentFiles")).toStringList();
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    files.removeAll(strAbsolute);
    files.prepend(strAbsolute);
    while (files.size() > kRecentFiles)
        files.removeLast();
    settings.setValue(QStringLiteral("recentFiles"), files);
    FillRecentMenu();
}

void CDesignWindow::FillRecentMenu()
{
    m_pRecent->clear();
    const QStringList files = Settings().value(QStringLiteral("recentFiles")).toStringList();
    for (const QString& strFile : files)
        QObject::connect(m_pRecent->addAction(strFile), &QAction::triggered, this, [this, strFile] {
            if (MaybeSave())
                OpenFile(strFile);
        });
    // With nothing stored, the submenu is greyed out rather than opening empty.
    m_pRecent->setEnabled(!files.isEmpty());
}

void CDesignWindow::ShowError(const QString& strText)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tiervane Designer"), strText, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("designError"));
    // Modal: the caller goes on after the user has dismissed the box.
    box.exec();
}
