/*
 * Copies the scripts, stylesheets and fonts a set of widgets needs into the publish folder and
 * builds the HTML and CSS text that refers to them. PublishAssets first merges the wishes of the
 * widgets into one CRequests, then handles the named resources, then the fonts. Each step
 * publishes a file, takes the URL it gets back and appends markup to the shared CPageAssets. A
 * package file that lacks what is needed ends the publish with HostError, while an unknown
 * resource or a missing library font only gives a warning on stderr.
 */
#include "publish/Assets.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <regex>

namespace publish
{
namespace
{
// What the widgets ask the page to carry.
struct CRequests
{
    // Both arrays are handed to one widget after another, which add their own entries.
    CStringArray resources, fonts;
    std::vector<std::string> libraryFonts;
};

// Library fonts are kept once each, in the order of first use: widgets using A, B and A give A, B.
CRequests Requests(const std::vector<CWidget>& widgets)
{
    CRequests requests;
    for (const CWidget& w : widgets)
    {
        w.pObject->IncludeResource(requests.resources);
        w.pObject->IncludeFonts(requests.fonts);
        const std::string strLibrary = text::ToUtf8(w.pObject->GetFontLibrary());
        // Font Awesome travels as a resource of its own, with its stylesheet.
        if (!strLibrary.empty() && strLibrary != "Font Awesome" && strLibrary != "FontAwesome" &&
            std::find(requests.libraryFonts.begin(), requests.libraryFonts.end(), strLibrary) ==
                requests.libraryFonts.end())
            requests.libraryFonts.push_back(strLibrary);
    }
    return requests;
}

// A WOFF2 font goes where the publish folders put woff2 files, or else beside its TTF.
std::string PublishWoff2(CPublishFolder& folder, const stdfs::path& source, const std::string& strTtfName)
{
    // For a.ttf the name is a.woff2. If woff2 files have no folder of their own and TTF files go
    // to "fonts", the name becomes fonts/a.woff2.
    std::string strName = stdfs::path(strTtfName).replace_extension(".woff2").string();
    if (folder.SubFolder(strName).empty())
        strName = (folder.SubFolder(strTtfName) / strName).generic_string();
    return folder.Publish(source, strName);
}

// The published jQuery: the current one under its own version's name, or 1.11.1 with --jquery-legacy.
void PublishJQuery(const HostContext& ctx, const stdfs::path& assets, CPublishFolder& folder, CPageAssets& page)
{
    const stdfs::path name = ctx.Options().Has("--jquery-legacy") ? "jquery-legacy" : "jquery";
    const stdfs::path package = assets / name;
    const stdfs::path source = ctx.Layout().AssetFile(name / "dist" / "jquery.min.js", "jQuery");
    // The version is read from the package itself, so the legacy package at 1.11.1 is published as
    // jquery-1.11.1.min.js.
    const std::string url = folder.Publish(source, "jquery-" + PackageVersion(package) + ".min.js");
    page.strScripts += "<script src=\"" + url + "\"></script>\r\n";
}

// Font Awesome's font as WOFF2 with the TTF after it, and its stylesheet pointing at both.
void PublishFontAwesome(const HostContext& ctx, const stdfs::path& assets, CPublishFolder& folder,
                        CPageAssets& page)
{
    // A font in the configured Font Awesome folder wins over the installed one; the choice is made
    // for each file separately, so the TTF and the WOFF2 may come from different places.
    auto source = [&](const std::string& strName) {
        const stdfs::path font = stdfs::path(ctx.FontAwesomeFolder()) / strName;
        return stdfs::exists(font) ? font
                                   : ctx.Layout().AssetFile("font-awesome/fonts/" + strName, "the Font Awesome font");
    };
    // Both fonts are published before the stylesheet, because its text needs their URLs.
    const std::string ttfUrl = folder.Publish(source(kFontAwesomeFont), kFontAwesomeFont);
    const std::string woff2Url = PublishWoff2(folder, source(kFontAwesomeWoff2), kFontAwesomeFont);
    // The stylesheet's links to the font are relative to the stylesheet itself.
    const stdfs::path cssFolder = folder.SubFolder("font-awesome.min.css");
    // Drops the first two characters of the URL and makes the rest relative: "./fonts/a.ttf" seen
    // from a stylesheet in "css" becomes "../fonts/a.ttf".
    auto fromCss = [&](const std::string& url) {
        return stdfs::path(url.substr(2)).lexically_relative(cssFolder).generic_string();
    };
    const std::string cssUrl =
        folder.WriteText("font-awesome.min.css", FontAwesomeStylesheet(assets, fromCss(woff2Url), fromCss(ttfUrl)));
    page.strHeadLinks += "<link rel=\"stylesheet\" href=\"" + cssUrl + "\">\r\n";
}

void PublishResources(const HostContext& ctx, const CRequests& requests, const stdfs::path& assets,
                      CPublishFolder& folder, CPageAssets& page)
{
    // Markup is appended in the order of the requests, which is therefore the order of the script
    // tags in the page.
    for (const CString& resource : requests.resources)
    {
        const std::string strName = text::ToUtf8(resource);
        if (strName == kJQueryName)
            PublishJQuery(ctx, assets, folder, page);
        else if (strName == kFontAwesomeFont)
            PublishFontAwesome(ctx, assets, folder, page);
        else
            std::fprintf(stderr, "qvxhost: publish: no file known for the resource \"%s\"\n", strName.c_str());
    }
}

// Library icon fonts and menu fonts that the font library holds travel with the page; other menu
// fonts are the reader's own, named by family.
void PublishFonts(const HostContext& ctx, const CRequests& requests, CPublishFolder& folder, CPageAssets& page)
{
    // Library fonts come first, and a menu font with the same name is not added again, so a family
    // gets one font rule even when it is asked for in both ways.
    std::vector<std::string> families = requests.libraryFonts;
    for (const CString& font : requests.fonts)
        if (std::find(families.begin(), families.end(), text::ToUtf8(font)) == families.end())
            families.push_back(text::ToUtf8(font));
    for (const std::string& strFamily : families)
    {
        const stdfs::path file = LibraryFontFile(ctx.FontLibraryFolder(), strFamily);
        if (file.empty())
        {
            // A missing file matters only for a library font, whose icons need it; a menu font
            // without one is skipped silently.
            if (std::find(requests.libraryFonts.begin(), requests.libraryFonts.end(), strFamily) !=
                requests.libraryFonts.end())
                std::fprintf(stderr, "qvxhost: publish: the font library %s holds no font file for \"%s\"\n",
                             ctx.FontLibraryFolder().c_str(), strFamily.c_str());
            continue;
        }
        const std::string strTtf = file.filename().string();
        const std::string ttfUrl = folder.Publish(file, strTtf);
        const stdfs::path woff2 = stdfs::path(file).replace_extension(".woff2");
        // Without a WOFF2 file beside the TTF the first URL is empty, and FontFaceRule then names
        // the TTF alone.
        page.strFontFaces += FontFaceRule(
            strFamily, stdfs::is_regular_file(woff2) ? PublishWoff2(folder, woff2, strTtf) : std::string(), ttfUrl);
    }
}
} // namespace

CPageAssets PublishAssets(const HostContext& ctx, const std::vector<CWidget>& widgets, CPublishFolder& folder)
{
    const CRequests requests = Requests(widgets);
    CPageAssets page;
    PublishResources(ctx, requests, AssetsFolder(ctx), folder, page);
    PublishFonts(ctx, requests, folder, page);
    return page;
}

stdfs::path AssetsFolder(const HostContext& ctx)
{
    return ctx.Layout().Assets();
}

std::string PackageVersion(const stdfs::path& package)
{
    const stdfs::path manifest = package / "package.json";
    std::ifstream in(manifest, std::ios::binary);
    // With exceptions switched off, a missing, empty or malformed manifest gives a discarded
    // value, so all these cases end in the same HostError below.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("version") || !json["version"].is_string())
        throw HostError(manifest.string() + ": no version found");
    const std::string strVersion = json["version"].get<std::string>();
    // The version becomes part of a file name: digits, letters, dots and dashes only.
    if (strVersion.empty() || strVersion.find_first_not_of("0123456789.-abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        throw HostError(manifest.string() + ": unexpected version \"" + strVersion + "\"");
    return strVersion;
}

// Looks in the subfolder named after the font and gives an empty path when it holds no TTF. A
// folder that does not exist counts as empty, because the error code keeps the iterator from
// throwing.
stdfs::path LibraryFontFile(const std::string& strLibrary, const std::string& strFont)
{
    const stdfs::path folder = stdfs::path(strLibrary) / strFont;
    std::error_code ec;
    std::vector<stdfs::path> fonts;
    for (const auto& entry : stdfs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && Lower(entry.path().extension().string()) == ".ttf")
            fonts.push_back(entry.path());
    // Directory order is unspecified; sorting makes the choice repeatable. Of b.ttf and a.TTF,
    // a.TTF is taken.
    std::sort(fonts.begin(), fonts.end());
    return fonts.empty() ? stdfs::path() : fonts.front();
}

// The WOFF2 source stands first because a browser takes the first format it supports, leaving the
// TTF as the fallback.
std::string FontFaceRule(const std::string& strFamily, const std::string& strWoff2Url, const std::string& strTtfUrl)
{
    std::string strSources;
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
    // Matches up to the first closing brace, which is enough because a font rule has no nested
    // braces.
    static const std::regex kFontFace("@font-face\\{[^}]*\\}");
    const std::string rule = "@font-face{font-family:'FontAwesome';src:url('" + strWoff2Url +
                             "') format('woff2'),url('" + strTtfUrl +
                             "') format('truetype');font-weight:normal;font-style:normal}";
    // Without this check a stylesheet with no match would be returned unchanged, still naming the
    // font paths of its package.
    if (!std::regex_search(bytes, kFontFace))
        throw HostError(css.string() + ": no font rule found");
    // Replaces the first font rule only; the rest of the stylesheet is kept as it is.
    return std::regex_replace(bytes, kFontFace, rule, std::regex_constants::format_first_only);
}
} // namespace publish
