#pragma once
// Where a large page is cut for its parse in pieces (gumbo/ChunkParse.h), and what the parser's
// state is expected to be at each cut.
//
// The expectation comes from a quick reading of the page's tags, not from the parser: where it is
// wrong, the pieces do not join and the page is parsed whole, so it only has to be right for pages
// as the module and the host write them.

#include <gumbo.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace check
{
struct CPieceStart
{
    size_t nOffset;             // of a start tag that begins a line
    unsigned nLine;             // its line, counted as the parser counts lines
    std::vector<GumboTag> open; // the open elements there, html and body first
};

// Up to nPieces - 1 cuts, in page order, each at least nMinPiece bytes after the one before and
// before the page's last nMinPiece bytes. A cut stands only where every open element is a plain
// container (no table, form, template, formatting or foreign element), so that the parser is "in
// body" with nothing else pending.
std::vector<CPieceStart> PlanPieces(std::string_view page, size_t nPieces, size_t nMinPiece);
} // namespace check
