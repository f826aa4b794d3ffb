#pragma once
// A bitmap as the layer hands it out: 32-bit pixels, rows from the top, each pixel a COLORREF.

#include "Types.h"

#include <vector>

class CBitmap
{
public:
    CBitmap(int nWidth, int nHeight, COLORREF crFill = 0)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_Pixels(size_t(nWidth) * size_t(nHeight), crFill)
    {
    }

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    COLORREF GetPixel(int x, int y) const { return m_Pixels[size_t(y) * size_t(m_nWidth) + size_t(x)]; }
    void SetPixel(int x, int y, COLORREF cr) { m_Pixels[size_t(y) * size_t(m_nWidth) + size_t(x)] = cr; }
    BOOL Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
    const std::vector<COLORREF>& Pixels() const { return m_Pixels; }
    std::vector<COLORREF>& Pixels() { return m_Pixels; }

    // Decodes an uncompressed 24- or 32-bit Windows bitmap file image; nullptr when it is not one.
    static CBitmap* FromBmp(const BYTE* pData, size_t nSize);

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<COLORREF> m_Pixels;
};
