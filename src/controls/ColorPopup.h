#pragma once
// The popup of a colour picker: 140 named colours in a grid and a row that opens the full colour
// dialog. It reports to its picker and deletes itself when it closes.

#include "ColorGrid.h"
#include "platform/String.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

class CColorPicker;

class CColorPopup : public QWidget
{
public:
    // Opens at once at pt (screen coordinates), kept on the screen.
    CColorPopup(QPoint pt, COLORREF crInitial, CColorPicker* pPicker, const CString& strMoreText);

    int GetCurrent() const { return m_nCurrent; }
    int GetChosen() const { return m_nChosen; }
    COLORREF GetColor() const { return m_crColor; }
    const CColorGrid& GetGrid() const { return m_grid; }
    // The name shown as the tooltip at a point of the client area, empty outside the cells.
    QString ToolTipAt(QPoint pt) const;

    void Highlight(int nCell);
    void EndSelection(bool bOK);

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    static int ScreenDpi(QPoint pt);
    void DrawCell(QPainter& painter, int nCell);
    void DrawMoreRow(QPainter& painter);

    QFont m_Font;
    CColorGrid m_grid;
    int m_nCurrent = CColorGrid::kNone;
    int m_nChosen;
    CString m_strMoreText;
    QRect m_rcWindow; // screen coordinates
    COLORREF m_crInitial;
    COLORREF m_crColor;
    QPointer<CColorPicker> m_pPicker;
    bool m_bDialogOpen = false;
    bool m_bEnded = false;
};
