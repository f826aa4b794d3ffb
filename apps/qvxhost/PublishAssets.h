#pragma once
// The front-end assets a published page takes along: jQuery, Font Awesome and library fonts.

#include "PublishText.h"

#include <regex>
#include <vector>

namespace publish
{
inline constexpr char kJQueryName[] = "jquery-1.11.1.min.js";
inline constexpr char kFontAwesomeFont[] = "fontawesome-webfont.ttf";

// The pinned front-end assets: --assets, or the node_modules folder above the program.
inline stdfs::path AssetsFolder(const HostContext& ctx)
{
    if (const auto value = ctx.Options().Value("--assets"))
        return *value;
    for (stdfs::path dir = stdfs::absolute(ctx.ProgramDir()); !dir.empty(); dir = dir.parent_path())
    {
        if (stdfs::exists(dir / "node_modules" / "jquery" / "dist" / "jquery.min.js"))
            return dir / "node_modules";
        if (dir == dir.parent_path())
            break;
    }
    throw HostError("cannot find the front-end assets (node_modules); name the folder with --assets DIR");
}

// The first font file of a font library folder, in name order.
inline stdfs::path LibraryFontFile(const std::string& strLibrary, const std::string& strFont)
{
    const stdfs::path folder = stdfs::path(strLibrary) / strFont;
    std::error_code ec;
    std::vector<stdfs::path> fonts;
    for (const auto& entry : stdfs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && Lower(entry.path().extension().string()) == ".ttf")
            fonts.push_back(entry.path());
    std::sort(fonts.begin(), fonts.end());
    return fonts.empty() ? stdfs::path() : fonts.front();
}

inline std::string FontFaceRule(const std::string& strFamily, const std::string& strUrl)
{
    return "@font-face\r\n{\r\n   font-family: \"" + strFamily + "\";\r\n   src: url(\"" + strUrl +
           "\") format(\"truetype\");\r\n}\r\n";
}

// Font Awesome's own stylesheet, its font rule pointing at the font file as published.
inline std::string FontAwesomeStylesheet(const stdfs::path& assets, const std::string& strFontUrl)
{
    const stdfs::path css = assets / "font-awesome" / "css" / "font-awesome.min.css";
    CString text = ReadTextFile(css.string());
    std::string bytes = text::ToUtf8(text);
    static const std::regex kFontFace("@font-face\\{[^}]*\\}");
    const std::string rule = "@font-face{font-family:'FontAwesome';src:url('" + strFontUrl +
                             "') format('truetype');font-weight:normal;font-style:normal}";
    if (!std::regex_search(bytes, kFontFace))
        throw HostError(css.string() + ": no font rule found");
    return std::regex_replace(bytes, kFontFace, rule, std::regex_constants::format_first_only);
}
} // namespace publish
