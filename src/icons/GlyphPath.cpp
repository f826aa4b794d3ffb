#include "icons/GlyphPath.h"
#include "util/Format.h"

#include <algorithm>
#include <memory>

void CGlyphPath::GetBounds(double& x, double& y, double& width, double& height) const
{
    x = y = width = height = 0;
    if (m_Points.empty())
        return;
    double left = m_Points[0].x, right = left, top = m_Points[0].y, bottom = top;
    for (const CPathPoint& pt : m_Points)
    {
        left = std::min(left, pt.x);
        right = std::max(right, pt.x);
        top = std::min(top, pt.y);
        bottom = std::max(bottom, pt.y);
    }
    x = left;
    y = top;
    width = right - left;
    height = bottom - top;
}

void CGlyphPath::Translate(double dx, double dy)
{
    for (CPathPoint& pt : m_Points)
    {
        pt.x += dx;
        pt.y += dy;
    }
}

std::vector<POINT> CGlyphPath::GetPointsI() const
{
    std::vector<POINT> points;
    points.reserve(m_Points.size());
    // Outlines of a damaged font may lie far off; they are kept within the range of the integers.
    auto whole = [](double d) { return RoundToInt(std::clamp(d, -1e9, 1e9)); };
    for (const CPathPoint& pt : m_Points)
        points.push_back(POINT{whole(pt.x), whole(pt.y)});
    return points;
}

namespace
{
// Decimal text of a coordinate, as IntToString writes it, without the cost of a formatted print:
// a menu writes some thousand numbers per icon. Writes at p and returns the end.
wchar_t* WriteInt(wchar_t* p, LONG nValue)
{
    unsigned long n = nValue < 0 ? 0ul - (unsigned long)nValue : (unsigned long)nValue;
    if (nValue < 0)
        *p++ = L'-';
    // Coordinates of an icon have up to four digits; longer ones take the general way.
    if (n < 10000)
    {
        if (n >= 1000)
            *p++ = wchar_t(L'0' + n / 1000);
        if (n >= 100)
            *p++ = wchar_t(L'0' + n / 100 % 10);
        if (n >= 10)
            *p++ = wchar_t(L'0' + n / 10 % 10);
        *p++ = wchar_t(L'0' + n % 10);
        return p;
    }
    wchar_t buf[20];
    wchar_t* q = buf + 20;
    do
    {
        *--q = wchar_t(L'0' + n % 10);
        n /= 10;
    } while (n);
    while (q < buf + 20)
        *p++ = *q++;
    return p;
}

wchar_t* WritePoint(wchar_t* p, const POINT& pt)
{
    p = WriteInt(p, pt.x);
    *p++ = L' ';
    return WriteInt(p, pt.y);
}

wchar_t* WriteText(wchar_t* p, const wchar_t* psz)
{
    while (*psz)
        *p++ = *psz++;
    return p;
}
} // namespace

CString GetPathData(const CGlyphPath& path)
{
    const std::vector<POINT> points = path.GetPointsI();
    const size_t nCount = std::min(points.size(), path.m_Types.size());

    // The longest part a point can add: a blank, "Z ", a letter, two numbers of up to 11 characters
    // with their blank, and ", " (curves) or "Z " (closing lines).
    const std::unique_ptr<wchar_t[]> buffer(new wchar_t[nCount * 32 + 1]);
    wchar_t* const pBegin = buffer.get();
    wchar_t* p = pBegin;
    bool bFigureOpen = false;
    for (size_t i = 0; i < nCount; ++i)
    {
        if (i != 0)
            *p++ = L' ';
        switch (path.m_Types[i] & 0xCF)
        {
        case PathPointTypeStart:
            if (bFigureOpen)
                p = WriteText(p, L"Z ");
            *p++ = L'M';
            p = WritePoint(p, points[i]);
            bFigureOpen = true;
            break;
        case PathPointTypeLine:
            *p++ = L'L';
            p = WritePoint(p, points[i]);
            break;
        case PathPointTypeLine | PathPointTypeCloseSubpath:
            *p++ = L'L';
            p = WritePoint(p, points[i]);
            p = WriteText(p, L"Z ");
            bFigureOpen = false;
            break;
        case PathPointTypeBezier:
        case PathPointTypeBezier | PathPointTypeCloseSubpath:
            // A curve needs its two further points; a truncated one ends the data.
            if (i + 2 >= nCount)
            {
                i = nCount;
                break;
            }
            *p++ = L'C';
            p = WritePoint(p, points[i]);
            p = WriteText(p, L", ");
            p = WritePoint(p, points[i + 1]);
            p = WriteText(p, L", ");
            p = WritePoint(p, points[i + 2]);
            i += 2;
            break;
        default:
            break;
        }
    }
    return CString(pBegin, int(p - pBegin));
}
