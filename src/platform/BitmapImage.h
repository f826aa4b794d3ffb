#pragma once
// A bitmap of the platform layer as an opaque Qt image, for the module's tests and for hosts that
// show or save what the module drew. Defined here so that the platform library itself needs no Qt.

#include "Bitmap.h"

#include <QImage>

inline QImage ToImage(const CBitmap& bitmap)
{
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.GetHeight(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.GetWidth(); ++x)
        {
            const COLORREF c = bitmap.GetPixel(x, y);
            line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    return image;
}
