// Dialogs made from the module's templates: ids, kinds, rectangles, styles and initial strings.

#include "controls/QtTestApp.h"
#include "controls/SpinButton.h"
#include "controls/DialogBuilder.h"
#include "res/Resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{
using res::ControlKind;

// Both loops over whole templates, the control check and the grabs, run on this list, so an id
// added here is covered by both. Its items then need ids of their own, apart from IDC_STATIC.
const int kTemplateIds[] = {res::IDD_STYLE, res::IDD_GENERAL, res::IDD_MENU_ITEM, res::IDD_SELECT_PAGE};

// Reads the entries in list order. The result is empty both when no combo box comes back for nId
// and when the combo has no entries.
QStringList ComboStrings(const QWidget* pDialog, int nId)
{
    QStringList out;
    if (auto* pCombo = dlg::GetDlgItem<QComboBox>(pDialog, nId))
        for (int i = 0; i < pCombo->count(); ++i)
            out << pCombo->itemText(i);
    return out;
}

// The returned pointer turns into true when the cast succeeds. Subclasses pass too, but a check
// box does not pass for a push button, since the two only share QAbstractButton as a base.
bool IsKind(const QWidget* p, ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::GroupBox: return qobject_cast<const QGroupBox*>(p);
    case ControlKind::Static: return qobject_cast<const QLabel*>(p);
    case ControlKind::Edit: return qobject_cast<const QLineEdit*>(p);
    case ControlKind::PushButton: return qobject_cast<const QPushButton*>(p);
    case ControlKind::CheckBox: return qobject_cast<const QCheckBox*>(p);
    case ControlKind::ComboBox: return qobject_cast<const QComboBox*>(p);
    case ControlKind::TreeView: return qobject_cast<const QTreeWidget*>(p);
    case ControlKind::UpDown: return dynamic_cast<const CSpinButton*>(p);
    }
    // Reached only for a kind without a case above; the caller's check then fails instead of
    // passing unseen.
    return false;
}

// GoogleTest builds a new fixture for each test, so a factory set on m_builder in one test cannot
// change the dialogs of another.
class DialogBuilderTest : public ::testing::Test
{
protected:
    // Qt widgets need a running application object, so this comes before the test body makes its
    // first dialog.
    void SetUp() override { TestApp(); }
    // The caller owns the dialog, and the dialog owns its child controls: pointers got through
    // GetDlgItem die with the returned pointer. An unknown template id gives null.
    std::unique_ptr<QDialog> Make(int nId) { return std::unique_ptr<QDialog>(m_builder.CreateDialog(nId)); }
    dlg::CDialogBuilder m_builder;
};
} // namespace

TEST(DialogUnitsTest, ConvertWithTheFontsBaseUnitsAndRound)
{
    // A horizontal dialog unit is a quarter of the first base unit, a vertical one an eighth of
    // the second: 4 across is 4 * 6 / 4 = 6 pixels, 8 down is 8 * 13 / 8 = 13.
    const dlg::CDialogUnits units{6, 13};
    EXPECT_EQ(units.ToPixels(4, 8, 4, 8), QRect(6, 13, 6, 13));
    EXPECT_EQ(units.XToPixels(6), 9);   // 6 * 6 / 4
    EXPECT_EQ(units.YToPixels(3), 5);   // 3 * 13 / 8 = 4.875
    // -3 * 13 / 8 is -4.875, so negative values round to the nearest pixel as well; cutting off
    // the fraction would give -4.
    EXPECT_EQ(units.YToPixels(-3), -5);
    // Neighbours that touch in dialog units touch in pixels: widths follow the right edges.
    const QRect a = units.ToPixels(1, 1, 3, 3), b = units.ToPixels(4, 1, 3, 3);
    // The right edge of a lies at 1 + 3 = 4 units, 4 * 6 / 4 = 6 pixels, which is also where b
    // starts. Rounding the width of 3 units (4.5 pixels) by itself could leave a gap or an
    // overlap. QRect::right() is the last pixel inside, hence the + 1.
    EXPECT_EQ(a.right() + 1, b.left());
}

TEST_F(DialogBuilderTest, EveryControlIsMadeOfItsKindAtItsRectangle)
{
    for (int nId : kTemplateIds)
    {
        const res::CDialogTemplate* pTemplate = res::FindDialogTemplate(nId);
        ASSERT_NE(pTemplate, nullptr) << nId;
        auto pDialog = Make(nId);
        ASSERT_TRUE(pDialog);
        EXPECT_EQ(pDialog->windowTitle(), QString::fromWCharArray(pTemplate->pszCaption));
        // Expected pixels are worked out from the template's own font, so the checks hold whatever
        // size that font has on the machine.
        const auto units = dlg::CDialogUnits::FromFont(dlg::DialogFont(*pTemplate));
        EXPECT_EQ(pDialog->size(), QSize(units.XToPixels(pTemplate->cx), units.YToPixels(pTemplate->cy)));

        std::set<int> ids;
        for (const res::CDialogItem& item : pTemplate->items)
        {
            // These items are not looked up by id, so they stay out of both the uniqueness check
            // and the lookup.
            if (item.nId == res::IDC_STATIC)
                continue;
            // insert() reports false for an id already seen. A repeated id would leave the lookup
            // below unable to tell which control it means.
            EXPECT_TRUE(ids.insert(item.nId).second) << "id " << item.nId << " twice in " << nId;
            QWidget* pControl = dlg::GetDlgItem(pDialog.get(), item.nId);
            ASSERT_NE(pControl, nullptr) << nId << "/" << item.nId;
            EXPECT_TRUE(IsKind(pControl, item.kind)) << nId << "/" << item.nId;
            // The dialog is not shown here, so isVisible() would be false for all its controls;
            // isHidden() tells the control's own state. The bool() matters because the masked
            // style bit need not equal 1.
            EXPECT_EQ(pControl->isHidden(), bool(item.nStyle & res::CS_HIDDEN)) << nId << "/" << item.nId;
            const QRect rc = units.ToPixels(item.x, item.y, item.cx, item.cy);
            // Up-downs move to their buddies, edits give way to them, combo boxes show closed.
            if (item.kind != ControlKind::UpDown)
            {
                EXPECT_EQ(pControl->pos(), rc.topLeft()) << nId << "/" << item.nId;
            }
            // Edits and combo boxes are still held to their position above; only their size may
            // differ from the template.
            if (item.kind != ControlKind::ComboBox && item.kind != ControlKind::UpDown && item.kind != ControlKind::Edit)
            {
                EXPECT_EQ(pControl->size(), rc.size()) << nId << "/" << item.nId;
            }
        }
        EXPECT_EQ(dlg::GetDlgItem(pDialog.get(), 4711), nullptr);
    }
    EXPECT_EQ(res::FindDialogTemplate(4711), nullptr);
    // An unknown id must give no dialog at all, not an empty one.
    EXPECT_EQ(Make(4711), nullptr);
}

TEST_F(DialogBuilderTest, CombosStartWithTheirTemplateStrings)
{
    auto pStyle = Make(res::IDD_STYLE);
    EXPECT_EQ(ComboStrings(pStyle.get(), 276), QStringList({"normal", "italic", "bold", "bold italic"}));
    EXPECT_EQ(ComboStrings(pStyle.get(), 277), QStringList({"none", "slide"}));
    const QStringList easing = ComboStrings(pStyle.get(), 1129);
    // Stops the test before the indexes below could run past the end; 33 entries make 32 the last
    // index.
    ASSERT_EQ(easing.size(), 33);
    EXPECT_EQ(easing[0], "linear");
    EXPECT_EQ(easing[5], "easeInOutQuad");
    EXPECT_EQ(easing[32], "easeInOutBounce");
    EXPECT_TRUE(ComboStrings(pStyle.get(), 5042).isEmpty());

    auto pGeneral = Make(res::IDD_GENERAL);
    EXPECT_EQ(ComboStrings(pGeneral.get(), 276), QStringList({"Font Awesome"}));

    auto pItem = Make(res::IDD_MENU_ITEM);
    EXPECT_EQ(ComboStrings(pItem.get(), 148),
              QStringList({"External web address", "Page in this project", "Email address", "File"}));
    EXPECT_EQ(ComboStrings(pItem.get(), 689), QStringList({"Open in the same browser window",
                                                           "Open in a new browser window",
                                                           "Open in another window or frame"}));
    EXPECT_EQ(ComboStrings(pItem.get(), 5018), QStringList({"_blank", "_self", "_parent", "_top"}));
    const QStringList actions = ComboStrings(pItem.get(), 692);
    ASSERT_EQ(actions.size(), 8);
    EXPECT_EQ(actions[3], "Previous Page "); // the trailing blank belongs to the entry
    EXPECT_EQ(actions[7], "Reload Page");
}

TEST_F(DialogBuilderTest, StylesReachTheControls)
{
    auto pItem = Make(res::IDD_MENU_ITEM);
    EXPECT_TRUE(dlg::GetDlgItem<QComboBox>(pItem.get(), 5040)->isEditable());
    EXPECT_TRUE(dlg::GetDlgItem<QComboBox>(pItem.get(), 5018)->isEditable());
    EXPECT_FALSE(dlg::GetDlgItem<QComboBox>(pItem.get(), 148)->isEditable());
    EXPECT_TRUE(dlg::GetDlgItem<QLineEdit>(pItem.get(), 434)->isReadOnly());
    EXPECT_FALSE(dlg::GetDlgItem<QLineEdit>(pItem.get(), 142)->isReadOnly());
    EXPECT_TRUE(dlg::GetDlgItem<QPushButton>(pItem.get(), res::IDOK)->isDefault());
    EXPECT_FALSE(dlg::GetDlgItem<QPushButton>(pItem.get(), res::IDCANCEL)->isDefault());

    // A label's mnemonic moves to the control after it.
    const QList<QLabel*> labels = pItem->findChildren<QLabel*>();
    // QLabel::text() returns the string with its ampersand, so the search has to include it.
    const auto text = std::find_if(labels.begin(), labels.end(), [](QLabel* p) { return p->text() == "Te&xt:"; });
    // Without a match the iterator is the end of the list and must not be dereferenced below.
    ASSERT_NE(text, labels.end());
    EXPECT_EQ((*text)->buddy(), dlg::GetDlgItem(pItem.get(), 142));
    EXPECT_EQ(dlg::GetDlgItem<QLabel>(pItem.get(), 5051)->buddy(), dlg::GetDlgItem(pItem.get(), 5040));

    // Fixed dialogs cannot be resized; Select Page can.
    EXPECT_EQ(pItem->minimumSize(), pItem->maximumSize());
    auto pSelect = Make(res::IDD_SELECT_PAGE);
    // Equal minimum and maximum sizes are how Qt pins a window's size, so a resizable dialog must
    // have them differ.
    EXPECT_NE(pSelect->minimumSize(), pSelect->maximumSize());
    EXPECT_TRUE(pSelect->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dlg::GetDlgItem<QTreeWidget>(pSelect.get(), 1006)->rootIsDecorated());
    auto pGeneral = Make(res::IDD_GENERAL);
    // The tree in Select Page has expand marks on its top-level items and this one has none, so
    // the setting must come from each template item and not from a common default.
    EXPECT_FALSE(dlg::GetDlgItem<QTreeWidget>(pGeneral.get(), 345)->rootIsDecorated());
}

TEST_F(DialogBuilderTest, UpDownTakesTheRightEndOfItsBuddyAndStepsIt)
{
    auto pStyle = Make(res::IDD_STYLE);
    const res::CDialogTemplate* pTemplate = res::FindDialogTemplate(res::IDD_STYLE);
    const auto units = dlg::CDialogUnits::FromFont(dlg::DialogFont(*pTemplate));
    for (auto [nEdit, nSpin] : {std::pair{5080, 5081}, {5078, 5079}, {5082, 5083}, {320, 324}})
    {
        auto* pEdit = dlg::GetDlgItem<QLineEdit>(pStyle.get(), nEdit);
        auto* pSpin = dynamic_cast<CSpinButton*>(dlg::GetDlgItem(pStyle.get(), nSpin));
        ASSERT_TRUE(pEdit && pSpin) << nSpin;
        EXPECT_EQ(pSpin->GetBuddy(), pEdit);
        const auto item = std::find_if(pTemplate->items.begin(), pTemplate->items.end(),
                                       [&](const res::CDialogItem& i) { return i.nId == nEdit; });
        // This is the edit's rectangle in the template, before the up-down took its share. If it
        // spans pixels 0 to 59 and the up-down is 16 wide, the up-down ends up at 44 to 59 and the
        // edit at 0 to 43.
        const QRect rcEdit = units.ToPixels(item->x, item->y, item->cx, item->cy);
        EXPECT_EQ(pSpin->geometry().right(), rcEdit.right()) << nSpin;
        EXPECT_EQ(pEdit->geometry().right() + 1, pSpin->geometry().left()) << nSpin;
        EXPECT_EQ(pSpin->geometry().top(), pEdit->geometry().top()) << nSpin;
    }

    auto* pEdit = dlg::GetDlgItem<QLineEdit>(pStyle.get(), 5080);
    auto* pSpin = dynamic_cast<CSpinButton*>(dlg::GetDlgItem(pStyle.get(), 5081));
    pSpin->SetRange(0, 99);
    pEdit->setText("98");
    pSpin->Step(+1);
    EXPECT_EQ(pEdit->text(), "99");
    // At the upper limit another step keeps 99 and does not wrap round to 0.
    pSpin->Step(+1);
    EXPECT_EQ(pEdit->text(), "99");
    // Text that is no number must not bring back the earlier position: a step down from the old 99
    // would show 98, but the field has to show 0.
    pEdit->setText("x");
    pSpin->Step(-1);
    EXPECT_EQ(pEdit->text(), "0");
    pSpin->SetRange(0, 5000);
    pSpin->SetPos(1234);
    EXPECT_EQ(pEdit->text(), "1234"); // no thousands separator
    // A reversed range counts down on the up arrow.
    pSpin->SetRange(10, 0);
    // A step of +1 moves towards the second limit given to SetRange, here from 5 towards 0.
    pEdit->setText("5");
    pSpin->Step(+1);
    EXPECT_EQ(pEdit->text(), "4");
}

TEST_F(DialogBuilderTest, FactoriesReplaceTheTemplatesKind)
{
    // The factory has to be set before Make(), which builds the controls. It passes pParent on, so
    // the dialog owns the new control and the lookup by id can find it.
    m_builder.SetFactory(5074, [](const res::CDialogItem& item, QWidget* pParent) {
        auto* p = new QCheckBox(QString::fromWCharArray(item.pszText), pParent);
        return static_cast<QWidget*>(p);
    });
    auto pItem = Make(res::IDD_MENU_ITEM);
    auto* pMade = dlg::GetDlgItem<QCheckBox>(pItem.get(), 5074);
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pMade->text(), "Color");
    // A new Qt child widget is 100 pixels wide until someone sizes it, so a greater width shows
    // that the builder also gave the factory's control its template rectangle.
    EXPECT_GT(pMade->width(), 100);
}

TEST_F(DialogBuilderTest, SortedCombosKeepTheirOrder)
{
    auto pItem = Make(res::IDD_MENU_ITEM);
    auto* pBookmarks = dlg::GetDlgItem<QComboBox>(pItem.get(), 265);
    EXPECT_EQ(dlg::AddComboString(pBookmarks, "top"), 0);
    EXPECT_EQ(dlg::AddComboString(pBookmarks, ""), 0);
    EXPECT_EQ(dlg::AddComboString(pBookmarks, "Intro"), 1);
    EXPECT_EQ(dlg::AddComboString(pBookmarks, "end"), 1);
    EXPECT_EQ(ComboStrings(pItem.get(), 265), QStringList({"", "end", "Intro", "top"}));
    auto* pKinds = dlg::GetDlgItem<QComboBox>(pItem.get(), 148);
    // The combo already holds four entries, 0 to 3, so an appended one gets index 4; sorting would
    // have put "A" first.
    EXPECT_EQ(dlg::AddComboString(pKinds, "A"), 4); // unsorted lists append
}

TEST_F(DialogBuilderTest, GrabsOfTheBuiltTemplates)
{
    for (int nId : kTemplateIds)
    {
        auto pDialog = Make(nId);
        pDialog->show();
        // Lets Qt handle the events that showing the dialog has queued before the picture is
        // taken.
        QCoreApplication::processEvents();
        const QImage grab = pDialog->grab().toImage();
        EXPECT_FALSE(grab.isNull());
        // The pictures are not compared with anything; the test only asks that each dialog can be
        // drawn and saved, under a name holding its template id.
        EXPECT_TRUE(grab.save(GrabPath(QStringLiteral("dialog_%1.png").arg(nId)))) << nId;
    }
}
