#pragma once
// A dialog that can be resized: controls listed in its layout table follow the bottom-right
// corner (moving, stretching or both), a size grip sits in that corner, and the dialog cannot get
// smaller than it opened.

#include "Dialog.h"

#include <QRect>
#include <vector>

class QSizeGrip;

class CResizableDialog : public CDialog
{
public:
    // Anchor flags of a layout entry.
    enum
    {
        ANCHOR_RIGHT = 1,  // the right edge follows the width change
        ANCHOR_BOTTOM = 2, // the bottom edge follows the height change
        MOVE_X = 4,        // the control moves with the width change
        MOVE_Y = 8,        // the control moves with the height change
        REPAINT = 16,
    };
    static constexpr int IDC_SIZE_GRIP = 59393;

    struct CLayoutPair
    {
        int nId;
        unsigned nFlags;
    };
    struct CLayoutEntry
    {
        int nId;
        unsigned nFlags;
        QRect rc; // when the layout was recorded
    };

    using CDialog::CDialog;

    // Records the layout of the dialog as it is now; with bSizeGrip a grip in the corner, with
    // bMinimum the present size as the smallest.
    void InitLayout(BOOL bSizeGrip, BOOL bMinimum);
    void RepositionControls(int cx, int cy);

    // Pairs of (control id, flags), ended by (-1, 0).
    virtual const CLayoutPair* GetLayoutTable() const;

    std::vector<CLayoutEntry> m_Layout;
    int m_nOrigWidth = 0;
    int m_nOrigHeight = 0;
    int m_nMinTrackWidth = -1;
    int m_nMinTrackHeight = -1;
    BOOL m_bSizeGrip = FALSE;
    QSizeGrip* m_wndSizeGrip = nullptr;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void ShowGripForState();
};
