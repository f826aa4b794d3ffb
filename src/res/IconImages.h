#pragma once
// Pictures of the module's icon resources as Qt images.

#include <QImage>

namespace res
{
// The icon resource nId at nSize x nSize pixels: its image of that size, or its next larger one
// scaled down (the largest scaled up when none is larger). A null image when there is no such icon.
QImage LoadIconImage(int nId, int nSize);

// Side of the tree icons for a screen of nDpi logical dots per inch: 16 at exactly 96, 32 from 192
// on, 24 for everything else.
int IconSizeForDpi(int nDpi);
} // namespace res
