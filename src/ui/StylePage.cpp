/*
 * Edits the style values in this page's members through its controls. Most of them travel both
 * ways in DoDataExchange. The font name and the two font sizes do not: OnInitDialog fills and
 * selects their lists after the base class has loaded the other controls, and the OnSelChange
 * handlers write a member only when the user picks an entry. A stored value that a list cannot
 * show therefore survives until then.
 */
#include "StylePage.h"

#include "controls/ColorPicker.h"
#include "controls/FontComboBox.h"
#include "controls/SpinButton.h"
#include "res/DialogTemplates.h"
#include "res/Resources.h"
#include "util/Format.h"

#include <QComboBox>

IMPLEMENT_SERIAL(CStylePage, CObject, 0xFFFF)

const int CStylePage::kFontSizes[26] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20,
                                        22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

namespace
{
// The entry of a size list showing this number, or -1.
int FindSize(const QComboBox* pList, int nSize)
{
    // A null list skips the loop and gives -1. In a list holding just kFontSizes, 18 is found at
    // index 11 and 17 gives -1.
    for (int i = 0; pList && i < pList->count(); ++i)
        if (pList->itemText(i).toInt() == nSize)
            return i;
    return -1;
}
} // namespace

CStylePage::CStylePage() : CPropertyPage(res::IDD_STYLE) {}

void CStylePage::SetupControls(dlg::CDialogBuilder& builder)
{
    // Create calls this before it builds the template, so the factories are in place when these
    // controls are made.
    for (int nId : {IDC_TEXT_COLOR, IDC_ICON_COLOR, IDC_BACKGROUND_COLOR, IDC_BORDER_COLOR})
        builder.SetFactory(nId, [](const res::CDialogItem&, QWidget* pParent) { return new CColorPicker(pParent); });
    builder.SetFactory(IDC_FONT, [](const res::CDialogItem&, QWidget* pParent) { return new CFontComboBox(pParent); });
}

void CStylePage::DoDataExchange(CDialogDataExchange* pDX)
{
    DDX_ColorPicker(pDX, IDC_TEXT_COLOR, m_crText);
    DDX_ColorPicker(pDX, IDC_ICON_COLOR, m_crIcon);
    DDX_ColorPicker(pDX, IDC_BORDER_COLOR, m_crBorder);
    DDX_ColorPicker(pDX, IDC_BACKGROUND_COLOR, m_crBackground);
    DDX_CBIndex(pDX, IDC_FONT_STYLE, m_nFontStyle);
    // The animation settings have no visible controls: what the page was given goes back as it
    // was, also values that their lists do not offer.
    const auto exchangeHidden = [&](int nId) {
        const QWidget* pControl = GetDlgItem(nId);
        // Loading always fills the control; saving needs one that exists and is not hidden.
        // isHidden is used because it tests the control's own state, whereas isVisible would also
        // be false whenever the page's tab is not the current one.
        return !pDX->m_bSaveAndValidate || (pControl && !pControl->isHidden());
    };
    if (exchangeHidden(IDC_ANIMATION))
        DDX_CBIndex(pDX, IDC_ANIMATION, m_nAnimation);
    if (exchangeHidden(IDC_DURATION))
        DDX_Text(pDX, IDC_DURATION, m_nDuration);
    if (exchangeHidden(IDC_EASING))
        DDX_CBIndex(pDX, IDC_EASING, m_nEasing);
    DDX_Text(pDX, IDC_ICON_SIZE, m_nIconSize);
    DDX_Text(pDX, IDC_BORDER_RADIUS, m_nBorderRadius);
    DDX_Text(pDX, IDC_BORDER_WIDTH, m_nBorderWidth);
    DDX_Text(pDX, IDC_BREAKPOINT, m_strBreakpoint);
}

BOOL CStylePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    if (auto* pFonts = GetDlgItem<QComboBox>(IDC_FONT))
    {
        // The stored name is tried first, then Arial. Showing Arial instead does not change
        // m_strFontName, and with no match and no stored name the index stays -1, which shows no
        // selection.
        int nFont = FindComboPrefix(pFonts, -1, ToQString(m_strFontName));
        if (nFont < 0)
            nFont = FindComboPrefix(pFonts, 0, QStringLiteral("Arial"));
        // A stored font that is not installed here, on a system without Arial either, is shown as
        // an entry of its own: the page keeps that name until the user picks another font.
        if (nFont < 0 && !m_strFontName.IsEmpty())
            nFont = dlg::AddComboString(pFonts, ToQString(m_strFontName));
        pFonts->setCurrentIndex(nFont);
        // activated is emitted for the user's choice, not for setCurrentIndex, so the selection
        // made above never overwrites the stored name.
        connect(pFonts, &QComboBox::activated, this, [this] { OnSelChangeFont(); });
    }
    // Each list is paired with the address of its member, so one loop fills and selects both.
    const std::pair<int, int*> sizes[] = {{IDC_FONT_SIZE_MAIN, &m_nFontSizeMain}, {IDC_FONT_SIZE_SUB, &m_nFontSizeSub}};
    for (const auto& [nId, pSize] : sizes)
    {
        auto* pList = GetDlgItem<QComboBox>(nId);
        if (!pList)
            continue;
        for (int nSize : kFontSizes)
            dlg::AddComboString(pList, QString::number(nSize));
        // A size the list does not offer leaves it without selection; the field keeps its value.
        pList->setCurrentIndex(FindSize(pList, *pSize));
    }
    if (auto* pList = GetDlgItem<QComboBox>(IDC_FONT_SIZE_MAIN))
        connect(pList, &QComboBox::activated, this, [this] { OnSelChangeFontSizeMain(); });
    if (auto* pList = GetDlgItem<QComboBox>(IDC_FONT_SIZE_SUB))
        connect(pList, &QComboBox::activated, this, [this] { OnSelChangeFontSizeSub(); });

    const struct
    {
        int nId, nLower, nUpper;
    } ranges[] = {
        {IDC_BORDER_RADIUS_SPIN, 0, 500},
        {IDC_BORDER_WIDTH_SPIN, 0, 99},
        {IDC_ICON_SIZE_SPIN, 0, 999},
        {IDC_DURATION_SPIN, 0, 999},
    };
    // An id whose control is missing or is not a CSpinButton is passed over by the cast.
    for (const auto& r : ranges)
        if (auto* pSpin = dynamic_cast<CSpinButton*>(GetDlgItem(r.nId)))
            pSpin->SetRange(r.nLower, r.nUpper);
    return TRUE;
}

void CStylePage::OnSelChangeFont()
{
    auto* pFonts = GetDlgItem<QComboBox>(IDC_FONT);
    // Without a selection the old name stays. Otherwise the entry's full text is stored, even
    // where the earlier name matched only its beginning.
    if (pFonts && pFonts->currentIndex() >= 0)
        m_strFontName = FromQString(pFonts->currentText());
}

void CStylePage::OnSelChangeFontSizeMain()
{
    // The size is read from the entry's text, not its position: picking "18" stores 18, not 11.
    if (auto* pList = GetDlgItem<QComboBox>(IDC_FONT_SIZE_MAIN); pList && pList->currentIndex() >= 0)
        m_nFontSizeMain = StringToInt(FromQString(pList->currentText()));
}

void CStylePage::OnSelChangeFontSizeSub()
{
    // Works as for the main size, and no selection again leaves the member alone.
    if (auto* pList = GetDlgItem<QComboBox>(IDC_FONT_SIZE_SUB); pList && pList->currentIndex() >= 0)
        m_nFontSizeSub = StringToInt(FromQString(pList->currentText()));
}
