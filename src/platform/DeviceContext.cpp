#include "DeviceContext.h"

#include <cmath>

#include <algorithm>
#include <cstdlib>

namespace
{
// A rounded rectangle [left, right) x [top, bottom) with elliptic corners of radii rx, ry.
struct CRoundShape
{
    double left, top, right, bottom, rx, ry;

    bool IsEmpty() const { return right <= left || bottom <= top; }

    // Tests the centre of pixel (x, y), so a shape covers exactly the pixels it is drawn on.
    bool Contains(int x, int y) const
    {
        const double px = x + 0.5, py = y + 0.5;
        if (IsEmpty() || px < left || px > right || py < top || py > bottom)
            return false;
        if (rx <= 0 || ry <= 0)
            return true;
        const double cx = px < left + rx ? left + rx : (px > right - rx ? right - rx : px);
        const double cy = py < top + ry ? top + ry : (py > bottom - ry ? bottom - ry : py);
        if (cx == px || cy == py)
            return true;
        const double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    }

    CRoundShape Deflated(double d) const
    {
        return CRoundShape{left + d, top + d, right - d, bottom - d, std::max(0.0, rx - d), std::max(0.0, ry - d)};
    }
};
} // namespace

CDeviceContext::CDeviceContext(int nWidth, int nHeight, COLORREF crFill)
    : m_pOwned(std::make_unique<CBitmap>(std::max(0, nWidth), std::max(0, nHeight), crFill)),
      m_pTarget(m_pOwned.get())
{
}

CDeviceContext::CDeviceContext(CBitmap* pTarget) : m_pTarget(pTarget) {}

CDeviceContext::~CDeviceContext() = default;

CPen* CDeviceContext::SelectObject(CPen* pPen)
{
    CPen* pOld = m_pPen;
    m_pPen = pPen ? pPen : &m_StockPen;
    return pOld;
}

CBrush* CDeviceContext::SelectObject(CBrush* pBrush)
{
    CBrush* pOld = m_pBrush;
    m_pBrush = pBrush ? pBrush : &m_StockBrush;
    return pOld;
}

BOOL CDeviceContext::RoundRect(int x1, int y1, int x2, int y2, int nWidth, int nHeight)
{
    const int nLeft = std::min(x1, x2), nRight = std::max(x1, x2);
    const int nTop = std::min(y1, y2), nBottom = std::max(y1, y2);
    const bool bPen = m_pPen->m_nStyle != PS_NULL;
    const bool bBrush = m_pBrush->m_nStyle != BS_NULL;
    const int nPen = bPen ? std::max(1, m_pPen->m_nWidth) : 0;

    // An inside-frame pen stays within the rectangle; a solid pen wider than one pixel is
    // centred on the outline and reaches outside by half its width.
    int nGrowLow = 0, nGrowHigh = 0;
    if (bPen && m_pPen->m_nStyle != PS_INSIDEFRAME && nPen > 1)
    {
        nGrowLow = nPen / 2;
        nGrowHigh = (nPen - 1) / 2;
    }
    // Coordinates and sizes may be anywhere in the int range: the shape is worked out in doubles.
    const double rx = std::min(std::fabs(double(nWidth)) / 2.0, (double(nRight) - nLeft) / 2.0);
    const double ry = std::min(std::fabs(double(nHeight)) / 2.0, (double(nBottom) - nTop) / 2.0);
    const CRoundShape outer{double(nLeft) - nGrowLow, double(nTop) - nGrowLow, double(nRight) + nGrowHigh,
                            double(nBottom) + nGrowHigh, rx, ry};
    const CRoundShape inner = outer.Deflated(nPen);

    const int xFrom = int(std::clamp(outer.left, 0.0, double(GetWidth())));
    const int xTo = int(std::clamp(outer.right, 0.0, double(GetWidth())));
    const int yFrom = int(std::clamp(outer.top, 0.0, double(GetHeight())));
    const int yTo = int(std::clamp(outer.bottom, 0.0, double(GetHeight())));
    for (int y = yFrom; y < yTo; ++y)
        for (int x = xFrom; x < xTo; ++x)
        {
            if (!outer.Contains(x, y))
                continue;
            if (inner.Contains(x, y))
            {
                if (bBrush)
                    m_pTarget->SetPixel(x, y, m_pBrush->m_crColor);
            }
            else if (bPen)
                m_pTarget->SetPixel(x, y, m_pPen->m_crColor);
        }
    return TRUE;
}

namespace
{
// Fills [left, right) x [top, bottom) clipped to the bitmap; the edges may be anywhere in 64 bits.
void FillClipped(CBitmap& target, long long left, long long top, long long right, long long bottom, COLORREF cr)
{
    const long long xFrom = std::max(0LL, left), xTo = std::min<long long>(target.GetWidth(), right);
    const long long yFrom = std::max(0LL, top), yTo = std::min<long long>(target.GetHeight(), bottom);
    for (long long j = yFrom; j < yTo; ++j)
        for (long long i = xFrom; i < xTo; ++i)
            target.SetPixel(int(i), int(j), cr);
}
} // namespace

void CDeviceContext::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    FillClipped(*m_pTarget, x, y, (long long)x + cx, (long long)y + cy, crColor);
}

void CDeviceContext::FillSolidRect(const RECT* pRect, COLORREF crColor)
{
    if (pRect)
        FillClipped(*m_pTarget, pRect->left, pRect->top, pRect->right, pRect->bottom, crColor);
}

COLORREF CDeviceContext::GetPixel(int x, int y) const
{
    return m_pTarget->Contains(x, y) ? m_pTarget->GetPixel(x, y) : COLORREF(0xFFFFFFFF);
}

COLORREF CDeviceContext::SetPixel(int x, int y, COLORREF crColor)
{
    if (!m_pTarget->Contains(x, y))
        return COLORREF(0xFFFFFFFF);
    m_pTarget->SetPixel(x, y, crColor);
    return crColor;
}
