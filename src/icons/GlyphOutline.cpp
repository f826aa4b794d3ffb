#include "icons/GlyphPath.h"
#include "util/Format.h"

#include FT_OUTLINE_H

#include <algorithm>

// Glyph outlines through FreeType. The glyph is laid out as a desktop text engine centres one
// character in a 1000 x 1000 box: its advance centred horizontally, its line (ascent plus descent)
// centred vertically, y growing downwards. The placement only has to keep the outline upright and
// below 1000; the path is moved to 0 afterwards anyway.

namespace
{
constexpr double kLayoutBox = 1000.0;

struct COutlineBuilder
{
    CGlyphPath& path;
    double dOriginX;
    double dBaselineY;
    size_t nFigureStart = 0;
    bool bInFigure = false;
    CPathPoint current{0, 0};

    CPathPoint Map(const FT_Vector* v) const
    {
        return CPathPoint{dOriginX + double(v->x) / 64.0, dBaselineY - double(v->y) / 64.0};
    }

    // The closing segment back to the start is implied by the close mark, so a final line that only
    // returns there is dropped; a figure of a single point has no outline and goes entirely.
    void EndFigure()
    {
        if (!bInFigure)
            return;
        bInFigure = false;
        const CPathPoint start = path.m_Points[nFigureStart];
        while (path.m_Points.size() > nFigureStart + 2 && path.m_Types.back() == PathPointTypeLine &&
               path.m_Points.back().x == start.x && path.m_Points.back().y == start.y)
        {
            path.m_Points.pop_back();
            path.m_Types.pop_back();
        }
        if (path.m_Points.size() < nFigureStart + 2)
        {
            path.m_Points.resize(nFigureStart);
            path.m_Types.resize(nFigureStart);
            return;
        }
        path.m_Types.back() |= PathPointTypeCloseSubpath;
    }

    static COutlineBuilder& Of(void* user) { return *static_cast<COutlineBuilder*>(user); }

    static int MoveTo(const FT_Vector* to, void* user)
    {
        COutlineBuilder& b = Of(user);
        b.EndFigure();
        b.current = b.Map(to);
        b.nFigureStart = b.path.m_Points.size();
        b.path.AddPoint(b.current.x, b.current.y, PathPointTypeStart);
        b.bInFigure = true;
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* user)
    {
        COutlineBuilder& b = Of(user);
        if (!b.bInFigure)
            return 1;
        b.current = b.Map(to);
        b.path.AddPoint(b.current.x, b.current.y, PathPointTypeLine);
        return 0;
    }

    void AddCubic(const CPathPoint& c1, const CPathPoint& c2, const CPathPoint& to)
    {
        path.AddPoint(c1.x, c1.y, PathPointTypeBezier);
        path.AddPoint(c2.x, c2.y, PathPointTypeBezier);
        path.AddPoint(to.x, to.y, PathPointTypeBezier);
        current = to;
    }

    // A quadratic segment is the cubic whose control points lie two thirds of the way from each
    // end point towards the quadratic control point.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        COutlineBuilder& b = Of(user);
        if (!b.bInFigure)
            return 1;
        const CPathPoint p0 = b.current, c = b.Map(control), p = b.Map(to);
        b.AddCubic(CPathPoint{p0.x + 2.0 / 3.0 * (c.x - p0.x), p0.y + 2.0 / 3.0 * (c.y - p0.y)},
                   CPathPoint{p.x + 2.0 / 3.0 * (c.x - p.x), p.y + 2.0 / 3.0 * (c.y - p.y)}, p);
        return 0;
    }

    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
    {
        COutlineBuilder& b = Of(user);
        if (!b.bInFigure)
            return 1;
        b.AddCubic(b.Map(control1), b.Map(control2), b.Map(to));
        return 0;
    }
};

// Glyph index of a character; fonts with only a symbol character map keep their glyphs at the code
// or in the U+F000 page, as desktop text engines look them up.
FT_UInt GlyphIndexOf(FT_Face face, FT_ULong nCode)
{
    if (FT_UInt nIndex = FT_Get_Char_Index(face, nCode))
        return nIndex;
    if (face->charmap && face->charmap->encoding == FT_ENCODING_UNICODE)
        return 0;
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0)
        return 0;
    if (FT_UInt nIndex = FT_Get_Char_Index(face, nCode))
        return nIndex;
    return nCode <= 0xFF ? FT_Get_Char_Index(face, 0xF000 | nCode) : 0;
}
} // namespace

std::unique_ptr<CGlyphPath> CreateGlyphPath(int nCode, FT_Face face)
{
    if (!face || nCode <= 0 || nCode > 0x10FFFF || !face->size)
        return nullptr;
    const FT_UInt nGlyph = GlyphIndexOf(face, FT_ULong(nCode));
    if (nGlyph == 0)
        return nullptr;
    if (FT_Load_Glyph(face, nGlyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return nullptr;

    const FT_Size_Metrics& metrics = face->size->metrics;
    const double dAscent = double(metrics.ascender) / 64.0;
    const double dLineHeight = double(metrics.ascender - metrics.descender) / 64.0;
    const double dAdvance = double(face->glyph->advance.x) / 64.0;

    CGlyphPath path;
    // A quadratic segment becomes three points, so no outline needs more than this.
    const size_t nMaxPoints = 3 * size_t(face->glyph->outline.n_points) + size_t(face->glyph->outline.n_contours);
    path.m_Points.reserve(nMaxPoints);
    path.m_Types.reserve(nMaxPoints);
    COutlineBuilder builder{path, (kLayoutBox - dAdvance) * 0.5, (kLayoutBox - dLineHeight) * 0.5 + dAscent};
    FT_Outline_Funcs funcs{};
    funcs.move_to = &COutlineBuilder::MoveTo;
    funcs.line_to = &COutlineBuilder::LineTo;
    funcs.conic_to = &COutlineBuilder::ConicTo;
    funcs.cubic_to = &COutlineBuilder::CubicTo;
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) != 0)
        return nullptr;
    builder.EndFigure();
    if (path.m_Points.empty())
        return nullptr;

    // Whole pixels, then the smallest x and y moved to 0.
    std::vector<POINT> points = path.GetPointsI();
    LONG nMinX = 1000, nMinY = 1000;
    for (const POINT& pt : points)
    {
        nMinX = std::min(nMinX, pt.x);
        nMinY = std::min(nMinY, pt.y);
    }
    auto pMoved = std::make_unique<CGlyphPath>();
    pMoved->m_Types = path.m_Types;
    pMoved->m_Points.reserve(points.size());
    for (const POINT& pt : points)
        pMoved->m_Points.push_back(CPathPoint{double(pt.x - nMinX), double(pt.y - nMinY)});
    return pMoved;
}
