// The colour picker and its popup as a user drives them: keys, mouse, the colour dialog.

#include "QtTestApp.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/DataExchange.h"

#include <QColorDialog>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Drives a real picker inside a shown dialog and checks what its signals report, what colour it
// keeps and what it paints. Most tests call Open, which sets a colour and clicks the picker, then
// send keys or mouse events to the popup and read the signal spies. Moving in the popup emits
// ColorChange only; the picker takes a colour when ColorOK is emitted, and ColorCancel reports the
// initial one. The later tests cover data exchange, creation by class name, saved images and the
// theme helper that draws drop-down buttons.
class ColorPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        m_pDialog = std::make_unique<QWidget>();
        m_pDialog->resize(300, 200);
        // The dialog is the parent and deletes the picker, so m_pPicker must not be deleted here
        // or used after m_pDialog is gone.
        m_pPicker = new CColorPicker(m_pDialog.get());
        // The object name serves as the control number: the signals carry 149 as their second
        // argument and DDX_ColorPicker finds the picker by it.
        m_pPicker->setObjectName("149");
        m_pPicker->setGeometry(20, 20, 130, 20);
        m_pDialog->show();
        QCoreApplication::processEvents();
    }

    CColorPopup* Open(COLORREF cr)
    {
        // The colour has to be set before the click, because the popup marks its chosen cell and
        // its initial colour from it. The popup does not block, so this returns while it is still
        // open.
        m_pPicker->SetColor(cr);
        QTest::mouseClick(m_pPicker, Qt::LeftButton);
        QCoreApplication::processEvents();
        return m_pPicker->GetPopup();
    }

    static void Key(CColorPopup* pPopup, int nKey, int nTimes = 1)
    {
        for (int i = 0; i < nTimes; ++i)
            QTest::keyClick(pPopup, Qt::Key(nKey));
    }

    std::unique_ptr<QWidget> m_pDialog;
    CColorPicker* m_pPicker = nullptr;
};

COLORREF ArgColor(const QList<QVariant>& args)
{
    // The colour is the first argument of the picker's signals, the control number the second.
    return args.at(0).value<COLORREF>();
}
} // namespace

TEST_F(ColorPickerTest, ColourOutsideTheTableMarksTheCustomRowAndEnterKeepsIt)
{
    QSignalSpy drop(m_pPicker, &CColorPicker::ColorDropDown);
    QSignalSpy closeUp(m_pPicker, &CColorPicker::ColorCloseUp);
    QSignalSpy ok(m_pPicker, &CColorPicker::ColorOK);
    CColorPopup* pPopup = Open(RGB(1, 2, 3));
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(m_pPicker->IsPopupOpen());
    ASSERT_EQ(drop.count(), 1);
    EXPECT_EQ(drop.at(0).at(1).toInt(), 149);
    EXPECT_EQ(pPopup->GetChosen(), CColorGrid::kMoreColors);
    // It opens under the picker's bottom-left corner.
    EXPECT_EQ(pPopup->geometry().topLeft(), m_pPicker->mapToGlobal(QPoint(0, m_pPicker->height())));

    // No key has moved the highlight yet, so Return confirms the initial colour and opens no
    // colour dialog, even though the custom row is the chosen one. Once the custom row is
    // highlighted, Return does open it, as MoreColorsOpensTheColourDialog shows.
    Key(pPopup, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(ok.count(), 1);
    EXPECT_EQ(ArgColor(ok.at(0)), RGB(1, 2, 3));
    EXPECT_EQ(ok.at(0).at(1).toInt(), 149);
    EXPECT_EQ(closeUp.count(), 1);
    EXPECT_FALSE(m_pPicker->IsPopupOpen());
    EXPECT_EQ(m_pPicker->GetPopup(), nullptr); // the popup is gone
}

TEST_F(ColorPickerTest, KeysMoveTheHighlightAndReportEachColour)
{
    QSignalSpy change(m_pPicker, &CColorPicker::ColorChange);
    QSignalSpy ok(m_pPicker, &CColorPicker::ColorOK);
    // 61 = 4 * 14 + 5. The chosen cell marks the picker's colour and is kept apart from the
    // current one, which starts at none; that is why the first Right does not go to 62.
    CColorPopup* pPopup = Open(RGB(0xFF, 0, 0)); // Red, cell 61
    EXPECT_EQ(pPopup->GetChosen(), 61);
    Key(pPopup, Qt::Key_Right);  // from no cell: the custom row
    EXPECT_EQ(pPopup->GetCurrent(), CColorGrid::kMoreColors);
    Key(pPopup, Qt::Key_Down);   // back to cell 0
    Key(pPopup, Qt::Key_Down);   // 14
    Key(pPopup, Qt::Key_Right);  // 15: Navy
    EXPECT_EQ(pPopup->GetCurrent(), 15);
    // One signal for each of the four key presses; opening the popup emits none.
    ASSERT_EQ(change.count(), 4);
    EXPECT_EQ(ArgColor(change.at(0)), RGB(0xFF, 0, 0)); // the custom row reports the initial colour
    EXPECT_EQ(ArgColor(change.at(1)), RGB(0, 0, 0));
    EXPECT_EQ(ArgColor(change.at(3)), RGB(0, 0, 0x80));
    EXPECT_EQ(m_pPicker->GetColor(), RGB(0xFF, 0, 0)); // moving does not change the picker yet
    Key(pPopup, Qt::Key_Space);
    ASSERT_EQ(ok.count(), 1);
    EXPECT_EQ(ArgColor(ok.at(0)), RGB(0, 0, 0x80));
    EXPECT_EQ(m_pPicker->GetColor(), RGB(0, 0, 0x80));
}

TEST_F(ColorPickerTest, EscapeAndClicksOutsideCancelWithTheInitialColour)
{
    QSignalSpy cancel(m_pPicker, &CColorPicker::ColorCancel);
    CColorPopup* pPopup = Open(RGB(0, 0, 0x80));
    // Three steps lead from no cell over the custom row and cell 0 to cell 14, so a cancel that
    // reported the highlighted colour would not give Navy.
    Key(pPopup, Qt::Key_Down, 3);
    Key(pPopup, Qt::Key_Escape);
    ASSERT_EQ(cancel.count(), 1);
    EXPECT_EQ(ArgColor(cancel.at(0)), RGB(0, 0, 0x80));
    EXPECT_EQ(m_pPicker->GetColor(), RGB(0, 0, 0x80));

    pPopup = Open(RGB(0, 0, 0x80));
    QTest::mouseMove(pPopup, pPopup->GetGrid().GetCellRect(5).center());
    // The point lies outside the popup, so the release cancels although cell 5 was highlighted
    // just before.
    QTest::mouseRelease(pPopup, Qt::LeftButton, {}, QPoint(-20, -20));
    ASSERT_EQ(cancel.count(), 2);
    EXPECT_EQ(ArgColor(cancel.at(1)), RGB(0, 0, 0x80));
}

TEST_F(ColorPickerTest, MouseHighlightsAndReleaseInsideChooses)
{
    QSignalSpy ok(m_pPicker, &CColorPicker::ColorOK);
    CColorPopup* pPopup = Open(RGB(0, 0, 0));
    const QRect rcTomato = pPopup->GetGrid().GetCellRect(89);
    QTest::mouseMove(pPopup, rcTomato.center());
    EXPECT_EQ(pPopup->GetCurrent(), 89);
    EXPECT_EQ(pPopup->ToolTipAt(rcTomato.center()), "Tomato");
    // Only the named cells have a tip; the custom row gives an empty text.
    EXPECT_EQ(pPopup->ToolTipAt(pPopup->GetGrid().GetMoreRect().center()), "");
    QTest::mouseRelease(pPopup, Qt::LeftButton, {}, rcTomato.center());
    ASSERT_EQ(ok.count(), 1);
    EXPECT_EQ(ArgColor(ok.at(0)), RGB(0xFF, 0x63, 0x47));
}

TEST_F(ColorPickerTest, MoreColorsOpensTheColourDialog)
{
    QSignalSpy ok(m_pPicker, &CColorPicker::ColorOK);
    QSignalSpy cancel(m_pPicker, &CColorPicker::ColorCancel);
    bool bSawDialog = false;
    // The colour dialog is modal and keeps the key press from returning until it is closed. The
    // answer must therefore be queued before Return is sent; the dialog's own event loop then runs
    // it.
    auto answer = [&](bool bAccept) {
        // bAccept is copied because the parameter no longer exists when the timer fires.
        // bSawDialog is reached by reference, as it lives until the test ends.
        QTimer::singleShot(0, [&, bAccept] {
            auto* pDialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            bSawDialog = pDialog != nullptr;
            if (!pDialog)
                return;
            EXPECT_EQ(pDialog->currentColor(), QColor(0x12, 0x34, 0x56));
            if (bAccept)
            {
                pDialog->setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
                pDialog->accept();
            }
            else
                pDialog->reject();
        });
    };

    CColorPopup* pPopup = Open(RGB(0x12, 0x34, 0x56));
    Key(pPopup, Qt::Key_Up); // the custom row
    answer(false);
    Key(pPopup, Qt::Key_Return);
    EXPECT_TRUE(bSawDialog);
    // Rejecting the dialog cancels the whole choice and does not merely return to the grid.
    ASSERT_EQ(cancel.count(), 1);
    EXPECT_EQ(ArgColor(cancel.at(0)), RGB(0x12, 0x34, 0x56));

    pPopup = Open(RGB(0x12, 0x34, 0x56));
    Key(pPopup, Qt::Key_Up);
    answer(true);
    Key(pPopup, Qt::Key_Return);
    ASSERT_EQ(ok.count(), 1);
    EXPECT_EQ(ArgColor(ok.at(0)), RGB(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(m_pPicker->GetColor(), RGB(0xAB, 0xCD, 0xEF));
}

TEST_F(ColorPickerTest, SwatchShowsTheColourOrTheButtonFace)
{
    const QPoint inSwatch(10, m_pPicker->height() / 2);
    // Read while the picker is enabled and before painting, so both the no-colour and the disabled
    // case are compared with the same button face.
    const QRgb face = m_pPicker->palette().color(QPalette::Button).rgb();
    m_pPicker->SetColor(RGB(0x20, 0x80, 0x40));
    // COLORREF and QRgb order their channels differently, so the expected pixel is built with qRgb
    // and not taken from the RGB value.
    EXPECT_EQ(m_pPicker->grab().toImage().pixel(inSwatch), qRgb(0x20, 0x80, 0x40));
    m_pPicker->SetColor(CLR_NONE_PICKED);
    EXPECT_EQ(m_pPicker->grab().toImage().pixel(inSwatch), face);
    m_pPicker->SetColor(RGB(0x20, 0x80, 0x40));
    m_pPicker->setEnabled(false);
    EXPECT_EQ(m_pPicker->grab().toImage().pixel(inSwatch), face);
    // The arrow sits at the right end; the swatch stops before it.
    EXPECT_EQ(m_pPicker->GetArrowRect().right(), m_pPicker->width() - 3);
    // Needed before the next check: a disabled picker paints the button face instead of the
    // swatch, and the pixel would differ from the colour wherever the swatch ended.
    m_pPicker->setEnabled(true);
    EXPECT_NE(m_pPicker->grab().toImage().pixel(m_pPicker->GetArrowRect().left() - 1, inSwatch.y()), qRgb(0x20, 0x80, 0x40));
}

TEST_F(ColorPickerTest, DataExchangeMovesTheColourBothWays)
{
    COLORREF cr = RGB(9, 8, 7);
    // FALSE moves the variable into the control, TRUE moves the control's colour into the
    // variable.
    CDataExchange load{m_pDialog.get(), FALSE};
    DDX_ColorPicker(&load, 149, cr);
    EXPECT_EQ(m_pPicker->GetColor(), RGB(9, 8, 7));
    m_pPicker->SetColor(RGB(1, 1, 1));
    CDataExchange save{m_pDialog.get(), TRUE};
    DDX_ColorPicker(&save, 149, cr);
    EXPECT_EQ(cr, RGB(1, 1, 1));
    DDX_ColorPicker(&save, 4711, cr); // no such control: nothing happens
    EXPECT_EQ(cr, RGB(1, 1, 1));

    // Pickers are made by class name too, as dialogs bound by name make them.
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CColorPicker");
    ASSERT_NE(pClass, nullptr);
    // The new picker has no parent, so pMade is its sole owner and pMadePicker only borrows it.
    std::unique_ptr<CObject> pMade(pClass->CreateObject());
    auto* pMadePicker = dynamic_cast<CColorPicker*>(pMade.get());
    ASSERT_NE(pMadePicker, nullptr);
    EXPECT_TRUE(pMadePicker->IsKindOf(RUNTIME_CLASS(CColorPicker)));
    // A picker that was given no colour reports the button face.
    EXPECT_EQ(pMadePicker->GetColor(), FromQColor(pMadePicker->palette().color(QPalette::Button)));
}

TEST_F(ColorPickerTest, GrabOfThePopup)
{
    m_pPicker->SetColor(RGB(0xFF, 0, 0));
    EXPECT_TRUE(m_pDialog->grab().save(GrabPath("color_picker.png")));
    CColorPopup* pPopup = Open(RGB(0xFF, 0, 0));
    Key(pPopup, Qt::Key_Down, 3); // none, the custom row, cell 0, cell 14
    // grab() returns device pixels, so the size and the pixel positions below match the grid only
    // at a device pixel ratio of 1.
    const QImage image = pPopup->grab().toImage();
    EXPECT_EQ(image.size(), pPopup->GetGrid().GetWindowSize());
    EXPECT_TRUE(image.save(GrabPath("color_popup.png")));
    // The chosen and the highlighted cells carry the highlight fill; others the window colour.
    const CColorGrid& grid = pPopup->GetGrid();
    // One pixel in from the corner lies between the cell's border and its swatch, where the fill
    // shows; the centre, read further down, shows the swatch itself.
    EXPECT_EQ(image.pixel(grid.GetCellRect(61).topLeft() + QPoint(1, 1)), qRgb(0xFC, 0xF1, 0xC2));
    EXPECT_EQ(image.pixel(grid.GetCellRect(14).topLeft() + QPoint(1, 1)), qRgb(0xFC, 0xF1, 0xC2));
    EXPECT_EQ(image.pixel(grid.GetCellRect(28).topLeft() + QPoint(1, 1)), pPopup->palette().color(QPalette::Base).rgb());
    EXPECT_EQ(image.pixel(grid.GetCellRect(61).center()), qRgb(0xFF, 0, 0));
    // Closes the popup before the fixture destroys the dialog.
    Key(pPopup, Qt::Key_Escape);
}

TEST(ThemeHelperTest, ThemeIsOpenedOnceForTheSameWindowAndClass)
{
    // This test has no fixture, and widgets need an application object first.
    TestApp();
    CThemeHelper theme;
    EXPECT_TRUE(theme.IsAppThemed());
    auto pWindow = std::make_unique<QWidget>();
    const auto hFirst = theme.OpenTheme(pWindow.get(), L"COMBOBOX");
    ASSERT_NE(hFirst, nullptr);
    EXPECT_EQ(theme.CloseTheme(TRUE), S_OK);
    // The same handle comes back after CloseTheme(TRUE), and the class name is matched without
    // regard to case.
    EXPECT_EQ(theme.OpenTheme(pWindow.get(), L"combobox"), hFirst);
    // Without a class list the window's class names the theme.
    const auto hByClass = theme.OpenTheme(pWindow.get(), nullptr);
    ASSERT_NE(hByClass, nullptr);
    EXPECT_EQ(hByClass->strClassList, "QWidget");

    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The open theme is now the one for QWidget, which does not provide the combo box part, so
    // drawing is refused until COMBOBOX is opened again.
    EXPECT_EQ(theme.DrawBackground(&painter, CP_DROPDOWNBUTTON, CBXS_NORMAL, QRect(0, 0, 20, 20), nullptr), E_INVALIDARG);
    theme.OpenTheme(pWindow.get(), L"COMBOBOX");
    EXPECT_EQ(theme.DrawBackground(&painter, CP_DROPDOWNBUTTON, CBXS_PRESSED, QRect(0, 0, 20, 20), nullptr), S_OK);
    // The image can serve only one active painter, and another is opened on it below.
    painter.end();
    // The image began fully transparent, so a pixel with any alpha was painted by DrawBackground.
    int nDrawn = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            nDrawn += qAlpha(image.pixel(x, y)) != 0;
    EXPECT_GT(nDrawn, 20);

    // A destroyed window's theme is forgotten, not reused.
    pWindow.reset();
    // The new widget may be placed at the address just freed, so a pointer alone cannot tell the
    // two windows apart.
    auto pOther = std::make_unique<QWidget>();
    EXPECT_NE(theme.OpenTheme(pOther.get(), L"COMBOBOX"), nullptr);
    EXPECT_EQ(theme.CloseTheme(FALSE), S_OK);
    QPainter none(&image);
    // With no theme open the result is S_FALSE, unlike the E_INVALIDARG for a part the open theme
    // lacks.
    EXPECT_EQ(theme.DrawBackground(&none, CP_DROPDOWNBUTTON, CBXS_NORMAL, QRect(0, 0, 20, 20), nullptr), S_FALSE);
}
