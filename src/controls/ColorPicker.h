#pragma once
// The colour button of the dialogs: a swatch of the current colour with a drop-down arrow; a
// click opens the popup of named colours. It tells its dialog what happens through its signals,
// each with the colour and the button's control id.

#include "ThemeHelper.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>

class CColorPopup;

// The colour that stands for "none" when a picker is drawn: its swatch shows the button face.
constexpr COLORREF CLR_NONE_PICKED = 0xFF000000;

QColor ToQColor(COLORREF cr);
COLORREF FromQColor(const QColor& color);

class CColorPicker : public QPushButton, public CObject
{
    Q_OBJECT
    DECLARE_DYNCREATE(CColorPicker)

public:
    explicit CColorPicker(QWidget* pParent = nullptr);
    ~CColorPicker() override;

    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF cr);
    // The control id: the number the dialog builder names the button with (0 when it has none).
    int GetControlId() const;
    // The open popup, if any.
    CColorPopup* GetPopup() const;
    BOOL IsPopupOpen() const { return m_bPopupOpen; }
    QRect GetArrowRect() const { return m_rcArrow; }

    // From the popup.
    void OnColorChange(COLORREF cr);
    void OnColorOK(COLORREF cr);
    void OnColorCancel(COLORREF cr);

    CString m_strMoreText = L"More Colors...";

signals:
    void ColorDropDown(COLORREF cr, int nId);
    void ColorChange(COLORREF cr, int nId);
    void ColorCloseUp(COLORREF cr, int nId);
    void ColorOK(COLORREF cr, int nId);
    void ColorCancel(COLORREF cr, int nId);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void OnClicked();
    void AdjustSize();
    void DrawArrow(QPainter& painter, bool bPressed);

    CThemeHelper m_Theme;
    BOOL m_bPopupOpen = FALSE;
    COLORREF m_crColor;
    QRect m_rcArrow;
    QPointer<CColorPopup> m_pPopup;
};
