/*
 * Locates front-end assets on disk and builds the CSS that loads their fonts. The callers pass in
 * the URLs, so nothing here copies a file or picks its published name. The functions share no
 * state and need no order of calls. A package without a usable version or a stylesheet without a
 * font rule throws HostError, while a library without a font gives an empty path.
 */
#include "compose/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>

namespace compose
{
stdfs::path AssetsFolder(const HostContext& ctx)
{
    return ctx.Layout().Assets();
}

std::string PackageVersion(const stdfs::path& package)
{
    const stdfs::path manifest = package / "package.json";
    std::ifstream in(manifest, std::ios::binary);
    // With exceptions turned off, a missing or malformed manifest gives a discarded value, which
    // the next test reports together with a missing version.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("version") || !json["version"].is_string())
        throw HostError(manifest.string() + ": no version found");
    const std::string strVersion = json["version"].get<std::string>();
    // The version becomes part of a file name: digits, letters, dots and dashes only.
    if (strVersion.empty() || strVersion.find_first_not_of("0123456789.-abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        throw HostError(manifest.string() + ": unexpected version \"" + strVersion + "\"");
    return strVersion;
}

stdfs::path LibraryFontFile(const std::string& strLibrary, const std::string& strFont)
{
    const stdfs::path folder = stdfs::path(strLibrary) / strFont;
    std::error_code ec;
    std::vector<stdfs::path> fonts;
    // The error code keeps a missing folder from throwing: the loop then has no entries and the
    // result is the empty path.
    for (const auto& entry : stdfs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && Lower(entry.path().extension().string()) == ".ttf")
            fonts.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same folder give the same font each time.
    std::sort(fonts.begin(), fonts.end());
    return fonts.empty() ? stdfs::path() : fonts.front();
}

std::string FontFaceRule(const std::string& strFamily, const std::string& strWoff2Url, const std::string& strTtfUrl)
{
    std::string strSources;
    // A browser takes the first source whose format it supports, so WOFF2 has to stand before the
    // TTF. Without a WOFF2 URL the list is the TTF alone.
    if (!strWoff2Url.empty())
        strSources = "url(\"" + strWoff2Url + "\") format(\"woff2\"), ";
    strSources += "url(\"" + strTtfUrl + "\") format(\"truetype\")";
    return "@font-face\r\n{\r\n   font-family: \"" + strFamily + "\";\r\n   src: " + strSources + ";\r\n}\r\n";
}

std::string FontAwesomeStylesheet(const stdfs::path& assets, const std::string& strWoff2Url,
                                  const std::string& strTtfUrl)
{
    const stdfs::path css = assets / "font-awesome" / "css" / "font-awesome.min.css";
    CString text = ReadTextFile(css.string());
    std::string bytes = text::ToUtf8(text);
    // Matches up to the first closing brace, which ends the rule because a font rule has no nested
    // blocks.
    static const std::regex kFontFace("@font-face\\{[^}]*\\}");
    const std::string rule = "@font-face{font-family:'FontAwesome';src:url('" + strWoff2Url +
                             "') format('woff2'),url('" + strTtfUrl +
                             "') format('truetype');font-weight:normal;font-style:normal}";
    // regex_replace returns its input unchanged when nothing matches, which would leave the
    // stylesheet pointing at its original font paths; hence the search first.
    if (!std::regex_search(bytes, kFontFace))
        throw HostError(css.string() + ": no font rule found");
    return std::regex_replace(bytes, kFontFace, rule, std::regex_constants::format_first_only);
}
} // namespace compose
