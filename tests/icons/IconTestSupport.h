/*
 * Derives the font folders from the module path fixed at compile time, so the tests read the fonts
 * of their own build tree. A test on real fonts starts with REQUIRE_FONT_LIBRARY and then points
 * its extension there with UseBuildLibrary. Tests on made-up or damaged fonts write them into a
 * CTempFolder and pass its path through Folder. PrintTo stays outside the icontest namespace,
 * where GoogleTest can find it for CString.
 */
#pragma once
// Where the icon tests find the font library that the build assembles, and small file helpers.

#include "host/QuorvexExtension.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Readable failure messages: the text as UTF-8, code points above ASCII written as U+XXXX.
inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"';
    for (int i = 0; i < s.GetLength(); ++i)
    {
        const unsigned ch = unsigned(s[i]);
        if (ch >= 0x20 && ch < 0x7F)
            *os << char(ch);
        else
        {
            // The longest result is "<U+", eight hex digits, ">" and the terminator, 13 characters
            // in all.
            char buf[16];
            std::snprintf(buf, sizeof buf, "<U+%04X>", ch);
            *os << buf;
        }
    }
    *os << '"';
}

namespace icontest
{
// <build>/bin/Tiervane.uqvx -> <build>
inline std::filesystem::path BuildDir()
{
    return std::filesystem::path(TIERVANE_MODULE_PATH).parent_path().parent_path();
}
inline std::filesystem::path LibraryDir() { return BuildDir() / "fontlib"; }
inline std::filesystem::path AwesomeDir() { return BuildDir() / "fontawesome"; }

inline CString Folder(const std::filesystem::path& p) { return text::FromUtf8(p.string() + "/"); }

inline bool HaveFontLibrary()
{
    // One file from each folder stands for the whole library; the other fonts are not looked for.
    return std::filesystem::exists(LibraryDir() / "Material Icons" / "MaterialIcons-Regular.ttf") &&
           std::filesystem::exists(AwesomeDir() / "fontawesome-webfont.ttf");
}

// An extension object pointed at the build's font library.
inline void UseBuildLibrary(CQuorvexExtension& ext)
{
    ext.SetFontLibraryFolder(Folder(LibraryDir()), Folder(AwesomeDir()));
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes)
{
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a test opens the file. An existing file is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh empty folder below the system's temporary folder, removed with the object.
class CTempFolder
{
public:
    CTempFolder()
    {
        // mkdtemp replaces the six X in place, so pattern must be a writable string and afterwards
        // holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "tiervane-icons-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~CTempFolder()
    {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
} // namespace icontest

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave only the helper.
#define REQUIRE_FONT_LIBRARY()                                                                             \
    do                                                                                                   \
    {                                                                                                    \
        if (!icontest::HaveFontLibrary())                                                                \
            GTEST_SKIP() << "font library missing under " << icontest::BuildDir()                         \
                         << " (build the fontlib target)";                                               \
    } while (0)
