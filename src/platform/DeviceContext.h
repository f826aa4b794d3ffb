#pragma once
// The layer's device context: a 32-bit pixel buffer with selectable pens and brushes and the
// few drawing calls the widget uses. Coordinates follow GDI: the right and bottom edges of a
// rectangle are exclusive, and anything outside the buffer is clipped away.

#include "Bitmap.h"

#include <memory>

enum PenStyle : int
{
    PS_SOLID = 0,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

enum BrushStyle : int
{
    BS_SOLID = 0,
    BS_NULL = 1,
};

class CGdiObject
{
public:
    virtual ~CGdiObject() = default;
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int nStyle, int nWidth, COLORREF crColor) { CreatePen(nStyle, nWidth, crColor); }
    BOOL CreatePen(int nStyle, int nWidth, COLORREF crColor)
    {
        m_nStyle = nStyle;
        m_nWidth = nWidth < 0 ? 0 : nWidth;
        m_crColor = crColor;
        return TRUE;
    }
    void DeleteObject() {}

    int m_nStyle = PS_SOLID;
    int m_nWidth = 0;
    COLORREF m_crColor = 0;
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor)
    {
        m_nStyle = BS_SOLID;
        m_crColor = crColor;
        return TRUE;
    }
    void DeleteObject() {}

    int m_nStyle = BS_NULL;
    COLORREF m_crColor = 0;
};

class CDeviceContext
{
public:
    // A context that owns a new buffer, filled with the given colour.
    CDeviceContext(int nWidth, int nHeight, COLORREF crFill = RGB(255, 255, 255));
    // A context drawing into a buffer owned by someone else.
    explicit CDeviceContext(CBitmap* pTarget);
    CDeviceContext(const CDeviceContext&) = delete;
    CDeviceContext& operator=(const CDeviceContext&) = delete;
    ~CDeviceContext();

    // Select returns the object the new one replaces, as GDI's SelectObject does.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }

    // Outline with the pen, interior with the brush; corner ellipses nWidth x nHeight.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int nWidth, int nHeight);
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return RoundRect(x1, y1, x2, y2, 0, 0); }
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    void FillSolidRect(const RECT* pRect, COLORREF crColor);

    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    int GetWidth() const { return m_pTarget->GetWidth(); }
    int GetHeight() const { return m_pTarget->GetHeight(); }
    const CBitmap& GetBitmap() const { return *m_pTarget; }

private:
    std::unique_ptr<CBitmap> m_pOwned;
    CBitmap* m_pTarget;
    // The context's own objects, selected while nothing else is: a black one-pixel pen and a
    // white brush, as a fresh GDI context has.
    CPen m_StockPen{PS_SOLID, 0, RGB(0, 0, 0)};
    CBrush m_StockBrush{RGB(255, 255, 255)};
    CPen* m_pPen = &m_StockPen;
    CBrush* m_pBrush = &m_StockBrush;
};

typedef CDeviceContext CDC;
