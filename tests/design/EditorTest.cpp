// The designer as an editor, driven by its keys: the outline builds the menu, the inspector edits
// the selection as it is typed, every action is one named undo step, files get their extension,
// damaged files are named in plain words, and publishing leaves the window free.

#include "DesignerFixture.h"
#include "design/CheckPanel.h"
#include "design/DesignCanvas.h"
#include "design/DesignWindow.h"
#include "design/Inspector.h"
#include "design/LinkText.h"
#include "design/MenuClipboardForm.h"
#include "design/Outline.h"
#include "design/OutlineView.h"
#include "design/PageRepublisher.h"
#include "design/PageView.h"
#include "design/PublishJob.h"
#include "design/RecentFiles.h"
#include "support/FolderFiles.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>

namespace
{
using namespace designtest;

// A file that cannot be opened gives an empty array, the same as an empty file. Callers therefore
// look for content, or compare the result with what they expect, and a missing file then shows as
// a mismatch.
QByteArray ReadBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when `file` goes out of scope, so the bytes are on disk before a window opens
// it. A failed ASSERT returns from this helper alone: the test is marked failed, but its body runs
// on.
void WriteBytes(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The menu as "A(A1,A2),B": labels, sub-items in brackets.
QString TreeOf(const QJsonArray& items)
{
    QStringList parts;
    for (const QJsonValue& value : items)
    {
        // A key that is absent reads as an empty string or an empty array, so an item without
        // "m_SubItems" ends the recursion and adds its bare label. Labels are not escaped, so the
        // tests use labels without commas or brackets.
        const QJsonObject item = value.toObject();
        QString strPart = item[QStringLiteral("m_strText")].toString();
        const QJsonArray sub = item[QStringLiteral("m_SubItems")].toArray();
        if (!sub.isEmpty())
            strPart += QLatin1Char('(') + TreeOf(sub) + QLatin1Char(')');
        parts << strPart;
    }
    return parts.join(QLatin1Char(','));
}

QString TreeOfFile(const QString& strJsonFile)
{
    // A missing or malformed file parses to a null document, and the tree is then the empty
    // string, the same as for a menu with no items.
    return TreeOf(QJsonDocument::fromJson(ReadBytes(strJsonFile)).object()[QStringLiteral("m_Items")].toArray());
}

QString TreeOfWidget(const Json& widget)
{
    // The widget in memory is written out as text and parsed again, so that it goes through the
    // same walk as a saved file and both can be compared with the same strings.
    return TreeOf(QJsonDocument::fromJson(QByteArray::fromStdString(widget.dump())).object()[QStringLiteral("m_Items")].toArray());
}

// Drives one window at a time through its keyboard focus and its named actions. Answers to file
// questions are put into members before the action that asks, and the steps taken are read back
// from the Undo action's text.
class Editor : public CDesignerFixture
{
protected:
    // The reference returned belongs to the window in m_pWindow. A second call destroys that
    // window, so a test that opens again must go on through m_pWindow or the new reference.
    CDesignWindow& OpenWindow(const QString& strFile, const QString& strHost = QStringLiteral(TIERVANE_HOST_PATH))
    {
        CDesignSetup setup = Setup(strHost);
        // Stands in for the file dialogs, which would otherwise wait for a user. The members are
        // read when the window asks, not when it is built, so a test may change them between two
        // actions. The caller may pass no filter pointer.
        setup.choosePath = [this](CDesignSetup::EAsk, const QString&, QString* pFilter) {
            if (pFilter)
                *pFilter = m_strChosenFilter;
            return m_strChosenPath;
        };
        m_pWindow = std::make_unique<CDesignWindow>(*m_pCtx, setup);
        // The result is not checked here, because several tests name a file that does not exist
        // yet and expect an empty new widget.
        m_pWindow->OpenCommandLineFile(strFile);
        m_pWindow->show();
        m_pWindow->activateWindow();
        // Key and Type send to QApplication::focusWidget(), which is null while no window of the
        // application is active. The wait is an EXPECT because ASSERT needs a function returning
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_pWindow.get()));
        return *m_pWindow;
    }

    // A keystroke to whatever has the keyboard, as a user gives it.
    void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The focus is looked up for each key, since a key may move it: Insert opens an editor on
        // the new label, the text goes there, and Return hands the keyboard back to the outline.
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr) << "nothing has the keyboard";
        QTest::keyClick(pFocus, Qt::Key(nKey), modifiers);
        // What a key starts later in the event loop (an editor commits its text so) is done before the next.
        QCoreApplication::processEvents();
    }

    // The whole text goes to the widget that had the focus at the start. Unlike Key, this does not
    // run the event loop afterwards; the Return or Escape that follows does.
    void Type(const QString& strText)
    {
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr);
        QTest::keyClicks(pFocus, strText);
    }

    // The text as the menu shows it, with the mnemonic's ampersand, so expected strings begin with
    // "&Undo ".
    QString UndoText() const { return m_pWindow->Action("undo")->text(); }

    QString File(const char* pszName) const { return m_dir.filePath(QString::fromUtf8(pszName)); }

    // Both stay as set until a test changes them, so a test that triggers several file actions
    // sets them again before each.
    QString m_strChosenPath, m_strChosenFilter;
};

TEST_F(Editor, KeysAloneBuildAMenuThatSaveWritesAndUndoPutsBack)
{
    const QString strFile = File("new.json");
    CDesignWindow& window = OpenWindow(strFile);
    EXPECT_FALSE(QFileInfo::exists(strFile));
    EXPECT_EQ(window.Document().ItemCount(), 0) << "a new widget starts with an empty menu";
    ASSERT_TRUE(window.Outline().View().hasFocus()) << "the outline has the keyboard when the window opens";

    // The first Insert puts Alpha into the empty menu; the second, with Alpha selected, puts Beta
    // after it at the same level. The second round also relies on Return giving the keyboard back
    // to the outline.
    for (const char* pszLabel : {"Alpha", "Beta"})
    {
        Key(Qt::Key_Insert);
        Type(QString::fromUtf8(pszLabel));
        Key(Qt::Key_Return);
    }
    // Alt+Right makes Beta a sub-item: Alpha(Beta). Insert then adds Gamma beside Beta:
    // Alpha(Beta,Gamma). Alt+Left takes Gamma out to stand after its parent: Alpha(Beta),Gamma,
    // which is what the save must write.
    Key(Qt::Key_Right, Qt::AltModifier);
    Key(Qt::Key_Insert);
    Type(QStringLiteral("Gamma"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Left, Qt::AltModifier);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(TreeOfFile(strFile), QStringLiteral("Alpha(Beta),Gamma"));
    EXPECT_FALSE(window.isWindowModified());

    EXPECT_EQ(UndoText(), QStringLiteral("&Undo Move \u201CGamma\u201D"));
    // Saving keeps the history, so Undo can step back past the saved state. The window is then
    // modified again, and the second save writes the older tree.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window.isWindowModified());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(TreeOfFile(strFile), QStringLiteral("Alpha(Beta,Gamma)"));
    EXPECT_EQ(UndoText(), QStringLiteral("&Undo Insert \u201CGamma\u201D")) << "a typed label names its insertion";
}

// A menu A(A1,A2),B,C; each case selects an item, gives its keys, and must give the tree and one
// named step that Undo takes back.
TEST_F(Editor, OutlineKeysChangeTheTreeInOneNamedStepEach)
{
    const QString strFile = File("menu.json");
    WriteBytes(strFile, R"({"m_Items": [{"m_strText": "A", "m_SubItems": [{"m_strText": "A1"}, {"m_strText": "A2"}]},
                                         {"m_strText": "B"}, {"m_strText": "C"}]})");
    CDesignWindow& window = OpenWindow(strFile);
    const QString strStart = QStringLiteral("A(A1,A2),B,C");
    // Every case expects this starting tree and is undone back to it, so a wrong start would make
    // all the later comparisons meaningless.
    ASSERT_EQ(TreeOfWidget(window.Document().Widget()), strStart);
    struct CStroke
    {
        int nKey;
        Qt::KeyboardModifiers modifiers;
        const char* pszText; // typed after the key, then Enter; null: nothing typed
    };
    // Paths are indices from the top level down, counted from 0: {0} is A, {0, 1} is A2 and {1} is
    // B. For Alt+Left on {0, 0}, A1 leaves A's sub-items and lands right after A, giving
    // A(A2),A1,B,C.
    const struct
    {
        const char* pszName;
        ItemPath selected;
        std::vector<CStroke> strokes;
        const char* pszTree;
        const char* pszUndo; // empty: no step at all
    } cases[] = {
        {"F2 renames", {1}, {{Qt::Key_F2, Qt::NoModifier, "Bee"}}, "A(A1,A2),Bee,C", "Rename \u201CBee\u201D"},
        {"Delete takes the sub-items along", {0}, {{Qt::Key_Delete, Qt::NoModifier, nullptr}}, "B,C", "Delete \u201CA\u201D"},
        {"Alt+Up", {2}, {{Qt::Key_Up, Qt::AltModifier, nullptr}}, "A(A1,A2),C,B", "Move \u201CC\u201D"},
        {"Alt+Down", {0}, {{Qt::Key_Down, Qt::AltModifier, nullptr}}, "B,A(A1,A2),C", "Move \u201CA\u201D"},
        {"Alt+Down on the last does nothing", {2}, {{Qt::Key_Down, Qt::AltModifier, nullptr}}, "A(A1,A2),B,C", ""},
        {"Alt+Right: last sub-item of the one above", {1}, {{Qt::Key_Right, Qt::AltModifier, nullptr}}, "A(A1,A2,B),C",
         "Move \u201CB\u201D"},
        {"Alt+Left: after its parent", {0, 0}, {{Qt::Key_Left, Qt::AltModifier, nullptr}}, "A(A2),A1,B,C",
         "Move \u201CA1\u201D"},
        {"Insert among sub-items", {0, 0}, {{Qt::Key_Insert, Qt::NoModifier, "X"}}, "A(A1,X,A2),B,C", "Insert \u201CX\u201D"},
        {"Ctrl+D", {0}, {{Qt::Key_D, Qt::ControlModifier, nullptr}}, "A(A1,A2),A(A1,A2),B,C", "Duplicate \u201CA\u201D"},
        {"Ctrl+C, Ctrl+V pastes after the selection", {0, 1},
         {{Qt::Key_C, Qt::ControlModifier, nullptr}, {Qt::Key_V, Qt::ControlModifier, nullptr}}, "A(A1,A2,A2),B,C",
         "Paste \u201CA2\u201D"},
        {"Ctrl+X", {1}, {{Qt::Key_X, Qt::ControlModifier, nullptr}}, "A(A1,A2),C", "Cut \u201CB\u201D"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // index() counts the steps applied, not those stored, so it comes back to the same number
        // after each Undo although the undone step is still there for Redo. The next case's step
        // replaces it.
        const int nSteps = window.Document().History().index();
        window.Outline().Select(c.selected);
        // Keys go to the focused widget, and the case before may have left a label editor or its
        // text behind, so the outline is given the keyboard again for each case.
        window.Outline().View().setFocus();
        for (const CStroke& stroke : c.strokes)
        {
            Key(stroke.nKey, stroke.modifiers);
            if (!stroke.pszText)
                continue;
            Type(QString::fromUtf8(stroke.pszText));
            Key(Qt::Key_Return);
        }
        EXPECT_EQ(TreeOfWidget(window.Document().Widget()), QString::fromUtf8(c.pszTree));
        // A case that changes nothing has no step of its own to take back, so it must leave the
        // loop body before Undo is called.
        if (*c.pszUndo == 0)
        {
            EXPECT_EQ(window.Document().History().index(), nSteps);
            continue;
        }
        // Exactly one step, even when a case has two strokes or types a label: Insert followed by
        // "X" and Enter counts once, and Ctrl+C before Ctrl+V adds nothing.
        EXPECT_EQ(window.Document().History().index(), nSteps + 1);
        EXPECT_EQ(UndoText(), QStringLiteral("&Undo ") + QString::fromUtf8(c.pszUndo));
        window.Document().Undo();
        EXPECT_EQ(TreeOfWidget(window.Document().Widget()), strStart);
    }

    // Escape on a new item's label takes the item back out, leaving no step.
    const int nSteps = window.Document().History().index();
    window.Outline().Select({1});
    Key(Qt::Key_Insert);
    Type(QStringLiteral("Gone"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(TreeOfWidget(window.Document().Widget()), strStart);
    EXPECT_EQ(window.Document().History().index(), nSteps);
    // Every case was undone and the cancelled item left no step, so the history stands where it
    // did when the file was opened, and the document counts as unmodified.
    EXPECT_FALSE(window.Document().IsModified());
}

TEST_F(Editor, TheOutlineDropsOnTheInsertionLineAndFiltersByLabel)
{
    const QString strFile = File("menu.json");
    WriteBytes(strFile, R"({"m_Items": [{"m_strText": "Home"}, {"m_strText": "Blog"}, {"m_strText": "Work",
                                         "m_SubItems": [{"m_strText": "Web"}]}]})");
    CDesignWindow& window = OpenWindow(strFile);
    COutlineView& view = window.Outline().View();
    view.expandAll();
    // Measured once, with the tree unfolded, and used for all three cases. That holds because each
    // case ends with Undo, which puts Work back on the same row.
    const QRect rcWork = view.visualRect(view.model()->index(2, 0));
    const struct
    {
        const char* pszName;
        QPoint point;
        COutlineView::EDrop where;
        const char* pszTree;
    } cases[] = {
        {"the top edge: above", QPoint(rcWork.center().x(), rcWork.top() + 1), COutlineView::EDrop::Above,
         "Blog,Home,Work(Web)"},
        {"the middle: inside", rcWork.center(), COutlineView::EDrop::Inside, "Blog,Work(Web,Home)"},
        {"the bottom edge: below", QPoint(rcWork.center().x(), rcWork.bottom() - 1), COutlineView::EDrop::Below,
         "Blog,Work(Web),Home"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Model indexes are fetched anew in each round, since the move and the Undo change the
        // model and an index kept from the round before may no longer be valid.
        const QModelIndex home = view.model()->index(0, 0);
        const QModelIndex work = view.model()->index(2, 0);
        QModelIndex target;
        COutlineView::EDrop where{};
        // The place is worked out from the point first and then handed to onDropped directly,
        // without a real drag. While Home is still there, Work is at 2; once Home is taken out it
        // is at 1. So "above" puts Home at 1 and "below" puts it at 2, after Work and its
        // sub-items.
        ASSERT_TRUE(view.DropPlace(c.point, target, where));
        EXPECT_EQ(target, work);
        EXPECT_EQ(where, c.where);
        view.onDropped(home, target, where);
        EXPECT_EQ(TreeOfWidget(window.Document().Widget()), QString::fromUtf8(c.pszTree));
        EXPECT_EQ(UndoText(), QStringLiteral("&Undo Move \u201CHome\u201D"));
        window.Document().Undo();
    }

    // The filter keeps the rows whose label matches, and their parents.
    window.Outline().Filter().setText(QStringLiteral("we"));
    // "we" matches "Web" whatever the case, but not "Work", which stays only as Web's parent.
    // rowCount() without an argument counts top-level rows, so Web itself is not in the 1 here,
    // nor in the 3 once the filter is cleared.
    ASSERT_EQ(view.model()->rowCount(), 1);
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), QStringLiteral("Work"));
    EXPECT_EQ(view.model()->index(0, 0, view.model()->index(0, 0)).data().toString(), QStringLiteral("Web"));
    window.Outline().Filter().clear();
    EXPECT_EQ(view.model()->rowCount(), 3);
}

TEST_F(Editor, TheClipboardCarriesItemsInTheSheetsFormWithoutColours)
{
    Json items = Json::array({itemtree::NewItem(QStringLiteral("Work"), QStringLiteral("#CCE5FF"))});
    items[0]["m_strURL"] = "https://example.test/work";
    // The sub-item is given a letter outside ASCII, so the round trip also shows that the encoding
    // keeps such text, and that sub-items travel with their parent.
    items[0]["m_SubItems"].push_back(itemtree::NewItem(QStringLiteral("Web \u00E9"), QString()));
    const Json back = menuclipboard::Decode(menuclipboard::Encode(items));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]["m_strText"], "Work");
    EXPECT_EQ(back[0]["m_strURL"], "https://example.test/work");
    EXPECT_TRUE(back[0]["m_crColor"].is_null()) << "colours do not travel";
    ASSERT_EQ(back[0]["m_SubItems"].size(), 1u);
    EXPECT_EQ(back[0]["m_SubItems"][0]["m_strText"], "Web \u00E9");
    // The length 4 is given because the bytes contain zeros: without it, QByteArray would stop at
    // the first one and hold a single byte. Data that cannot be decoded must throw, not come back
    // as an empty menu.
    EXPECT_THROW(menuclipboard::Decode(QByteArray("\x05\x00\x00\x00", 4)), HostError);
}

// The sheet's menu page: its Copy (606) or Paste (1182) button, then OK or Cancel.
void PressOnTheSheet(QWidget* pSheet, const char* pszButton, bool bOK)
{
    auto* pButton = pSheet->findChild<QPushButton*>(QString::fromUtf8(pszButton));
    ASSERT_NE(pButton, nullptr);
    // A click on a disabled button does nothing and reports nothing, so this is checked first;
    // otherwise the failure would show up only later, as a wrong tree.
    ASSERT_TRUE(pButton->isEnabled()) << pszButton;
    QTest::mouseClick(pButton, Qt::LeftButton);
    auto* pBox = pSheet->findChild<QDialogButtonBox*>();
    ASSERT_NE(pBox, nullptr);
    // OK takes the sheet's changes into the document as one "Properties" step. Cancel drops them,
    // but what Copy put on the clipboard stays there for the outline to paste.
    QTest::mouseClick(pBox->button(bOK ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
}

TEST_F(Editor, ItemsCopiedInTheOutlinePasteInTheSheetAndTheSheetsMenuPastesInTheOutline)
{
    const QString strFile = File("menu.json");
    WriteBytes(strFile, R"({"m_Items": [{"m_strText": "Home"}, {"m_strText": "Work", "m_strURL": "https://example.test/",
                                         "m_SubItems": [{"m_strText": "Web"}]}]})");
    CDesignWindow& window = OpenWindow(strFile);
    window.Outline().Select({1});
    Key(Qt::Key_C, Qt::ControlModifier);
    // The sheet's Paste takes the clipboard's items as the whole menu.
    OnNextModal([](QWidget* pSheet) { PressOnTheSheet(pSheet, "1182", true); });
    // The result is checked as soon as this call returns, so the handler that presses the sheet's
    // buttons has to be set up before it.
    window.EditProperties();
    EXPECT_EQ(TreeOfWidget(window.Document().Widget()), QStringLiteral("Work(Web)"));
    EXPECT_EQ(itemtree::Text(*window.Document().Item({0}), "m_strURL"), QStringLiteral("https://example.test/"));
    EXPECT_EQ(UndoText(), QStringLiteral("&Undo Properties"));
    // Brings back Home,Work(Web), the menu that the second half copies from the sheet.
    window.Document().Undo();

    // The sheet's Copy takes its whole menu; the outline pastes it after the selection.
    OnNextModal([](QWidget* pSheet) { PressOnTheSheet(pSheet, "606", false); });
    window.EditProperties();
    // The sheet had the keyboard while it was open. The window must be active again before Key can
    // find a focused widget.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Outline().Select({0});
    window.Outline().View().setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    // The whole menu, Home and Work(Web), goes in after the Home at index 0, so the copies stand
    // between the original Home and the original Work. The step is named after the first item
    // pasted and counts the others: two items give "and 1 more".
    EXPECT_EQ(TreeOfWidget(window.Document().Widget()), QStringLiteral("Home,Home,Work(Web),Work(Web)"));
    EXPECT_EQ(UndoText(), QStringLiteral("&Undo Paste \u201CHome\u201D and 1 more"));
}

TEST_F(Editor, WidthAndHeightAreOneNamedStepAndKeptBesideTheFile)
{
    const QString strFile = File("menu.qvx");
    CDesignWindow& window = OpenWindow(strFile);
    window.SetWidgetSize(300, 60);
    EXPECT_EQ(window.findChild<QSpinBox*>(QStringLiteral("widgetWidth"))->value(), 300);
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(UndoText(), QStringLiteral("&Undo Resize to 300 \u00D7 60 px"));
    window.Action("save")->trigger();
    // The size is written to a file of its own, named after the widget's file with ".rect" added,
    // here "menu.qvx.rect". The whole content is compared, including the line end.
    EXPECT_EQ(ReadBytes(strFile + QStringLiteral(".rect")), QByteArray("300x60\n"));

    // Typing into the spin box goes through the same step; Undo back to the saved state is clean.
    window.findChild<QSpinBox*>(QStringLiteral("widgetHeight"))->setValue(90);
    EXPECT_TRUE(window.isWindowModified());
    // The first resize was saved and the height of 90 is a second step. Undoing that one step goes
    // back to 300 by 60, the state on disk, so the window is no longer marked as modified.
    window.Action("undo")->trigger();
    EXPECT_EQ(window.Document().Height(), 60);
    EXPECT_FALSE(window.isWindowModified());

    // This destroys the first window, so `window` must not be used below. The new one has just the
    // files to go by, which shows that the size was read back from disk.
    OpenWindow(strFile);
    EXPECT_EQ(m_pWindow->Document().Width(), 300);
    EXPECT_EQ(m_pWindow->Document().Height(), 60);
    EXPECT_EQ(m_pWindow->findChild<QSpinBox*>(QStringLiteral("widgetHeight"))->value(), 60);
}

TEST_F(Editor, TheInspectorEditsAsItIsTypedInOneStepPerField)
{
    const QString strFile = File("menu.json");
    WriteBytes(strFile, R"({"m_Items": [{"m_strText": "Home"}, {"m_strText": "B"}]})");
    CDesignWindow& window = OpenWindow(strFile);
    // Counted before the typing starts, so the wait below can tell a publish that finished
    // afterwards from those before it.
    const int nPublished = window.Republisher().FinishedCount();
    window.Outline().Select({1});
    EXPECT_EQ(window.Inspector().Shown(), (ItemPath{1}));
    auto* pLabel = window.Inspector().findChild<QLineEdit*>(QStringLiteral("inspectorLabel"));
    ASSERT_NE(pLabel, nullptr);
    pLabel->setFocus();
    QTest::keyClick(pLabel, Qt::Key_End);
    QTest::keyClick(pLabel, Qt::Key_L);
    EXPECT_EQ(itemtree::Label(*window.Document().Item({1})), QStringLiteral("Bl")) << "each keystroke is a change";
    QTest::keyClicks(pLabel, QStringLiteral("og"));
    EXPECT_EQ(itemtree::Label(*window.Document().Item({1})), QStringLiteral("Blog"));
    EXPECT_EQ(window.Outline().View().model()->index(1, 0).data().toString(), QStringLiteral("Blog"));
    // The keys l, o and g each changed the document but were merged into one step, and its name
    // follows the latest label, not the first keystroke's "Bl".
    EXPECT_EQ(UndoText(), QStringLiteral("&Undo Rename \u201CBlog\u201D"));
    // The count alone is not enough: a publish started before the last key may finish after the
    // count was taken, with an older label. The page's content is therefore checked too, once no
    // publish is running.
    ASSERT_TRUE(WaitFor([&] {
        return !window.Republisher().IsBusy() && window.Republisher().FinishedCount() > nPublished &&
               ReadBytes(window.Republisher().PageFile()).contains("Blog");
    })) << "the page follows the typing";
    window.Document().Undo();
    EXPECT_EQ(itemtree::Label(*window.Document().Item({1})), QStringLiteral("B")) << "the typing was one step";
    EXPECT_EQ(pLabel->text(), QStringLiteral("B"));

    // With no item selected the inspector edits the widget.
    window.Outline().Select({});
    // An empty path stands for the widget itself, and the inspector then offers the widget's
    // fields, such as the font.
    EXPECT_TRUE(window.Inspector().Shown().isEmpty());
    auto* pFont = window.Inspector().findChild<QLineEdit*>(QStringLiteral("inspectorFont"));
    ASSERT_NE(pFont, nullptr);
    pFont->selectAll();
    QTest::keyClicks(pFont, QStringLiteral("Georgia"));
    EXPECT_EQ(window.Document().Widget()["m_strFontName"], "Georgia");
    EXPECT_EQ(UndoText(), QStringLiteral("&Undo Change Font"));
}

TEST_F(Editor, TheLinkFieldNeverDoublesTheSchemeAndMarksEmptyAndMalformedLinks)
{
    const QString strFile = File("menu.json");
    WriteBytes(strFile, R"({"m_Items": [{"m_strText": "Home", "m_strURL": "https://example.test/"}]})");
    CDesignWindow& window = OpenWindow(strFile);
    window.Outline().Select({0});
    auto* pKind = window.Inspector().findChild<QComboBox*>(QStringLiteral("inspectorLinkKind"));
    auto* pLink = window.Inspector().findChild<QLineEdit*>(QStringLiteral("inspectorLink"));
    ASSERT_TRUE(pKind && pLink);
    EXPECT_EQ(pLink->text(), QStringLiteral("https://example.test/"));
    const struct
    {
        linktext::EKind kind;
        const char* pszTyped;
        const char* pszStored;
        const char* pszProblem; // a part of what the field says; empty: nothing
    } cases[] = {
        {linktext::EKind::Web, "https://blog.example.com/", "https://blog.example.com/", ""},
        {linktext::EKind::Web, "http://https://blog.example.com/", "https://blog.example.com/", ""},
        {linktext::EKind::Web, "blog.example.com", "https://blog.example.com", ""},
        {linktext::EKind::Web, "", "", "the link is empty"},
        {linktext::EKind::Web, "https:///nohost", "https:///nohost", "without a valid host"},
        {linktext::EKind::Email, "mailto:me@example.test", "mailto:me@example.test", ""},
        {linktext::EKind::Email, "me", "mailto:me", "without an address"},
        {linktext::EKind::Bookmark, "top", "#top", ""},
        {linktext::EKind::File, "/srv/a.pdf", "file:///srv/a.pdf", ""},
        {linktext::EKind::Page, "contact", "contact", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszTyped);
        // QComboBox emits activated() when a user chooses, not when the index is set from code, so
        // the test emits it itself. The entries must stand in the order of linktext::EKind, as the
        // enumerator's value is used as the index.
        pKind->setCurrentIndex(int(c.kind));
        emit pKind->activated(int(c.kind));
        pLink->setFocus();
        pLink->selectAll();
        // keyClicks with an empty string would send no key and leave the old link in place, so the
        // selected text is erased with Backspace instead.
        if (*c.pszTyped)
            QTest::keyClicks(pLink, QString::fromUtf8(c.pszTyped));
        else
            QTest::keyClick(pLink, Qt::Key_Backspace);
        EXPECT_EQ(itemtree::Text(*window.Document().Item({0}), "m_strURL"), QString::fromUtf8(c.pszStored));
        if (*c.pszProblem)
            EXPECT_TRUE(window.Inspector().LinkProblem().contains(QString::fromUtf8(c.pszProblem)))
                << window.Inspector().LinkProblem().toStdString();
        else
            EXPECT_EQ(window.Inspector().LinkProblem(), QString());
    }

    // No mark where the page writes no link: an item with sub-items opens them, and the levels
    // below the second are not on the page.
    const QString strTree = File("tree.json");
    WriteBytes(strTree, R"({"m_Items": [{"m_strText": "Work", "m_SubItems": [{"m_strText": "Web",
        "m_SubItems": [{"m_strText": "Deep"}]}]}, {"m_strText": "Blog"}]})");
    ASSERT_TRUE(window.OpenFile(strTree, true));
    // Work at {0} has sub-items to open, so its empty link is not marked. Web at {0, 0} has one
    // too, but that is on the third level and not on the page, so Web is marked like Blog at {1}.
    const struct
    {
        ItemPath path;
        bool bMarked;
    } places[] = {{{0}, false}, {{0, 0}, true}, {{0, 0, 0}, false}, {{1}, true}};
    for (const auto& p : places)
    {
        SCOPED_TRACE(::testing::PrintToString(p.path));
        window.Outline().Select(p.path);
        EXPECT_EQ(window.Inspector().LinkProblem().contains(QStringLiteral("the link is empty")), p.bMarked);
    }
}

TEST_F(Editor, FilesGetTheirExtensionAndDamagedOnesAreNamedInPlainWords)
{
    CDesignWindow& window = OpenWindow(File("first.qvx"));
    // An extension that was typed wins over the filter: "kept.json" stays JSON under the *.qvx
    // filter. Without one, the filter decides, and a filter that names both kinds gives .qvx.
    const struct
    {
        const char* pszAction;
        const char* pszTyped;
        const char* pszFilter;
        const char* pszWritten;
        char cFirst; // JSON begins with '{'; a record does not
    } cases[] = {
        {"saveAs", "named", "JSON descriptions (*.json)", "named.json", '{'},
        {"saveAs", "plain", "Widget files (*.qvx *.json)", "plain.qvx", 0},
        {"export", "out", "JSON descriptions (*.json)", "out.json", '{'},
        {"export", "kept.json", "Project records (*.qvx)", "kept.json", '{'},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWritten);
        m_strChosenPath = File(c.pszTyped);
        m_strChosenFilter = QString::fromUtf8(c.pszFilter);
        window.Action(c.pszAction)->trigger();
        const QByteArray bytes = ReadBytes(File(c.pszWritten));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes.startsWith('{'), c.cFirst == '{');
        // When an extension was added, no file may be left under the bare name that was typed. For
        // "kept.json" the two names are the same, and the second half of the condition lets it
        // pass.
        EXPECT_FALSE(QFileInfo::exists(File(c.pszTyped)) && QString::fromUtf8(c.pszTyped) != QString::fromUtf8(c.pszWritten));
    }
    EXPECT_EQ(window.Document().Path(), File("plain.qvx").toStdString()) << "Export keeps the widget's own file";

    // A damaged file given on the command line: the window still opens, and says what is wrong.
    const QString strBroken = File("broken.json");
    // The comma before the closing brace on the third line is the error, so that is the line the
    // message has to name.
    WriteBytes(strBroken, "{\n  \"m_Items\": [\n    {\"m_strText\": \"A\",}\n");
    EXPECT_FALSE(window.OpenCommandLineFile(strBroken));
    EXPECT_TRUE(window.isVisible());
    const QString strSaid = window.StatusText();
    EXPECT_TRUE(strSaid.startsWith(QStringLiteral("Cannot open broken.json: "))) << strSaid.toStdString();
    EXPECT_TRUE(strSaid.contains(QStringLiteral("line 3, column "))) << strSaid.toStdString();
    EXPECT_FALSE(strSaid.contains(QStringLiteral("json.exception"))) << strSaid.toStdString();
    // An open that fails leaves the document from before in place, with its path, so a later Save
    // still goes to plain.qvx.
    EXPECT_EQ(window.Document().Path(), File("plain.qvx").toStdString());
}

TEST_F(Editor, PublishRunsBesideTheWindowAndItsFailureIsSaid)
{
    const QString strFile = File("menu.json");
    WriteBytes(strFile, R"({"m_Items": [{"m_strText": "Home", "m_strURL": "https://example.test/"}]})");
    CDesignWindow& window = OpenWindow(strFile);
    // The window's own page is published first; what that says would follow, and replace, what the
    // publish says.
    ASSERT_TRUE(WaitFor([&] { return !window.Republisher().IsBusy(); }));
    m_strChosenPath = File("site");
    ASSERT_TRUE(QDir().mkpath(m_strChosenPath));
    window.Action("publish")->trigger();
    // Checked right after the trigger: were the publish run to its end inside the action, the job
    // would already have stopped here.
    EXPECT_TRUE(window.PublishJob().IsRunning()) << "Publish returns at once, the publish runs on";
    ASSERT_TRUE(WaitFor([&] { return !window.PublishJob().IsRunning(); }));
    // Waited for separately, since the status text may be set a little after the job has stopped
    // running.
    EXPECT_TRUE(WaitFor([&] { return window.StatusText().startsWith(QStringLiteral("Published into")); }))
        << window.StatusText().toStdString();
    EXPECT_TRUE(ReadBytes(QDir(m_strChosenPath).filePath(QStringLiteral("index.html"))).contains("Home"));

    // A host that cannot run: the failure is said in a message, the window goes on.
    OpenWindow(strFile, File("no-such-host"));
    // The message comes from the event loop some time after the action returns, so the handler
    // sets this flag and the test waits for it. The handler also closes the box, which would
    // otherwise hold up the window.
    bool bSaid = false;
    OnNextModal([&](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        ASSERT_NE(pBox, nullptr);
        bSaid = pBox->text().contains(QStringLiteral("failed"));
        pBox->accept();
    });
    m_pWindow->Action("publish")->trigger();
    EXPECT_TRUE(WaitFor([&] { return bSaid; }));
    EXPECT_FALSE(m_pWindow->Page().IsLive()) << "without a web engine the window shows the outline and the picture";
}

TEST_F(Editor, APublishOfThePageThatTakesLongerThanAMomentShowsProgress)
{
    // A host whose publishes take three seconds, then publish as the real one does.
    const QString strHost = File("slow-host.sh");
    // "$@" in quotes passes the window's arguments on unchanged, and exec puts the real host in
    // the shell's place, so its exit code is what the window sees.
    WriteBytes(strHost, QStringLiteral("#!/bin/sh\nsleep 3\nexec '%1' \"$@\"\n").arg(QStringLiteral(TIERVANE_HOST_PATH)).toUtf8());
    // WriteBytes makes an ordinary file, which cannot be started as a program until the owner is
    // given the right to execute it.
    QFile(strHost).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CDesignWindow& window = OpenWindow(File("menu.json"), strHost);
    QWidget* pProgress = window.findChild<QWidget*>(QStringLiteral("republishProgress"));
    ASSERT_NE(pProgress, nullptr);
    QElapsedTimer clock;
    clock.start();
    window.SetWidgetSize(120, 40);
    EXPECT_FALSE(pProgress->isVisible()) << "not at once";
    // The limit is below the script's three seconds of sleep, so the progress must come while the
    // publish is still running. The 300 ms checked next are the other bound: a progress that
    // flashes up at once would fail.
    ASSERT_TRUE(WaitFor([&] { return pProgress->isVisible(); }, 2800)) << "no progress while the publish ran";
    EXPECT_GE(clock.elapsed(), 300);
    ASSERT_TRUE(WaitFor([&] { return !window.Republisher().IsBusy(); }));
    EXPECT_FALSE(pProgress->isVisible()) << "the progress goes with the publish";
}

TEST_F(Editor, TheViewMenuShowsAndHidesEveryPanelAndTheWindowFitsTheScreen)
{
    CDesignWindow& window = OpenWindow(File("menu.qvx"));
    const QList<QDockWidget*> docks = window.findChildren<QDockWidget*>();
    ASSERT_EQ(docks.size(), 4);
    for (QDockWidget* pDock : docks)
    {
        SCOPED_TRACE(pDock->objectName().toStdString());
        // Each panel's action is found by the panel's object name with "Shown" added, so a new
        // dock needs an action named this way, and the count of four above must be raised.
        QAction* pToggle = window.Action((pDock->objectName() + QStringLiteral("Shown")).toUtf8().constData());
        ASSERT_NE(pToggle, nullptr);
        EXPECT_TRUE(pDock->isVisible());
        pToggle->trigger();
        EXPECT_FALSE(pDock->isVisible());
        pToggle->trigger();
        EXPECT_TRUE(pDock->isVisible());
    }
    // frameGeometry() includes the title bar and borders, so the whole window has to fit in the
    // area the desktop leaves free, not just its contents.
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
}

TEST_F(Editor, PageClicksSelectInTheOutlineThePictureOpensTheSheetAndTheFirstRunShowsAHint)
{
    const QString strFile = File("menu.json");
    WriteBytes(strFile, R"({"m_Items": [{"m_strText": "Home"}, {"m_strText": "Work",
                                         "m_SubItems": [{"m_strText": "Web", "m_SubItems": [{"m_strText": "Deep"}]}]}]})");
    CDesignWindow& window = OpenWindow(strFile);
    ASSERT_TRUE(window.Page().onItemClicked);
    // The callback that the window sets on its page is called directly, so a click in the page can
    // be tested without a web engine.
    window.Page().onItemClicked({1, 0});
    EXPECT_EQ(window.Outline().Current(), (ItemPath{1, 0}));
    // Here index(1, 0) means row 1, column 0, which is Work, and not the path {1, 0}. Selecting
    // Web has to unfold its parent, or the selected row would be out of sight.
    EXPECT_TRUE(window.Outline().View().isExpanded(window.Outline().View().model()->index(1, 0)));
    EXPECT_EQ(window.Inspector().Shown(), (ItemPath{1, 0}));
    EXPECT_EQ(window.Page().HighlightedItem(), (QList<int>{1, 0})) << "the outline's selection is marked in the page";

    // The third level is not shown on the page, and the outline says so.
    const QModelIndex web = window.Outline().View().model()->index(0, 0, window.Outline().View().model()->index(1, 0));
    EXPECT_TRUE(window.Outline().View().model()->index(0, 0, web).data(Qt::ToolTipRole).toString().startsWith(
        QStringLiteral("Not shown")));
    EXPECT_TRUE(window.Outline().View().model()->index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());

    // A double click on the widget's picture opens the properties sheet.
    bool bSheet = false;
    OnNextModal([&](QWidget* pSheet) {
        bSheet = pSheet->findChild<QDialogButtonBox*>() != nullptr;
        pSheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseDClick(&window.Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(bSheet);

    // A second window on a file that does not exist, so its menu is empty and the outline shows
    // its hint. `window` is gone from here on.
    OpenWindow(File("first.json"));
    EXPECT_TRUE(m_pWindow->Page().IsOpen()) << "the menu stands open from the start";
    EXPECT_EQ(m_pWindow->Outline().View().model()->rowCount(), 0);
    EXPECT_TRUE(m_pWindow->Outline().View().strHint.contains(QStringLiteral("Insert")));
}

TEST_F(Editor, RecentFilesThatAreGoneAreDropped)
{
    const QString strKept = File("kept.json"), strGone = File("gone.json");
    WriteBytes(strKept, "{}");
    WriteBytes(strGone, "{}");
    CRecentFiles recent;
    recent.Add(strKept);
    recent.Add(strGone);
    // The file added last comes first. The list holds just these two because SetUp has cleared the
    // designer's settings.
    EXPECT_EQ(recent.Files(), (QStringList{strGone, strKept}));
    QFile::remove(strGone);
    EXPECT_EQ(recent.Files(), QStringList{strKept});
    // Reading the list also writes it back without the missing file, so the stored setting is
    // looked at directly rather than through CRecentFiles, which would filter it again.
    EXPECT_EQ(QSettings(QStringLiteral("Tiervane"), QStringLiteral("designer")).value(QStringLiteral("recentFiles")).toStringList(),
              QStringList{strKept});
}
} // namespace
