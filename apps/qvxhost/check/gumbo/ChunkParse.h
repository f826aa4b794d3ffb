#pragma once
/* A page parsed by gumbo in pieces at once, joined into the one tree a parse of the whole page builds.
 *
 * Each piece after the first starts from the state the parse is expected to have where the piece
 * begins: "in body", the tokenizer in its data state before a start tag, with a given stack of open
 * HTML elements. The pieces are joined only where every piece ended in exactly the state the next
 * one assumed; the tree builder's steps depend on nothing else, so the joined tree is the one a
 * single parse builds. Where a piece ended otherwise, nothing is joined and the caller parses the
 * page whole. Built into gumbo's own unit (scripts/gumbo.cmake), since it drives the parser's
 * internals. */

#include <gumbo.h>

#include <stdbool.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct GumboChunk GumboChunk;

/* Where a piece starts, and what it assumes there. start 0: the page's start, as gumbo parses a page
 * (line and open are then unused). Otherwise start follows a line feed, on the given line, before a
 * start tag, with open[0..depth) the tags of the open elements, outermost (html, body) first. */
typedef struct
{
    size_t start;
    unsigned line;
    const GumboTag* open;
    size_t depth;
} GumboChunkStart;

/* Parses buffer[start.start, stop) of the page buffer[0, length); stop == length parses to the end.
 * The options (and their allocator) must outlive the chunk. */
GumboChunk* gumbo_chunk_parse(const GumboOptions* options, const char* buffer, size_t length, GumboChunkStart start,
                              size_t stop);

/* Joins chunks[1..count) into chunks[0] when each ended as the next began, and returns the tree of the
 * whole page, which chunks[0]'s options free; the memory of every chunk's allocator stays in use by
 * it. NULL when a chunk ended otherwise; the chunks are then as they were. */
GumboOutput* gumbo_chunks_join(GumboChunk* const* chunks, size_t count);

/* Frees what the chunks hold beside a joined tree, or, when they were not joined, all of them. */
void gumbo_chunks_destroy(GumboChunk* const* chunks, size_t count, bool joined);

#ifdef __cplusplus
}
#endif
