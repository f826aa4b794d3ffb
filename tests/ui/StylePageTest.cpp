// The Style page through its controls: what it shows for the stored settings, what choices and
// typing change, what refuses to be stored, and the hidden settings that pass through.

#include "ui/StylePage.h"
#include "SheetDriver.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/SpinButton.h"

#include <QFontDatabase>
#include <QMessageBox>

namespace
{

// Fixture for the page's tests. Each test gets its own m_ext with default settings, and the stored
// user settings are emptied first, so no test sees what another left behind. The member is
// constructed before SetUp runs, so it may exist before the application object does.
class StylePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application comes first because it sets the organization and application names and
        // redirects the settings folder. ClearUserSettings builds its QSettings from those names,
        // so the reverse order would address a different store.
        UiTestApp();
        ClearUserSettings();
    }

    // Reads a control as text whichever kind it is: a combo box gives its current entry, anything
    // else is taken as a line edit. It is static so that the step lambdas can call it without
    // capturing the fixture.
    static std::string Shown(QWidget* pPage, int nId)
    {
        // An index below zero means nothing is selected. It gets its own marker so that it can't
        // be mistaken for an entry or a field with empty text.
        if (auto* pCombo = qobject_cast<QComboBox*>(Item(pPage, nId)))
            return pCombo->currentIndex() < 0 ? "<none>" : Utf8(pCombo->currentText());
        return Utf8(Item<QLineEdit>(pPage, nId)->text());
    }

    CQuorvexExtension m_ext;
};

TEST_F(StylePageTest, ShowsTheDefaults)
{
    RunSheet(
        m_ext,
        [](QWidget* pSheet) {
            QWidget* pPage = ShowPage(pSheet, 1);
            EXPECT_EQ(Shown(pPage, CStylePage::IDC_FONT_STYLE), "normal");
            EXPECT_EQ(Shown(pPage, CStylePage::IDC_FONT_SIZE_MAIN), "28");
            EXPECT_EQ(Shown(pPage, CStylePage::IDC_FONT_SIZE_SUB), "22");
            EXPECT_EQ(Shown(pPage, CStylePage::IDC_BREAKPOINT), "768");
            EXPECT_EQ(Shown(pPage, CStylePage::IDC_ICON_SIZE), "24");
            // Colours are COLORREF values with red in the lowest byte, so 0x413D38 is red 0x38,
            // green 0x3D, blue 0x41.
            EXPECT_EQ(Item<CColorPicker>(pPage, CStylePage::IDC_TEXT_COLOR)->GetColor(), 0x413D38u);
            EXPECT_EQ(Item<CColorPicker>(pPage, CStylePage::IDC_BACKGROUND_COLOR)->GetColor(), 0x424242u);
            auto* pSizes = Item<QComboBox>(pPage, CStylePage::IDC_FONT_SIZE_MAIN);
            // A failed ASSERT only leaves this lambda. RunSheet then still presses the button, so
            // the sheet doesn't stay open and block the run.
            ASSERT_EQ(pSizes->count(), 26);
            EXPECT_EQ(Utf8(pSizes->itemText(0)), "6");
            EXPECT_EQ(Utf8(pSizes->itemText(25)), "96");
            // Arial is chosen when installed; otherwise the list shows the stored name, which stays.
            auto* pFonts = Item<QComboBox>(pPage, CStylePage::IDC_FONT);
            ASSERT_GT(pFonts->count(), 0);
            // The search finds either the installed Arial or the entry made for the stored name,
            // so one comparison covers both situations.
            const int nArial = pFonts->findText(QStringLiteral("Arial"), Qt::MatchStartsWith);
            EXPECT_EQ(pFonts->currentIndex(), nArial);
            for (int i = 0; i < pFonts->count(); ++i)
                EXPECT_FALSE(pFonts->itemText(i).startsWith(QLatin1Char('@')));
            // isHidden is true for a widget that was itself hidden. Testing isVisible instead
            // would also pass for a control whose page merely isn't showing.
            for (int nId : {CStylePage::IDC_ANIMATION, CStylePage::IDC_EASING, CStylePage::IDC_DURATION})
                EXPECT_TRUE(Item(pPage, nId)->isHidden());
        },
        true);
    // Pressing OK without touching anything must write the defaults back as they were.
    EXPECT_EQ(m_ext.m_strFontName, L"Arial");
    EXPECT_EQ(m_ext.m_nFontSizeMain, 28);
}

TEST_F(StylePageTest, ChoicesAndTypingAreStoredOnOK)
{
    // The stored name is lower case and only the start of a family name, so the page has to match
    // it loosely. This needs a DejaVu family on the machine.
    m_ext.m_strFontName = L"dejavu";
    m_ext.m_nFontSizeMain = 30; // not offered by the list
    RunSheet(
        m_ext,
        [](QWidget* pSheet) {
            QWidget* pPage = ShowPage(pSheet, 1);
            auto* pFonts = Item<QComboBox>(pPage, CStylePage::IDC_FONT);
            EXPECT_TRUE(pFonts->currentText().startsWith(QStringLiteral("DejaVu"))) << Utf8(pFonts->currentText());
            // 30 has no entry, so the list has no selection. OK must then leave the stored 30
            // alone rather than write an empty or first choice.
            EXPECT_EQ(Shown(pPage, CStylePage::IDC_FONT_SIZE_MAIN), "<none>");
            Choose(pPage, CStylePage::IDC_FONT_SIZE_SUB, QStringLiteral("48"));
            Choose(pPage, CStylePage::IDC_FONT_STYLE, QStringLiteral("bold italic"));
            Type(pPage, CStylePage::IDC_BREAKPOINT, QStringLiteral("600"));
            Type(pPage, CStylePage::IDC_BORDER_RADIUS, QStringLiteral("12"));
            // The arrows step the number within their range.
            auto* pIconSpin = dynamic_cast<CSpinButton*>(Item(pPage, CStylePage::IDC_ICON_SIZE_SPIN));
            ASSERT_NE(pIconSpin, nullptr);
            EXPECT_EQ(pIconSpin->GetUpper(), 999);
            // One step up from the default 24, which is the 25 checked after the sheet closes.
            pIconSpin->Step(+1);
            // 99 is the top of this range, so a further step up must leave the number where it is.
            Type(pPage, CStylePage::IDC_BORDER_WIDTH, QStringLiteral("99"));
            dynamic_cast<CSpinButton*>(Item(pPage, CStylePage::IDC_BORDER_WIDTH_SPIN))->Step(+1);
            EXPECT_EQ(Shown(pPage, CStylePage::IDC_BORDER_WIDTH), "99");
            EXPECT_EQ(dynamic_cast<CSpinButton*>(Item(pPage, CStylePage::IDC_BORDER_RADIUS_SPIN))->GetUpper(), 500);
            // A colour chosen in the popup: Right twice from no cell gives the first colour, black.
            auto* pPicker = Item<CColorPicker>(pPage, CStylePage::IDC_BACKGROUND_COLOR);
            QTest::mouseClick(pPicker, Qt::LeftButton);
            // The keys below go straight to the popup, so it has to exist once the click has been
            // handled.
            ASSERT_NE(pPicker->GetPopup(), nullptr);
            QTest::keyClick(pPicker->GetPopup(), Qt::Key_Right);
            QTest::keyClick(pPicker->GetPopup(), Qt::Key_Right);
            QTest::keyClick(pPicker->GetPopup(), Qt::Key_Return);
        },
        true);
    // The list showed a DejaVu family, yet the stored text keeps its own spelling: showing a match
    // is not choosing it.
    EXPECT_EQ(m_ext.m_strFontName, L"dejavu"); // unchanged until a font is chosen
    EXPECT_EQ(m_ext.m_nFontSizeMain, 30);
    EXPECT_EQ(m_ext.m_nFontSizeSub, 48);
    EXPECT_EQ(m_ext.m_nFontStyle, 3);
    EXPECT_EQ(m_ext.m_strBreakpoint, L"600");
    EXPECT_EQ(m_ext.m_nBorderRadius, 12);
    EXPECT_EQ(m_ext.m_nIconSize, 25);
    EXPECT_EQ(m_ext.m_nBorderWidth, 99);
    EXPECT_EQ(m_ext.m_crBackground, 0x000000u);
    // The sizes edited belong to the current breakpoint.
    CString strSizes;
    // The entry holds the main and sub sizes joined by a bar, here the untouched 30 and the chosen
    // 48.
    ASSERT_TRUE(m_ext.m_BreakpointData.Lookup(L"-1", strSizes));
    EXPECT_EQ(strSizes, L"30|48");
}

TEST_F(StylePageTest, ChoosingAFontStoresIt)
{
    QString strChosen;
    // Capturing by reference works because RunSheet returns only after the sheet has closed, so
    // strChosen outlives the steps and is filled when the check below reads it.
    RunSheet(
        m_ext,
        [&](QWidget* pSheet) {
            QWidget* pPage = ShowPage(pSheet, 1);
            auto* pFonts = Item<QComboBox>(pPage, CStylePage::IDC_FONT);
            ASSERT_GT(pFonts->count(), 0);
            // Taking the last entry keeps the test independent of which fonts are installed.
            strChosen = pFonts->itemText(pFonts->count() - 1);
            Choose(pFonts, strChosen);
        },
        true);
    EXPECT_EQ(Utf8(m_ext.m_strFontName), Utf8(strChosen));
}

TEST_F(StylePageTest, AStoredFontThatIsNotInstalledShowsAsAnEntryUntilAnotherIsChosen)
{
    const QString strStored = QStringLiteral("Quillwort Sans");
    // The whole test rests on this name being absent, so it stops here if a family of that name
    // exists.
    ASSERT_FALSE(QFontDatabase::families().contains(strStored));
    m_ext.m_strFontName = FromQString(strStored);
    QString strOther;
    // The first pass presses OK without a choice and must keep the stored name. The second starts
    // from that same name, since m_ext is shared by both passes, and replaces it.
    for (bool bChoose : {false, true})
    {
        RunSheet(
            m_ext,
            [&](QWidget* pSheet) {
                QWidget* pPage = ShowPage(pSheet, 1);
                auto* pFonts = Item<QComboBox>(pPage, CStylePage::IDC_FONT);
                EXPECT_TRUE(pFonts->isEnabled());
                const int nStored = pFonts->findText(strStored);
                bool bArial = false;
                for (int i = 0; i < pFonts->count(); ++i)
                    bArial = bArial || pFonts->itemText(i).startsWith(QStringLiteral("Arial"), Qt::CaseInsensitive);
                if (bArial)
                {
                    // Where Arial is installed it stands in for the missing font.
                    EXPECT_TRUE(pFonts->currentText().startsWith(QStringLiteral("Arial"))) << Utf8(pFonts->currentText());
                    // When Arial is shown in its place, the missing name gets no entry of its own.
                    EXPECT_LT(nStored, 0);
                }
                else
                {
                    // Otherwise the stored name is shown as a selected entry in its sorted place.
                    ASSERT_GE(nStored, 0);
                    EXPECT_EQ(pFonts->currentIndex(), nStored);
                    EXPECT_EQ(pFonts->currentText(), strStored);
                    if (nStored > 0)
                    {
                        // The order ignores case. The entry before may compare equal, but the one
                        // after must be strictly greater, so the stored name goes behind its
                        // equals.
                        EXPECT_LE(pFonts->itemText(nStored - 1).compare(strStored, Qt::CaseInsensitive), 0);
                    }
                    if (nStored + 1 < pFonts->count())
                    {
                        EXPECT_GT(pFonts->itemText(nStored + 1).compare(strStored, Qt::CaseInsensitive), 0);
                    }
                }
                if (bChoose)
                {
                    // Picks an entry other than the stored one: the first, or the second when the
                    // stored name is itself first. A missing name gives -1 and so also takes the
                    // first.
                    strOther = pFonts->itemText(nStored == 0 ? 1 : 0);
                    Choose(pFonts, strOther);
                }
            },
            true);
        // Without a choice the stored name survives even where the list displayed Arial.
        EXPECT_EQ(Utf8(m_ext.m_strFontName), Utf8(bChoose ? strOther : strStored));
    }
}

TEST_F(StylePageTest, AWidthThatIsNoNumberKeepsThePageOpen)
{
    RunSheet(
        m_ext,
        [](QWidget* pSheet) {
            QWidget* pPage = ShowPage(pSheet, 1);
            Type(pPage, CStylePage::IDC_BORDER_WIDTH, QStringLiteral("3px"));
            QString strMessage;
            // The handler is set before the click because the message box runs inside it: the
            // click returns only once the box has been accepted.
            OnNextModal([&](QWidget* pBox) {
                auto* pMessage = qobject_cast<QMessageBox*>(pBox);
                ASSERT_NE(pMessage, nullptr);
                strMessage = pMessage->text();
                pMessage->accept();
            });
            ClickSheetButton(pSheet, QDialogButtonBox::Ok);
            EXPECT_EQ(Utf8(strMessage), "Please enter an integer.");
            EXPECT_TRUE(pSheet->isVisible());
            // Leaving the page is refused the same way.
            OnNextModal([](QWidget* pBox) { qobject_cast<QDialog*>(pBox)->accept(); });
            // ShowPage returns the widget of the requested index even when the switch is refused,
            // so the page really showing is read through CurrentPage.
            ShowPage(pSheet, 0);
            EXPECT_EQ(CurrentPage(pSheet), pPage);
            // The text has to be valid before the steps end, or the OK pressed by RunSheet would
            // be refused again. Blanks around the number are accepted, giving 3.
            Type(pPage, CStylePage::IDC_BORDER_WIDTH, QStringLiteral(" 3 "));
        },
        true);
    EXPECT_EQ(m_ext.m_nBorderWidth, 3);
}

TEST_F(StylePageTest, HiddenAndUnshownSettingsPassThroughUnchanged)
{
    // Each row sets values and says whether the steps open the Style page. Font style 9 is paired
    // with a page the steps don't open, while 0 and 2 go through the visible list.
    const struct
    {
        bool bShowPage;
        int nAnimation, nEasing, nDuration, nFontStyle;
    } cases[] = {
        {true, 1, 5, 200, 0},
        {true, 7, 40, -3, 2}, // values the hidden lists do not offer
        {false, 0, 32, 1500, 9},
    };
    for (const auto& c : cases)
    {
        // A fresh object per row, so that no value can carry over from the row before.
        CQuorvexExtension ext;
        ext.m_nAnimation = c.nAnimation;
        ext.m_nEasing = c.nEasing;
        ext.m_nDuration = c.nDuration;
        ext.m_nFontStyle = c.nFontStyle;
        RunSheet(
            ext,
            [&](QWidget* pSheet) {
                if (c.bShowPage)
                    ShowPage(pSheet, 1);
            },
            true);
        EXPECT_EQ(ext.m_nAnimation, c.nAnimation);
        EXPECT_EQ(ext.m_nEasing, c.nEasing);
        EXPECT_EQ(ext.m_nDuration, c.nDuration);
        EXPECT_EQ(ext.m_nFontStyle, c.nFontStyle);
    }
}
} // namespace
