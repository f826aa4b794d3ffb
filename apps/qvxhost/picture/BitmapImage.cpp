/*
 * Copies a bitmap pixel by pixel into an RGB32 image, splitting each COLORREF because its channel
 * order differs from QRgb's.
 */
#include "picture/BitmapImage.h"

QImage ToImage(const CBitmap& bitmap)
{
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
        {
            const COLORREF c = bitmap.GetPixel(x, y);
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return image;
}
