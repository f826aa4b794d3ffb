#pragma once
// The glyph map of an icon font walked entry by entry, name and code apart, for callers that look
// up many names at once and need not make a "name|code" text per entry.

#include "platform/Platform.h"

#include <functional>
#include <string_view>

using GlyphMapVisitor = std::function<void(std::wstring_view name, std::wstring_view code)>;

// The first file (not folder) matching the pattern, or an empty text. *pbMatched, when given, tells
// whether the pattern matched anything at all, folders included.
CString FirstFileMatching(const CString& strPattern, BOOL* pbMatched = nullptr);

// The font's own entries in the order of GetIconFontMap (built-in table, library map file or the
// Glyphicons codes); returns how many there were. Reads a map file once.
int VisitIconFontMap(const CString& strLibraryFolder, const CString& strFont, const GlyphMapVisitor& visit);

// The number of entries when the font's map is a table built into the module, which can be searched
// by name instead of walked; 0 for any other font.
int BuiltInMapSize(const CString& strFont);
// The entry of one name in such a table: visit(name, code) when the table holds the name, as the walk
// would call it for that name; nothing for other fonts.
void VisitBuiltInEntry(const CString& strFont, const CString& strName, const GlyphMapVisitor& visit);

// The printable characters offered when a font brings no entries of its own.
void VisitFallbackMap(const GlyphMapVisitor& visit);
