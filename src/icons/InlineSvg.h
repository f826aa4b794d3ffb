#pragma once
// The SVG text of an inline icon around its path data.

#include "platform/Platform.h"

// An SVG element of class pszClass whose view box is nEmSize square and whose one path has the data
// pszPathData; the stylesheet gives it its size and colour.
CString GetIconSvgText(LPCTSTR pszClass, int nEmSize, LPCTSTR pszPathData);
