#pragma once
// A font file opened with FreeType for the length of one call, and the names it carries.

#include "platform/Platform.h"

#include <ft2build.h>
#include FT_FREETYPE_H

class CFontFace
{
public:
    CFontFace() = default;
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;
    ~CFontFace();

    // FALSE when the file is missing, unreadable or not a font FreeType knows; the face stays closed.
    BOOL Open(LPCTSTR pszPath);
    void Close();
    FT_Face Face() const { return m_face; }

    CString GetFamilyName() const;
    // The full name of the name table (name ID 4), or the family name when the table has none.
    CString GetFullName() const;

    // The FreeType instance of the module, made on first use and kept for the process's lifetime,
    // as a desktop process keeps its font system; null when FreeType cannot start.
    static FT_Library Library();

private:
    FT_Face m_face = nullptr;
};
