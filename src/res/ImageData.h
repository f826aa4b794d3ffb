#pragma once
// Small pictures described as layers of simple shapes on a 16 x 16 design grid, rendered at
// compile time into the byte images the module ships: Windows bitmap files and icon files.
// The arrays end up as constant data of the module, exactly as a resource compiler would leave them.

#include "platform/Types.h"

#include <array>
#include <cstddef>

namespace res::image
{
struct CArgb
{
    BYTE a, r, g, b;
};

constexpr CArgb Rgb(DWORD rgb, BYTE a = 255)
{
    return CArgb{a, BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb)};
}

struct CPoint2
{
    double x, y;
};

// One layer: a rounded rectangle (nPoints == 0) or a convex polygon given clockwise
// (y grows downwards), in design units. A polygon keeps its bounding box in left..bottom.
struct CShape
{
    CArgb color;
    double left = 0, top = 0, right = 0, bottom = 0, radius = 0;
    int nPoints = 0;
    std::array<CPoint2, 6> points{};

    constexpr bool Contains(double x, double y) const
    {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        if (nPoints == 0)
        {
            const double cx = x < left + radius ? left + radius : (x > right - radius ? right - radius : x);
            const double cy = y < top + radius ? top + radius : (y > bottom - radius ? bottom - radius : y);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
        }
        for (int i = 0; i < nPoints; ++i)
        {
            const CPoint2 a = points[size_t(i)], b = points[size_t((i + 1) % nPoints)];
            if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0)
                return false;
        }
        return true;
    }
};

constexpr CShape Box(DWORD rgb, double l, double t, double r, double b, double radius = 0)
{
    CShape s{};
    s.color = Rgb(rgb);
    s.left = l;
    s.top = t;
    s.right = r;
    s.bottom = b;
    s.radius = radius;
    return s;
}

template <class... P>
constexpr CShape Polygon(DWORD rgb, P... pts)
{
    CShape s{};
    s.color = Rgb(rgb);
    s.nPoints = int(sizeof...(P));
    s.points = {pts...};
    s.left = s.right = s.points[0].x;
    s.top = s.bottom = s.points[0].y;
    for (int i = 1; i < s.nPoints; ++i)
    {
        const CPoint2 p = s.points[size_t(i)];
        s.left = p.x < s.left ? p.x : s.left;
        s.right = p.x > s.right ? p.x : s.right;
        s.top = p.y < s.top ? p.y : s.top;
        s.bottom = p.y > s.bottom ? p.y : s.bottom;
    }
    return s;
}

// The colour of one pixel of a picture drawn nSize pixels wide: each layer covers the pixel by
// the share of 4 x 4 sample points inside it, composited from the bottom layer up.
template <size_t N>
constexpr CArgb RenderPixel(const std::array<CShape, N>& layers, int x, int y, int nSize)
{
    double a = 0, r = 0, g = 0, b = 0; // premultiplied
    const double scale = 16.0 / nSize;
    for (const CShape& s : layers)
    {
        if ((x + 1) * scale < s.left || x * scale > s.right || (y + 1) * scale < s.top || y * scale > s.bottom)
            continue;
        int nInside = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx)
                nInside += s.Contains((x + (sx + 0.5) / 4) * scale, (y + (sy + 0.5) / 4) * scale) ? 1 : 0;
        const double cover = nInside / 16.0 * (s.color.a / 255.0);
        r = s.color.r * cover + r * (1 - cover);
        g = s.color.g * cover + g * (1 - cover);
        b = s.color.b * cover + b * (1 - cover);
        a = cover + a * (1 - cover);
    }
    if (a <= 0)
        return CArgb{0, 0, 0, 0};
    return CArgb{BYTE(a * 255 + 0.5), BYTE(r / a + 0.5), BYTE(g / a + 0.5), BYTE(b / a + 0.5)};
}

template <class BUFFER>
constexpr void PutLe(BUFFER& out, size_t& pos, DWORD value, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        out[pos++] = BYTE(value >> (8 * i));
}

constexpr size_t BmpSize(int nSize)
{
    return 54 + size_t(((nSize * 3 + 3) / 4) * 4) * size_t(nSize);
}

// A bitmap file, 24 bits per pixel, bottom-up, opaque: pixels are composited onto crBack.
template <int S, size_t N>
constexpr std::array<BYTE, BmpSize(S)> MakeBmp(const std::array<CShape, N>& layers, DWORD crBack)
{
    std::array<BYTE, BmpSize(S)> out{};
    size_t pos = 0;
    const size_t nStride = size_t(((S * 3 + 3) / 4) * 4);
    PutLe(out, pos, 'B' | ('M' << 8), 2);
    PutLe(out, pos, DWORD(out.size()), 4);
    PutLe(out, pos, 0, 4);
    PutLe(out, pos, 54, 4);
    PutLe(out, pos, 40, 4);
    PutLe(out, pos, S, 4);
    PutLe(out, pos, S, 4);
    PutLe(out, pos, 1, 2);
    PutLe(out, pos, 24, 2);
    PutLe(out, pos, 0, 4);
    PutLe(out, pos, DWORD(nStride * S), 4);
    PutLe(out, pos, 2835, 4);
    PutLe(out, pos, 2835, 4);
    PutLe(out, pos, 0, 4);
    PutLe(out, pos, 0, 4);
    const CArgb back = Rgb(crBack);
    for (int y = S - 1; y >= 0; --y)
    {
        size_t rowPos = pos;
        for (int x = 0; x < S; ++x)
        {
            const CArgb p = RenderPixel(layers, x, y, S);
            const double f = p.a / 255.0;
            out[rowPos++] = BYTE(p.b * f + back.b * (1 - f) + 0.5);
            out[rowPos++] = BYTE(p.g * f + back.g * (1 - f) + 0.5);
            out[rowPos++] = BYTE(p.r * f + back.r * (1 - f) + 0.5);
        }
        pos += nStride;
    }
    return out;
}

constexpr size_t IconImageSize(int nSize)
{
    return 40 + size_t(nSize) * size_t(nSize) * 4 + size_t((nSize + 31) / 32 * 4) * size_t(nSize);
}

constexpr size_t IcoSize()
{
    return 6 + 3 * 16 + IconImageSize(16) + IconImageSize(24) + IconImageSize(32);
}

// An icon file with 32-bit images of 16, 24 and 32 pixels, each with its transparency mask.
template <size_t N>
constexpr std::array<BYTE, IcoSize()> MakeIco(const std::array<CShape, N>& layers)
{
    std::array<BYTE, IcoSize()> out{};
    constexpr int kSizes[3] = {16, 24, 32};
    size_t pos = 0;
    PutLe(out, pos, 0, 2);
    PutLe(out, pos, 1, 2);
    PutLe(out, pos, 3, 2);
    DWORD nOffset = 6 + 3 * 16;
    for (int s : kSizes)
    {
        PutLe(out, pos, DWORD(s), 1);
        PutLe(out, pos, DWORD(s), 1);
        PutLe(out, pos, 0, 2);
        PutLe(out, pos, 1, 2);
        PutLe(out, pos, 32, 2);
        PutLe(out, pos, DWORD(IconImageSize(s)), 4);
        PutLe(out, pos, nOffset, 4);
        nOffset += DWORD(IconImageSize(s));
    }
    for (int s : kSizes)
    {
        PutLe(out, pos, 40, 4);
        PutLe(out, pos, DWORD(s), 4);
        PutLe(out, pos, DWORD(2 * s), 4); // colour image and mask
        PutLe(out, pos, 1, 2);
        PutLe(out, pos, 32, 2);
        PutLe(out, pos, 0, 4);
        PutLe(out, pos, DWORD(IconImageSize(s) - 40), 4);
        for (int i = 0; i < 4; ++i)
            PutLe(out, pos, 0, 4);
        const size_t nColours = pos;
        for (int y = s - 1; y >= 0; --y)
            for (int x = 0; x < s; ++x)
            {
                const CArgb p = RenderPixel(layers, x, y, s);
                out[pos++] = p.b;
                out[pos++] = p.g;
                out[pos++] = p.r;
                out[pos++] = p.a;
            }
        // The mask marks the fully transparent pixels, row for row in the same order.
        const size_t nMaskStride = size_t((s + 31) / 32 * 4);
        for (int row = 0; row < s; ++row)
        {
            for (int x = 0; x < s; ++x)
                if (out[nColours + (size_t(row) * size_t(s) + size_t(x)) * 4 + 3] == 0)
                    out[pos + size_t(x / 8)] = BYTE(out[pos + size_t(x / 8)] | (0x80 >> (x % 8)));
            pos += nMaskStride;
        }
    }
    return out;
}
} // namespace res::image
