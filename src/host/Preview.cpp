#include "QuorvexExtension.h"
#include "platform/DeviceContext.h"

// Design-time picture: the trigger button as the page shows it, a rounded rectangle with three
// bars centred in it. The overlay menu is never drawn here.
void CQuorvexExtension::Draw(HDC hDC, const RECT* pRect)
{
    if (!hDC || !pRect)
        return;
    CDC* pDC = hDC;
    const RECT r = *pRect;

    CPen pen(PS_INSIDEFRAME, m_nBorderWidth, m_nBorderWidth != 0 ? m_crBorder : m_crBackground);
    CBrush brush(m_crBackground);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->RoundRect(r.left, r.top, r.right, r.bottom, m_nBorderRadius * 2, m_nBorderRadius * 2);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    // The bar height is computed in single precision and truncated, as the page's rules expect.
    const int s = m_nIconSize;
    const int h = int(float(s) * 0.2f);
    const int dx = (r.right - r.left - s) / 2;
    const int dy = (r.bottom - r.top - s) / 2;
    RECT bar{r.left + dx, r.top + dy, r.left + dx + s, r.top + dy + h};
    for (int i = 0; i < 3; ++i)
    {
        pDC->FillSolidRect(&bar, m_crIcon);
        bar.top += 2 * h;
        bar.bottom += 2 * h;
    }
    pen.DeleteObject();
    brush.DeleteObject();
}
