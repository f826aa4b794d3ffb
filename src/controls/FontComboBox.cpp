/*
 * Fills a combo box with the font families that pass IsListed, starting in the constructor.
 */
#include "FontComboBox.h"

#include "ApplicationFonts.h"
#include "controls/DialogBuilder.h"

#include <QFontDatabase>

CFontComboBox::CFontComboBox(QWidget* pParent) : QComboBox(pParent)
{
    Fill();
}

bool CFontComboBox::IsListed(const QString& strFamily)
{
    return !strFamily.startsWith(QLatin1Char('@')) && QFontDatabase::isScalable(strFamily) &&
           !QFontDatabase::isPrivateFamily(strFamily) &&
           !QFontDatabase::writingSystems(strFamily).contains(QFontDatabase::Symbol) && !IsLoadedIconFontFamily(strFamily);
}

void CFontComboBox::Fill()
{
    clear();
    for (const QString& strFamily : QFontDatabase::families())
        if (IsListed(strFamily))
        {
            // The returned index is needed because a sorted list may insert in the middle; the
            // last row could then belong to another family.
            const int nIndex = dlg::AddComboString(this, strFamily);
            setItemData(nIndex, QFont(strFamily));
        }
}
