/*
 * Has the object draw itself once into an off-screen bitmap and keeps the image, so repainting
 * copies the picture without calling the object, and a change shows only after the next Render.
 */
#include "design/DesignCanvas.h"

#include "platform/BitmapImage.h"
#include "platform/DeviceContext.h"

#include <QPainter>

CDesignCanvas::CDesignCanvas(QWidget* pParent) : QWidget(pParent)
{
    setMinimumSize(120, 120);
    setAutoFillBackground(false);
}

void CDesignCanvas::Render(CQuorvexExtension* pObject, int nWidth, int nHeight)
{
    const RECT rc{0, 0, nWidth, nHeight};
    CDeviceContext dc(nWidth, nHeight, RGB(255, 255, 255));
    pObject->Draw(&dc, &rc);
    m_picture = ToImage(dc.GetBitmap());
    // The size hint depends on the picture, so the layout must ask for it again.
    updateGeometry();
    update();
}

QSize CDesignCanvas::sizeHint() const
{
    // The 32 is the margin of 16 on both sides: a 300 by 80 picture is raised to 300 by 120 and
    // asks for 332 by 152.
    return m_picture.isNull() ? QSize(200, 200) : m_picture.size().expandedTo(QSize(120, 120)) + QSize(32, 32);
}

void CDesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (m_picture.isNull())
        return;
    // The widget sits at the top left corner of a page-like margin, as it does on the page.
    const QPoint origin(16, 16);
    // One pixel wider on every side, which leaves a grey frame around the image.
    painter.fillRect(QRect(origin, m_picture.size()).adjusted(-1, -1, 1, 1), Qt::gray);
    painter.drawImage(origin, m_picture);
}

void CDesignCanvas::mouseDoubleClickEvent(QMouseEvent*)
{
    if (onDoubleClicked)
        onDoubleClicked();
}
