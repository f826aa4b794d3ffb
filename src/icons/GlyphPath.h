#pragma once
// The outline of one glyph as a path of points with kind marks, y growing downwards, and the SVG path
// data written from it.

#include "platform/Platform.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <vector>

enum : BYTE
{
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
};

struct CPathPoint
{
    double x;
    double y;
};

class CGlyphPath
{
public:
    int GetPointCount() const { return int(m_Points.size()); }
    void AddPoint(double x, double y, BYTE nType) { m_Points.push_back({x, y}), m_Types.push_back(nType); }
    // Smallest box around all points, control points included.
    void GetBounds(double& x, double& y, double& width, double& height) const;
    void Translate(double dx, double dy);
    // The point nearest to each point on the integer grid.
    std::vector<POINT> GetPointsI() const;

    std::vector<CPathPoint> m_Points;
    std::vector<BYTE> m_Types;
};

// The outline of the character nCode in a face already set to its pixel size, moved so that its
// smallest x and y become 0 (each at most 1000); null when the face has no outline for it.
std::unique_ptr<CGlyphPath> CreateGlyphPath(int nCode, FT_Face face);

// SVG path data of a path: "M" starts a figure, "L" a line, "C" a cubic curve, "Z " closes.
CString GetPathData(const CGlyphPath& path);
