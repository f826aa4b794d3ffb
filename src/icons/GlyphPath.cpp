#include "icons/GlyphPath.h"
#include "util/Format.h"

#include <algorithm>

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

CString GetPathData(const CGlyphPath& path)
{
    const std::vector<POINT> points = path.GetPointsI();
    const int nCount = int(std::min(points.size(), path.m_Types.size()));
    auto xy = [&](int i) { return IntToString(points[size_t(i)].x) + L" " + IntToString(points[size_t(i)].y); };

    CString strData;
    bool bFigureOpen = false;
    for (int i = 0; i < nCount; ++i)
    {
        if (i != 0)
            strData += L" ";
        switch (path.m_Types[size_t(i)] & 0xCF)
        {
        case PathPointTypeStart:
            if (bFigureOpen)
                strData += L"Z ";
            strData += L"M" + xy(i);
            bFigureOpen = true;
            break;
        case PathPointTypeLine:
            strData += L"L" + xy(i);
            break;
        case PathPointTypeLine | PathPointTypeCloseSubpath:
            strData += L"L" + xy(i) + L"Z ";
            bFigureOpen = false;
            break;
        case PathPointTypeBezier:
        case PathPointTypeBezier | PathPointTypeCloseSubpath:
            // A curve needs its two further points; a truncated one ends the data.
            if (i + 2 >= nCount)
                return strData;
            strData += L"C" + xy(i) + L", " + xy(i + 1) + L", " + xy(i + 2);
            i += 2;
            break;
        default:
            break;
        }
    }
    return strData;
}
