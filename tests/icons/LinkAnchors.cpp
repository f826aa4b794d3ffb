// The tests link the module's objects from a static library, where a placeholder definition of a
// member can satisfy the linker before the object with the real one is pulled in. Naming functions
// that only the icon objects define pulls those objects, and with them the real members, in.

#include "icons/IconTables.h"
#include "icons/InlineSvg.h"

extern const void* const g_IconObjectAnchors[];
const void* const g_IconObjectAnchors[] = {reinterpret_cast<const void*>(&ReadGlyphCode),
                                            reinterpret_cast<const void*>(&GetIconSvgText)};
