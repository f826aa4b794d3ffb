/*
 * Paints a combo box's drop-down button with a QStyle, behind calls that open, draw with and close
 * a theme handle. OpenTheme keeps one theme record and its window in the object, and
 * DrawBackground works from those, so it returns S_FALSE until a theme is open. The destructor
 * frees whatever is still held.
 */
#include "ThemeHelper.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

CThemeHelper::CThemeHelper() = default;

CThemeHelper::~CThemeHelper()
{
    CloseTheme(FALSE);
}

BOOL CThemeHelper::IsAppThemed() const
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style();
}

CThemeHelper::HTHEME CThemeHelper::OpenTheme(QWidget* pWindow, const wchar_t* pszClassList)
{
    if (!IsAppThemed())
        return nullptr;
    QString strList = pszClassList ? QString::fromWCharArray(pszClassList) : QString();
    if (strList.isEmpty() && pWindow)
        strList = QString::fromLatin1(pWindow->metaObject()->className());
    // Both QPointers turn null when their window or style is destroyed, so a theme left over from
    // either fails this test and is replaced below.
    if (m_hTheme && m_hwndTheme && m_hwndTheme == pWindow && m_hTheme->pStyle &&
        m_strClassList.left(strList.size()).compare(strList, Qt::CaseInsensitive) == 0)
        return m_hTheme;

    // Deletes the old record, so handles returned earlier are invalid from here on, even if this
    // call then returns null.
    CloseTheme(FALSE);
    QStyle* pStyle = pWindow ? pWindow->style() : QApplication::style();
    if (!pStyle || strList.isEmpty())
        return nullptr;
    m_hTheme = new CTheme{pStyle, strList};
    m_strClassList = strList;
    m_hwndTheme = pWindow;
    return m_hTheme;
}

HRESULT CThemeHelper::CloseTheme(BOOL bKeep)
{
    if (!m_hTheme || bKeep)
        return S_OK;
    delete m_hTheme;
    m_hTheme = nullptr;
    m_strClassList.clear();
    m_hwndTheme = nullptr;
    return S_OK;
}

HRESULT CThemeHelper::DrawBackground(QPainter* pPainter, int nPartId, int nStateId, const QRect& rect, const QRect* pClip)
{
    if (!m_hTheme || !m_hTheme->pStyle || !pPainter)
        return S_FALSE;
    // The list name must match in full: a theme opened from a widget's class name such as
    // QComboBox is refused.
    if (m_hTheme->strClassList.compare(QLatin1String("COMBOBOX"), Qt::CaseInsensitive) != 0 ||
        nPartId != CP_DROPDOWNBUTTON)
        return E_INVALIDARG;

    QStyle* pStyle = m_hTheme->pStyle;
    QWidget* pWidget = m_hwndTheme;
    pPainter->save();
    if (pClip)
        pPainter->setClipRect(*pClip);
    // The drop-down button: a tool-button panel, sunk while pressed, with the style's arrow.
    QStyleOptionToolButton panel;
    if (pWidget)
        panel.initFrom(pWidget);
    panel.rect = rect;
    // Overwrites the state initFrom took from the widget, so the look follows nStateId alone; the
    // palette still comes from the widget.
    panel.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_AutoRaise;
    if (nStateId == CBXS_PRESSED)
        panel.state = (panel.state & ~QStyle::State_Raised) | QStyle::State_Sunken | QStyle::State_On;
    else if (nStateId == CBXS_HOT)
        panel.state |= QStyle::State_MouseOver;
    else if (nStateId == CBXS_DISABLED)
        panel.state &= ~QStyle::State_Enabled;
    pStyle->drawPrimitive(QStyle::PE_PanelButtonTool, &panel, pPainter, pWidget);
    QStyleOption arrow(panel);
    // Half the shorter side, but at least 4: a 17 by 21 button gets 8, a 6 by 20 one gets 4
    // instead of 3.
    const int nSide = std::max(4, std::min(rect.width(), rect.height()) / 2);
    arrow.rect = QRect(0, 0, nSide, nSide);
    arrow.rect.moveCenter(rect.center() + (nStateId == CBXS_PRESSED ? QPoint(1, 1) : QPoint()));
    pStyle->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, pPainter, pWidget);
    pPainter->restore();
    return S_OK;
}
