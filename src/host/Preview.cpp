#include "QuorvexExtension.h"
#include "util/Format.h"
#include "platform/DeviceContext.h"

// Design-time picture: the trigger button as the page shows it, a rounded rectangle with three
// bars centred in it. The overlay menu is never drawn here.
void CQuorvexExtension::DoDraw(HDC hDC, const RECT* pRect)
{
    if (!hDC || !pRect)
        return;
    CDC* pDC = hDC;
    const RECT r = *pRect;

    CPen pen(PS_INSIDEFRAME, m_nBorderWidth, m_nBorderWidth != 0 ? m_crBorder : m_crBackground);
    CBrush brush(m_crBackground);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    const int nCorner = WrapInt(2LL * m_nBorderRadius);
    pDC->RoundRect(r.left, r.top, r.right, r.bottom, nCorner, nCorner);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    // The bar height is computed in single precision and truncated, as the page's rules expect.
    const int s = m_nIconSize;
    const int h = int(float(s) * 0.2f);
    // Stored settings may hold any value: the sums wrap as 32-bit integers do instead of overflowing.
    const int dx = WrapInt((long long)r.right - r.left - s) / 2;
    const int dy = WrapInt((long long)r.bottom - r.top - s) / 2;
    RECT bar{WrapInt((long long)r.left + dx), WrapInt((long long)r.top + dy), WrapInt((long long)r.left + dx + s),
             WrapInt((long long)r.top + dy + h)};
    for (int i = 0; i < 3; ++i)
    {
        pDC->FillSolidRect(&bar, m_crIcon);
        bar.top = WrapInt(bar.top + 2LL * h);
        bar.bottom = WrapInt(bar.bottom + 2LL * h);
    }
    pen.DeleteObject();
    brush.DeleteObject();
}
