#pragma once
// The module's bitmaps as Qt images, for the PNG files of the commands and the designer's canvas.

#include "platform/DeviceContext.h"

#include <QImage>

// The bitmap as a Qt image of the same size.
QImage ToImage(const CBitmap& bitmap);
