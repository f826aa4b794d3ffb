/*
 * Shows a colour on a button and lets the user change it through a popup. A click creates the
 * popup, which reports back through OnColorChange, OnColorOK and OnColorCancel; these pass the
 * news on as signals, and the last two also store the colour. Painting and DDX_ColorPicker read
 * that stored colour. The arrow's rectangle is worked out on resize and shared by the painting
 * code.
 */
#include "ColorPicker.h"

#include "ColorPopup.h"
#include "DataExchange.h"
#include "controls/DialogBuilder.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

IMPLEMENT_SERIAL(CColorPicker, CObject, 0xFFFF)

namespace
{
constexpr int kEdge = 2; // the system's edge width
} // namespace

QColor ToQColor(COLORREF cr)
{
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red. The top byte is dropped:
    // CLR_NONE_PICKED would come out black, which is why paintEvent tests for it first.
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

COLORREF FromQColor(const QColor& color)
{
    return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}

CColorPicker::CColorPicker(QWidget* pParent) : QPushButton(pParent)
{
    m_crColor = FromQColor(palette().color(QPalette::Button));
    connect(this, &QPushButton::clicked, this, &CColorPicker::OnClicked);
    AdjustSize();
}

CColorPicker::~CColorPicker()
{
    if (m_pPopup)
        delete m_pPopup;
}

CColorPopup* CColorPicker::GetPopup() const
{
    return m_pPopup.data();
}

int CColorPicker::GetControlId() const
{
    return objectName().toInt();
}

void CColorPicker::SetColor(COLORREF cr)
{
    m_crColor = cr;
    // repaint() paints a visible button before it returns, so whatever the painting reads must be
    // set before this call.
    repaint();
}

void CColorPicker::AdjustSize()
{
    const int nThumb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int nSide = std::max(nThumb, 5 * kEdge);
    // With a 16 pixel scroll bar the side is 16, the height 20 and the least width 36.
    setMinimumWidth(2 * (nSide + kEdge));
    setFixedHeight(nSide + 2 * kEdge);
}

void CColorPicker::resizeEvent(QResizeEvent* pEvent)
{
    QPushButton::resizeEvent(pEvent);
    const int nSide = height() - 2 * kEdge;
    // Both corner points are inclusive, hence the - 1: at height 20 the arrow is 16 by 16 pixels
    // and ends 2 pixels short of the right edge.
    m_rcArrow = QRect(QPoint(width() - nSide - kEdge, kEdge), QPoint(width() - kEdge - 1, height() - kEdge - 1));
}

void CColorPicker::DrawArrow(QPainter& painter, bool bPressed)
{
    if (m_Theme.IsAppThemed())
    {
        // As a combo box's drop-down button; without a theme there is no arrow.
        if (m_Theme.OpenTheme(window(), L"COMBOBOX"))
        {
            m_Theme.DrawBackground(&painter, CP_DROPDOWNBUTTON, bPressed ? CBXS_PRESSED : CBXS_NORMAL, m_rcArrow,
                                   &m_rcArrow);
            m_Theme.CloseTheme(TRUE);
        }
        return;
    }
    // Classic: a raised (or pressed) button face with a black triangle.
    const QColor face = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid);
    painter.fillRect(m_rcArrow, palette().color(QPalette::Button));
    painter.setPen(palette().color(bPressed ? QPalette::Dark : QPalette::Light));
    painter.drawRect(m_rcArrow.adjusted(0, 0, -1, -1));
    const QPoint c = m_rcArrow.center() + (bPressed ? QPoint(1, 1) : QPoint());
    // An arrow 16 pixels wide gives n = 4: the triangle reaches 4 pixels to either side of the
    // centre, with its tip 3 below.
    const int n = std::max(2, m_rcArrow.width() / 4);
    const QPoint triangle[3] = {c + QPoint(-n, -n / 2), c + QPoint(n, -n / 2), c + QPoint(0, n / 2 + 1)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawPolygon(triangle, 3);
}

void CColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rcItem = rect();
    painter.fillRect(rcItem, palette().color(QPalette::Button));
    DrawArrow(painter, isDown() || m_bPopupOpen);

    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rcItem.adjusted(0, 0, -1, -1));

    QRect rcSwatch = rcItem.adjusted(3, 3, -3, -3);
    rcSwatch.setRight(rcSwatch.right() - m_rcArrow.width());
    rcSwatch.setBottom(rcSwatch.bottom() + 1);
    const bool bNone = !isEnabled() || m_crColor == CLR_NONE_PICKED;
    painter.fillRect(rcSwatch, bNone ? palette().color(QPalette::Button) : ToQColor(m_crColor));

    if (hasFocus())
    {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rcSwatch.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CColorPicker::OnClicked()
{
    m_bPopupOpen = TRUE;
    update();
    m_pPopup = new CColorPopup(mapToGlobal(QPoint(0, height())), GetColor(), this, m_strMoreText);
    emit ColorDropDown(GetColor(), GetControlId());
}

void CColorPicker::OnColorChange(COLORREF cr)
{
    // The stored colour is left alone, so GetColor() still returns the earlier one during this
    // signal.
    emit ColorChange(cr, GetControlId());
}

void CColorPicker::OnColorOK(COLORREF cr)
{
    // Cleared before SetColor, whose immediate repaint would otherwise draw the arrow pressed.
    m_bPopupOpen = FALSE;
    SetColor(cr);
    emit ColorCloseUp(cr, GetControlId());
    emit ColorOK(cr, GetControlId());
}

void CColorPicker::OnColorCancel(COLORREF cr)
{
    m_bPopupOpen = FALSE;
    SetColor(cr);
    emit ColorCloseUp(cr, GetControlId());
    emit ColorCancel(cr, GetControlId());
}

void DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& cr)
{
    // A missing dialog, an unknown id or a control of another class gives null, and cr stays
    // untouched.
    auto* pPicker = pDX ? qobject_cast<CColorPicker*>(dlg::GetDlgItem(pDX->m_pDlgWnd, nIDC)) : nullptr;
    if (!pPicker)
        return;
    if (pDX->m_bSaveAndValidate)
        cr = pPicker->GetColor();
    else
        pPicker->SetColor(cr);
}
