#pragma once
// The widget's design-time picture, as the Draw slot paints it at the widget's rectangle.

#include "host/QuorvexExtension.h"

#include <QImage>
#include <QWidget>
#include <functional>

class CDesignCanvas : public QWidget
{
public:
    explicit CDesignCanvas(QWidget* pParent = nullptr);

    // Paints the widget anew at the given size; the picture stays until the next call.
    void Render(CQuorvexExtension* pObject, int nWidth, int nHeight);
    const QImage& Picture() const { return m_picture; }
    QSize sizeHint() const override;

    // A double click on the picture: the window opens the properties sheet.
    std::function<void()> onDoubleClicked;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
    QImage m_picture;
};
