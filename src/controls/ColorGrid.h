#pragma once
// Geometry and navigation of the colour popup, without any window: cell sizes for the screen's
// resolution, cell rectangles, hit tests, arrow-key moves and keeping the popup on the screen.

#include "NamedColors.h"

#include <QRect>

class CColorGrid
{
public:
    static constexpr int kColumns = 14;
    static constexpr int kRows = (kNamedColorCount + kColumns - 1) / kColumns;
    static constexpr int kMoreColors = -2; // the "More Colors..." row
    static constexpr int kNone = -1;       // no cell
    static constexpr int kUnchanged = -3;  // a hit test that changes nothing

    // nEdge: the system's edge width at 96 dots per inch; nTextWidth, nTextHeight: the extent of
    // the "More Colors..." text in the popup's font.
    CColorGrid(int nDpi, int nEdge, int nTextWidth, int nTextHeight);

    // A length given for 96 dots per inch at this resolution; resolutions within 10 % of 96 keep it.
    static int Scale(int n, int nDpi);
    int Scale(int n) const { return Scale(n, m_nDpi); }

    int GetBoxSize() const { return m_nBoxSize; }
    int GetMargin() const { return m_nMargin; }
    QSize GetWindowSize() const { return m_size; }
    QRect GetMoreRect() const { return m_rcMore; }
    QRect GetCellRect(int nCell) const;

    // The cell under a point of the client area, kMoreColors for the custom row, kUnchanged elsewhere.
    int HitTest(QPoint pt) const;
    // The cell an arrow key moves to from nCurrent (Qt::Key_Up, _Down, _Left, _Right).
    static int Move(int nCurrent, int nKey);
    // The first cell of that colour, or kMoreColors when the table has none.
    static int FindColor(COLORREF crColor);

    // The popup's rectangle once kept on the screen: moved left from the right edge, right from
    // the left edge, and above the picker (nPickerHeight high) when it would run past the bottom.
    static QRect KeepOnScreen(QRect rcWindow, QRect rcScreen, int nPickerHeight);

private:
    int m_nDpi;
    int m_nBoxSize;
    int m_nMargin;
    QSize m_size;
    QRect m_rcMore;
};
