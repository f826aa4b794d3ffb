#include "IconImages.h"

#include "Resources.h"

#include <string>

namespace res
{
namespace
{
DWORD Le32(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }
WORD Le16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }

// One 32-bit image of an icon file; null when the entry is of another kind or runs past the data.
QImage DecodeEntry(std::span<const BYTE> data, size_t nOffset, size_t nBytes)
{
    // Subtracting from the size, after nOffset is known to fit, avoids the overflow that nOffset +
    // nBytes could have.
    if (nOffset > data.size() || nBytes > data.size() - nOffset || nBytes < 40)
        return QImage();
    const BYTE* p = data.data() + nOffset;
    const int nWidth = int(Le32(p + 4));
    // The stored height counts colour image and mask together, so a 16 pixel icon stores 32.
    const int nHeight = int(Le32(p + 8)) / 2;
    if (Le32(p) != 40 || Le16(p + 14) != 32 || Le32(p + 16) != 0 || nWidth <= 0 || nWidth > 256 ||
        nHeight != nWidth || 40 + size_t(nWidth) * size_t(nHeight) * 4 > nBytes)
        return QImage();
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    const BYTE* pixels = p + 40;
    for (int row = 0; row < nHeight; ++row)
    {
        // Icon rows are stored bottom-up, so row 0 goes to the last scan line.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(nHeight - 1 - row));
        for (int x = 0; x < nWidth; ++x)
        {
            const BYTE* px = pixels + (size_t(row) * size_t(nWidth) + size_t(x)) * 4;
            line[x] = qRgba(px[2], px[1], px[0], px[3]);
        }
    }
    return image;
}
} // namespace

QImage LoadIconImage(int nId, int nSize)
{
    const std::span<const BYTE> data = FindResource(std::to_wstring(nId).c_str(), kTypeIcon);
    if (data.size() < 6 || Le16(data.data()) != 0 || Le16(data.data() + 2) != 1 || nSize <= 0)
        return QImage();
    const int nCount = Le16(data.data() + 4);
    if (size_t(6 + 16 * nCount) > data.size())
        return QImage();
    QImage best; // the smallest image at least nSize wide, else the largest
    for (int i = 0; i < nCount; ++i)
    {
        const BYTE* entry = data.data() + 6 + 16 * i;
        QImage image = DecodeEntry(data, Le32(entry + 12), Le32(entry + 8));
        if (image.isNull())
            continue;
        const bool bFits = image.width() >= nSize, bBestFits = !best.isNull() && best.width() >= nSize;
        // From widths 16, 24 and 32, a request for 20 takes 16 first, then 24 because it fits, and
        // rejects 32 as wider. A request for 48 climbs to 32, which is then enlarged.
        if (best.isNull() || (bFits && (!bBestFits || image.width() < best.width())) ||
            (!bFits && !bBestFits && image.width() > best.width()))
            best = image;
    }
    if (best.isNull() || best.width() == nSize)
        return best;
    return best.scaled(nSize, nSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int IconSizeForDpi(int nDpi)
{
    if (nDpi == 96)
        return 16;
    return nDpi >= 192 ? 32 : 24;
}

} // namespace res
