// The designer's actions, its menus and its toolbar.
#include "design/DesignWindow.h"

#include "design/Outline.h"
#include "design/PageView.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>

namespace
{
// BuildToolbar offers these in this order, each as a text such as "768 px" with the number 768
// beside it as item data.
const int kPageWidths[] = {1280, 768, 600, 375};
} // namespace

// The name given here is the string that BuildMenus and BuildToolbar later hand to Action, so a
// renamed action must be renamed there too. What the action does always runs through Guarded.
QAction* CDesignWindow::AddAction(const char* pszName, const QString& strText, const QKeySequence& keys,
                                  std::function<void()> run)
{
    // The window is the parent and deletes the action, so callers keep the returned pointer only
    // to set it up further.
    auto* pAction = new QAction(strText, this);
    pAction->setObjectName(QString::fromUtf8(pszName));
    // An empty sequence, as "import" and "export" pass it, leaves the action without a shortcut.
    if (!keys.isEmpty())
        pAction->setShortcut(keys);
    // The lambda keeps its own copy of run, because the parameter is gone when the action fires.
    // With the window as context object the connection ends when the window does.
    QObject::connect(pAction, &QAction::triggered, this, [this, run] { Guarded(run); });
    // Belonging to the window makes the shortcut work even for an action that no menu or toolbar
    // shows. BuildItemActions takes this back for the outline's keys.
    addAction(pAction);
    return pAction;
}

// An action that fails says why instead of ending the program.
void CDesignWindow::Guarded(const std::function<void()>& run)
{
    // A HostError ends run at the point where it was thrown, and the rest of run is skipped. Other
    // exception types are not caught here.
    try
    {
        run();
    }
    catch (const HostError& e)
    {
        ShowError(QString::fromStdString(e.what()));
    }
}

// Has to run before BuildMenus and BuildToolbar, which fetch these actions by name, and after
// m_pOutline is set, because BuildItemActions copies that pointer.
void CDesignWindow::BuildActions()
{
    // The standard keys resolve to the platform's own binding. Where a platform has none the
    // sequence is empty, and AddAction sets no shortcut.
    AddAction("new", QStringLiteral("&New"), QKeySequence::New, [this] { NewWidget(); });
    AddAction("open", QStringLiteral("&Open..."), QKeySequence::Open, [this] { OpenDialog(); });
    AddAction("save", QStringLiteral("&Save"), QKeySequence::Save, [this] { Save(); });
    AddAction("saveAs", QStringLiteral("Save &As..."), QKeySequence::SaveAs, [this] { SaveAs(); });
    AddAction("import", QStringLiteral("&Import..."), QKeySequence(), [this] { ImportDialog(); });
    AddAction("export", QStringLiteral("&Export..."), QKeySequence(), [this] { ExportDialog(); });
    AddAction("publish", QStringLiteral("&Publish..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PublishDialog(); });
    AddAction("previewInBrowser", QStringLiteral("Preview in &Browser"), QKeySequence(), [this] { PreviewInBrowser(); });
    AddAction("quit", QStringLiteral("&Quit"), QKeySequence::Quit, [this] { close(); });
    // The history names its steps: "Undo Rename “Blog”".
    QAction* pUndo = m_doc.History().createUndoAction(this, QStringLiteral("&Undo"));
    // The undo stack made this action and keeps its text and enabled state up to date, so it
    // bypasses AddAction and gets its name and shortcut by hand.
    pUndo->setObjectName(QStringLiteral("undo"));
    pUndo->setShortcut(QKeySequence::Undo);
    QAction* pRedo = m_doc.History().createRedoAction(this, QStringLiteral("&Redo"));
    pRedo->setObjectName(QStringLiteral("redo"));
    // Both common redo keys work, whichever one the platform prefers.
    pRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Does for these two what AddAction does for the others: the window has to hold them for their
    // shortcuts to act.
    addActions({pUndo, pRedo});
    AddAction("properties", QStringLiteral("&Properties..."), QKeySequence(Qt::ALT | Qt::Key_Return),
              [this] { EditProperties(); });
    AddAction("check", QStringLiteral("&Check"), QKeySequence(Qt::Key_F7), [this] { RunCheck(); });
    // The function is empty because the work hangs on toggled below, which carries the new checked
    // state.
    QAction* pOpen = AddAction("menuOpen", QStringLiteral("Menu &Open"), QKeySequence(), [] {});
    pOpen->setCheckable(true);
    // Unlike triggered, toggled also fires when code changes the check mark, so the page follows
    // in both cases.
    QObject::connect(pOpen, &QAction::toggled, this, [this](bool bOpen) { m_pPage->SetOpen(bOpen); });
    AddAction("guide", QStringLiteral("User &Guide"), QKeySequence::HelpContents, [this] { OpenGuide(); });
    BuildItemActions();
}

// The outline's keys: they act while the outline has the keyboard, so that typing in the
// inspector keeps its own Delete and clipboard; the Edit menu shows them and runs them anywhere.
void CDesignWindow::BuildItemActions()
{
    // The lambdas below capture this pointer by value, so the outline must exist by now.
    COutline* pOutline = m_pOutline;
    // Each row ties a name, a menu text and a key to the COutline method it runs; a new outline
    // command needs a row here and an entry in BuildMenus.
    const struct
    {
        const char* pszName;
        const char* pszText;
        QKeySequence keys;
        void (COutline::*pfnRun)();
    } kItemActions[] = {
        {"insertItem", "&Insert Item", QKeySequence(Qt::Key_Insert), &COutline::InsertItem},
        {"renameItem", "Re&name Item", QKeySequence(Qt::Key_F2), &COutline::RenameItem},
        {"deleteItem", "&Delete Item", QKeySequence(Qt::Key_Delete), &COutline::DeleteItem},
        {"moveUp", "Move &Up", QKeySequence(Qt::ALT | Qt::Key_Up), &COutline::MoveUp},
        {"moveDown", "Move Do&wn", QKeySequence(Qt::ALT | Qt::Key_Down), &COutline::MoveDown},
        {"indent", "Make Sub-&Item", QKeySequence(Qt::ALT | Qt::Key_Right), &COutline::Indent},
        {"outdent", "Move &Out", QKeySequence(Qt::ALT | Qt::Key_Left), &COutline::Outdent},
        {"copyItem", "&Copy Item", QKeySequence::Copy, &COutline::CopyItem},
        {"cutItem", "Cu&t Item", QKeySequence::Cut, &COutline::CutItem},
        {"pasteItems", "&Paste Items", QKeySequence::Paste, &COutline::PasteItems},
        {"duplicateItem", "Dupli&cate Item", QKeySequence(Qt::CTRL | Qt::Key_D), &COutline::DuplicateItem},
    };
    for (const auto& a : kItemActions)
    {
        // The method pointer is copied into the lambda, since the table is local to this function
        // and gone when the action fires.
        QAction* pAction =
            AddAction(a.pszName, QString::fromUtf8(a.pszText), a.keys, [pOutline, pfn = a.pfnRun] { (pOutline->*pfn)(); });
        // The key now acts only while a widget that holds the action, or one of its children, has
        // the focus.
        pAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // AddAction put the action on the window, and everything in the window is the window's
        // child. Left there, Delete would still fire while the inspector has the focus.
        removeAction(pAction);
        // This decides where the key acts and does not change ownership; the window stays the
        // parent.
        pOutline->addAction(pAction);
    }
    // Stays on the window with the default context, so the key reaches the filter from anywhere in
    // the window. Selecting the old text lets typing replace it.
    QAction* pFind = AddAction("findItem", QStringLiteral("&Find Items"), QKeySequence::Find, [pOutline] {
        pOutline->Filter().setFocus();
        pOutline->Filter().selectAll();
    });
    (void)pFind;
}

// Needs the actions from BuildActions and the dock widgets already in place, since the View menu
// lists the docks that exist at this moment.
void CDesignWindow::BuildMenus()
{
    QMenu* pFile = menuBar()->addMenu(QStringLiteral("&File"));
    pFile->addActions({Action("new"), Action("open")});
    // The submenu is left empty here, and the member keeps it within reach for filling later.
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
    pEdit->addActions({Action("insertItem"), Action("renameItem"), Action("deleteItem"), Action("duplicateItem")});
    pEdit->addSeparator();
    pEdit->addActions({Action("moveUp"), Action("moveDown"), Action("indent"), Action("outdent")});
    pEdit->addSeparator();
    pEdit->addActions({Action("cutItem"), Action("copyItem"), Action("pasteItems"), Action("findItem")});
    pEdit->addSeparator();
    pEdit->addActions({Action("properties"), Action("check")});
    m_pView = menuBar()->addMenu(QStringLiteral("&View"));
    m_pView->addAction(Action("menuOpen"));
    m_pView->addSeparator();
    // A dock created after this loop gets no entry in the View menu.
    for (QDockWidget* pDock : findChildren<QDockWidget*>())
    {
        // The dock owns this action and keeps its check mark in step with its own visibility.
        QAction* pToggle = pDock->toggleViewAction();
        // A dock with the object name "x" gives an action named "xShown".
        pToggle->setObjectName(pDock->objectName() + QStringLiteral("Shown"));
        m_pView->addAction(pToggle);
    }
    QMenu* pHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    pHelp->addAction(Action("guide"));
}

void CDesignWindow::BuildToolbar()
{
    QToolBar* pBar = addToolBar(QStringLiteral("Design"));
    // QMainWindow's saveState and restoreState recognise a toolbar by its object name, so changing
    // it loses a saved position.
    pBar->setObjectName(QStringLiteral("designToolbar"));
    pBar->addActions({Action("insertItem"), Action("deleteItem"), Action("properties"), Action("undo"), Action("redo")});
    pBar->addSeparator();
    // Adds a label and its box in turn. The toolbar takes ownership of both, and the returned
    // pointer is only for access.
    auto spin = [pBar](const char* pszName, const QString& strLabel) {
        pBar->addWidget(new QLabel(strLabel));
        auto* pSpin = new QSpinBox;
        pSpin->setObjectName(QString::fromUtf8(pszName));
        // The same limits that CDesignDocument::ReadSize accepts, so a size set here is also taken
        // when it is read back from the size file. A new box starts at 0 and is raised to 8,
        // before any handler is connected.
        pSpin->setRange(8, 16384);
        pSpin->setSuffix(QStringLiteral(" px"));
        pBar->addWidget(pSpin);
        return pSpin;
    };
    m_pWidth = spin("widgetWidth", QStringLiteral(" Width "));
    m_pHeight = spin("widgetHeight", QStringLiteral(" Height "));
    // Connected only once both members are set, because either box sends both values. SetSize
    // ignores a size equal to the present one.
    for (QSpinBox* pSpin : {m_pWidth, m_pHeight})
        QObject::connect(pSpin, &QSpinBox::valueChanged, this,
                         [this] { m_doc.SetSize(m_pWidth->value(), m_pHeight->value()); });
    pBar->addSeparator();
    pBar->addWidget(new QLabel(QStringLiteral(" Page ")));
    m_pPageWidth = new QComboBox;
    m_pPageWidth->setObjectName(QStringLiteral("pageWidth"));
    // The number travels as item data, so the handler below need not parse it out of the text.
    for (int nWidth : kPageWidths)
        m_pPageWidth->addItem(QStringLiteral("%1 px").arg(nWidth), nWidth);
    // Connected after the filling, so that adding the first entry, which makes it current, does
    // not call the page.
    QObject::connect(m_pPageWidth, &QComboBox::currentIndexChanged, this,
                     [this](int nIndex) { m_pPage->SetPageWidth(m_pPageWidth->itemData(nIndex).toInt()); });
    pBar->addWidget(m_pPageWidth);
    // The same action object as in the View menu, so both places show one check state.
    pBar->addAction(Action("menuOpen"));
    pBar->addSeparator();
    pBar->addActions({Action("check"), Action("publish")});
}
