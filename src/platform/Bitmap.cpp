/*
 * Turns the bytes of a BMP file into a new CBitmap. Header fields are assembled byte by byte and
 * checked against the size given before a pixel is touched. Rows are then copied top first,
 * whichever order the file uses. The caller owns the result.
 */
#include "Bitmap.h"

namespace
{
DWORD Le32(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }
WORD Le16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
} // namespace

CBitmap* CBitmap::FromBmp(const BYTE* pData, size_t nSize)
{
    if (!pData || nSize < 54 || pData[0] != 'B' || pData[1] != 'M')
        return nullptr;
    const DWORD nOffset = Le32(pData + 10);
    const LONG nWidth = LONG(Le32(pData + 18));
    const LONG nRawHeight = LONG(Le32(pData + 22));
    const WORD nBits = Le16(pData + 28);
    const DWORD nCompression = Le32(pData + 30);
    // These limits run before the negation and the products below, so neither can overflow.
    if (nWidth <= 0 || nWidth > 4096 || nRawHeight == 0 || nRawHeight > 4096 || nRawHeight < -4096 ||
        (nBits != 24 && nBits != 32) || nCompression != 0)
        return nullptr;
    const bool bBottomUp = nRawHeight > 0;
    const LONG nHeight = bBottomUp ? nRawHeight : -nRawHeight;
    // Rows are padded to four bytes: 3 pixels at 24 bits take 9 bytes and occupy 12.
    const size_t nStride = ((size_t(nWidth) * nBits / 8) + 3) & ~size_t(3);
    if (nOffset > nSize || nStride * size_t(nHeight) > nSize - nOffset)
        return nullptr;
    auto* pBitmap = new CBitmap(nWidth, nHeight);
    for (LONG y = 0; y < nHeight; ++y)
    {
        const BYTE* row = pData + nOffset + nStride * size_t(bBottomUp ? nHeight - 1 - y : y);
        for (LONG x = 0; x < nWidth; ++x)
        {
            const BYTE* px = row + size_t(x) * (nBits / 8);
            pBitmap->SetPixel(x, y, RGB(px[2], px[1], px[0]));
        }
    }
    return pBitmap;
}
