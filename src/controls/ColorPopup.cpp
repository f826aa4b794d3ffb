/*
 * Shows the named colours and a row for more colours as a popup, and turns mouse, keys and loss of
 * activation into one result for the picker. Mouse moves and arrow keys go through Highlight,
 * which records the current cell and sends a preview; releases, closing keys, hiding and
 * deactivation go through EndSelection. m_bEnded keeps the result from being reported twice, and
 * m_bDialogOpen keeps the hiding for the colour dialog from counting as a cancel.
 */
#include "ColorPopup.h"

#include "ColorPicker.h"

#include <QApplication>
#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace
{
constexpr int kEdge = 2;                       // the system's edge width at 96 dots per inch
const QColor kHighlightFill(0xFC, 0xF1, 0xC2); // the chosen and the highlighted cell
const QColor kHighlightFrame(0xF2, 0x95, 0x36);

QFont MessageFont()
{
    return QApplication::font("QMessageBox");
}

QSize TextExtent(const QFont& font, const CString& strText)
{
    const QFontMetrics fm(font);
    return QSize(fm.horizontalAdvance(QString::fromStdWString(strText.Str())), fm.height());
}
} // namespace

int CColorPopup::ScreenDpi(QPoint pt)
{
    QScreen* pScreen = QGuiApplication::screenAt(pt);
    if (!pScreen)
        pScreen = QGuiApplication::primaryScreen();
    return pScreen ? int(pScreen->logicalDotsPerInchX() + 0.5) : 96;
}

// m_grid is measured with m_Font, which is declared before it and so initialised first; reordering
// the members in the class would break this. The text is taken from the parameter because
// m_strMoreText is initialised later.
CColorPopup::CColorPopup(QPoint pt, COLORREF crInitial, CColorPicker* pPicker, const CString& strMoreText)
    : QWidget(pPicker, Qt::Popup | Qt::FramelessWindowHint), m_Font(MessageFont()),
      m_grid(ScreenDpi(pt), kEdge, TextExtent(m_Font, strMoreText).width(), TextExtent(m_Font, strMoreText).height()),
      m_nChosen(CColorGrid::FindColor(crInitial)), m_strMoreText(strMoreText), m_crInitial(crInitial),
      m_crColor(crInitial), m_pPicker(pPicker)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);

    QScreen* pScreen = QGuiApplication::screenAt(pt);
    if (!pScreen)
        pScreen = QGuiApplication::primaryScreen();
    QRect rc(pt, m_grid.GetWindowSize());
    if (pScreen)
        rc = CColorGrid::KeepOnScreen(rc, pScreen->availableGeometry(), pPicker ? pPicker->height() : 0);
    m_rcWindow = rc;
    setGeometry(rc);

    // Losing the application's activation ends the choice, as a click elsewhere would.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The colour dialog can take the activation itself, so a change of state is ignored while
        // it is open.
        if (state != Qt::ApplicationActive && !m_bDialogOpen)
            EndSelection(false);
    });
    show();
    setFocus();
}

QString CColorPopup::ToolTipAt(QPoint pt) const
{
    if (m_grid.GetMoreRect().contains(pt))
        return QString();
    const int nCell = m_grid.HitTest(pt);
    if (nCell < 0 || !m_grid.GetCellRect(nCell).contains(pt))
        return QString();
    return QString::fromWCharArray(NamedColorTable[nCell].pszName);
}

bool CColorPopup::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip)
    {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        const QString strTip = ToolTipAt(pHelp->pos());
        if (strTip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(pHelp->globalPos(), strTip, this, m_grid.GetCellRect(m_grid.HitTest(pHelp->pos())));
        return true;
    }
    return QWidget::event(pEvent);
}

void CColorPopup::DrawCell(QPainter& painter, int nCell)
{
    const QRect rc = m_grid.GetCellRect(nCell);
    const bool bMarked = nCell == m_nChosen || nCell == m_nCurrent;
    painter.fillRect(rc, bMarked ? kHighlightFill : palette().color(QPalette::Base));
    if (bMarked)
    {
        painter.setPen(kHighlightFrame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rc.adjusted(0, 0, -1, -1));
    }
    // The highlight frame takes the outermost pixel, and one margin of fill stays visible between
    // it and the swatch: with a margin of 2 the inset is 3.
    const int nInset = m_grid.GetMargin() + 1;
    const QRect rcSwatch = rc.adjusted(nInset, nInset, -nInset, -nInset);
    painter.fillRect(rcSwatch, ToQColor(NamedColorTable[nCell].crColor));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rcSwatch.adjusted(0, 0, -1, -1));
}

void CColorPopup::DrawMoreRow(QPainter& painter)
{
    const int nMargin = m_grid.GetMargin();
    QRect rc = m_grid.GetMoreRect();
    const QColor window = palette().color(QPalette::Base);
    painter.fillRect(rc.adjusted(0, 2 * nMargin, 0, 0), window);

    // The line is inset by two margins at both ends: with a margin of 2, a row that starts at x 0
    // and is 100 wide gets a line from 4 to 95. A dark line above a light one looks engraved.
    const int x1 = rc.left() + 2 * nMargin, x2 = rc.left() + rc.width() - 2 * nMargin - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(x1, rc.top(), x2, rc.top());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(x1, rc.top() + 1, x2, rc.top() + 1);

    const QRect rcFill = rc.adjusted(1, 2 * nMargin + 1, -1, -1);
    const bool bMarked = m_nChosen == CColorGrid::kMoreColors || m_nCurrent == CColorGrid::kMoreColors;
    painter.fillRect(rcFill, bMarked ? kHighlightFill : window);
    if (bMarked)
    {
        painter.setPen(kHighlightFrame);
        painter.drawRect(rcFill.adjusted(0, 0, -1, -1));
    }
    painter.setFont(m_Font);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rcFill, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdWString(m_strMoreText.Str()));
}

void CColorPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    for (int i = 0; i < kNamedColorCount; ++i)
        DrawCell(painter, i);
    DrawMoreRow(painter);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Shared by mouse and keys. Returning early for the same cell spares a repaint and a repeated
// signal on each small mouse move.
void CColorPopup::Highlight(int nCell)
{
    if (nCell == m_nCurrent || m_bEnded)
        return;
    const int nOld = m_nCurrent;
    m_nCurrent = nCell;
    update(m_grid.GetCellRect(nOld));
    update(m_grid.GetCellRect(nCell));
    // Negative indexes have no entry in the colour table; for them the picker gets the initial
    // colour as its preview.
    if (nCell >= 0)
        m_crColor = NamedColorTable[nCell].crColor;
    if (m_pPicker)
        m_pPicker->OnColorChange(nCell >= 0 ? m_crColor : m_crInitial);
}

void CColorPopup::mouseMoveEvent(QMouseEvent* pEvent)
{
    const int nCell = m_grid.HitTest(pEvent->position().toPoint());
    if (nCell != CColorGrid::kUnchanged)
        Highlight(nCell);
}

void CColorPopup::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return;
    // m_rcWindow is in screen coordinates, so the global position is compared with it. A release
    // inside confirms the choice, one outside cancels it.
    EndSelection(m_rcWindow.contains(pEvent->globalPosition().toPoint()));
}

void CColorPopup::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key())
    {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        Highlight(CColorGrid::Move(m_nCurrent, pEvent->key()));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        EndSelection(true);
        break;
    case Qt::Key_Escape:
        m_crColor = m_crInitial;
        EndSelection(false);
        break;
    default:
        QWidget::keyPressEvent(pEvent);
    }
}

// Runs also for the hide and the close that EndSelection makes itself; the two flags tell those
// apart from a close by Qt.
void CColorPopup::hideEvent(QHideEvent* pEvent)
{
    QWidget::hideEvent(pEvent);
    // Qt closes a popup on a click outside it; that ends the choice without a colour.
    if (!m_bEnded && !m_bDialogOpen)
        EndSelection(false);
}

void CColorPopup::EndSelection(bool bOK)
{
    if (m_bEnded)
        return;
    if (!bOK)
        m_crColor = m_crInitial;
    else if (m_nCurrent == CColorGrid::kMoreColors && !m_bDialogOpen)
    {
        // Set before hide, which leads to hideEvent at once; otherwise that would end the choice
        // as a cancel before the dialog appears.
        m_bDialogOpen = true;
        hide(); // a popup would keep the dialog from the mouse
        QColorDialog dialog(ToQColor(m_crInitial), m_pPicker ? m_pPicker->window() : nullptr);
        if (dialog.exec() == QDialog::Accepted)
            m_crColor = FromQColor(dialog.selectedColor());
        else
        {
            // Leaving the dialog without a colour cancels the whole choice; the popup does not
            // come back.
            bOK = false;
            m_crColor = m_crInitial;
        }
        m_bDialogOpen = false;
    }
    // Set before the picker is told, because slots on its signals may run code that hides the
    // popup or deactivates the application, which would call in here again.
    m_bEnded = true;
    if (m_pPicker)
    {
        if (bOK)
            m_pPicker->OnColorOK(m_crColor);
        else
            m_pPicker->OnColorCancel(m_crColor);
    }
    // After the dialog the popup is already hidden; close works on a hidden widget too, and
    // WA_DeleteOnClose then deletes it.
    close();
}
