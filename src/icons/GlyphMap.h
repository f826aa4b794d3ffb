#pragma once
// The glyph map of an icon font walked entry by entry, name and code apart, for callers that look
// up many names at once and need not make a "name|code" text per entry.

#include "platform/Platform.h"

#include <functional>
#include <string_view>

using GlyphMapVisitor = std::function<void(std::wstring_view name, std::wstring_view code)>;

// The font's own entries in the order of GetIconFontMap (built-in table, library map file or the
// Glyphicons codes); returns how many there were. Reads a map file once.
int VisitIconFontMap(const CString& strLibraryFolder, const CString& strFont, const GlyphMapVisitor& visit);

// The printable characters offered when a font brings no entries of its own.
void VisitFallbackMap(const GlyphMapVisitor& visit);
