/*
 * Lays out a swatch grid with a text row below it and answers hit tests and arrow-key moves in one
 * shared set of cell numbers. The constructor fixes all sizes, and the rectangle and hit-test
 * methods only read them, so drawing and clicking agree. Key moves, colour lookup and screen
 * placement are static and need no layout.
 */
#include "ColorGrid.h"

#include <algorithm>

CColorGrid::CColorGrid(int nDpi, int nEdge, int nTextWidth, int nTextHeight) : m_nDpi(nDpi)
{
    // Scale(int) reads m_nDpi, so the initializer list must set it before this call.
    m_nBoxSize = Scale(18);
    m_nMargin = Scale(nEdge);
    // A swatch never gets smaller than five scaled pixels.
    if (m_nBoxSize - 2 * m_nMargin - Scale(2) < Scale(5))
        m_nBoxSize = Scale(5) + Scale(2) + 2 * m_nMargin;

    const int nRowHeight = nTextHeight + 4 * m_nMargin + Scale(2);
    int nWidth = kColumns * m_nBoxSize + 2 * m_nMargin;
    const int nGridHeight = kRows * m_nBoxSize + 2 * m_nMargin;
    nWidth = std::max(nWidth, nTextWidth + 2 * m_nMargin);
    // QRect's two-point form includes both corners, hence the -1 on the right and bottom.
    m_rcMore = QRect(QPoint(m_nMargin, nGridHeight), QPoint(nWidth - m_nMargin - 1, nGridHeight + m_nMargin + nRowHeight - 1));
    m_size = QSize(nWidth, nGridHeight + 2 * m_nMargin + m_rcMore.height());
}

int CColorGrid::Scale(int n, int nDpi)
{
    if (nDpi == 96)
        return n;
    double f = nDpi / 96.0;
    if (f < 1.1)
        f = 1.0;
    // Adding 0.5 rounds to nearest: 18 at 120 dpi is 22.5, which gives 23.
    return int(f * n + 0.5);
}

QRect CColorGrid::GetCellRect(int nCell) const
{
    if (nCell == kMoreColors)
        return m_rcMore;
    // kNone and kUnchanged end here too and give an empty rectangle.
    if (nCell < 0 || nCell >= kNamedColorCount)
        return QRect();
    const int nRow = nCell / kColumns, nColumn = nCell % kColumns;
    return QRect(nColumn * m_nBoxSize + m_nMargin, nRow * m_nBoxSize + m_nMargin, m_nBoxSize, m_nBoxSize);
}

int CColorGrid::HitTest(QPoint pt) const
{
    if (m_rcMore.contains(pt))
        return kMoreColors;
    // Integer division as the cells are counted: a point in the margin belongs to the cell beside it.
    const QPoint p = pt - QPoint(m_nMargin, m_nMargin);
    const int nColumn = p.x() / m_nBoxSize, nRow = p.y() / m_nBoxSize;
    if (nColumn < 0 || nColumn >= kColumns || nRow < 0 || nRow >= kRows)
        return kUnchanged;
    const int nCell = nRow * kColumns + nColumn;
    // kRows is rounded up, so the last row may have places past the final colour.
    return nCell < kNamedColorCount ? nCell : kUnchanged;
}

int CColorGrid::Move(int nCurrent, int nKey)
{
    const int nLast = kNamedColorCount - 1;
    const bool bCell = nCurrent >= 0 && nCurrent <= nLast;
    switch (nKey)
    {
    case Qt::Key_Down:
        if (nCurrent == kMoreColors)
            return 0;
        // Down from the bottom of a column, or from no cell, goes to the custom row; a further
        // Down wraps to cell 0.
        return bCell && nCurrent + kColumns <= nLast ? nCurrent + kColumns : kMoreColors;
    case Qt::Key_Up:
        if (nCurrent == kMoreColors)
            return nLast;
        return bCell && nCurrent >= kColumns ? nCurrent - kColumns : kMoreColors;
    case Qt::Key_Right:
        if (nCurrent == kMoreColors)
            return 0;
        return bCell && nCurrent < nLast ? nCurrent + 1 : kMoreColors;
    case Qt::Key_Left:
        if (nCurrent == kMoreColors)
            return nLast;
        return bCell && nCurrent > 0 ? nCurrent - 1 : kMoreColors;
    default:
        return nCurrent;
    }
}

int CColorGrid::FindColor(COLORREF crColor)
{
    for (int i = 0; i < kNamedColorCount; ++i)
        if (NamedColorTable[i].crColor == crColor)
            return i;
    return kMoreColors;
}

QRect CColorGrid::KeepOnScreen(QRect rc, QRect rcScreen, int nPickerHeight)
{
    if (rc.right() > rcScreen.right())
        rc.moveRight(rcScreen.right());
    // Tested after the right edge, so a popup wider than the screen keeps its left side visible.
    if (rc.left() < rcScreen.left())
        rc.moveLeft(rcScreen.left());
    if (rc.bottom() > rcScreen.bottom())
        rc.moveTop(rc.top() - rc.height() - nPickerHeight);
    return rc;
}
