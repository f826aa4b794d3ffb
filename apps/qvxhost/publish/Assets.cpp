/*
 * Turns what the widgets ask for into queued files and into the HTML and CSS fragments that refer
 * to them. The requests are gathered first, then resources and fonts are queued in the publish
 * folder, and the URLs that come back go into the stylesheet, scripts, head links or font rules.
 * The layer's script is added to the same result afterwards. Queued files wait until the folder
 * writes its queue, while the page itself goes to the staging at once.
 */
#include "publish/Assets.h"

#include "compose/layer/PageLayer.h"
#include "publish/Notes.h"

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
    CStringArray resources, fonts;
    std::vector<std::string> libraryFonts;
};

// Every widget gets the same two lists to fill. Library families are kept once, in the order first
// met, so two widgets with the same family give one entry.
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
    std::string strName = stdfs::path(strTtfName).replace_extension(".woff2").string();
    // With an entry "woff2|fonts", a.woff2 keeps its bare name and Publish adds fonts. With only
    // "ttf|fonts", the name becomes fonts/a.woff2 here, and Publish, finding no woff2 entry, adds
    // nothing more.
    if (folder.SubFolder(strName).empty())
        strName = (folder.SubFolder(strTtfName) / strName).generic_string();
    return folder.Publish(source, strName);
}

// The published jQuery: the current one under its own version's name, or 1.11.1 with --jquery-legacy.
void PublishJQuery(const HostContext& ctx, const stdfs::path& assets, CPublishFolder& folder, CPageAssets& page)
{
    // One package folder gives both the file and the version in its published name, so the two
    // agree: version 3.7.1 gives jquery-3.7.1.min.js.
    const stdfs::path name = ctx.Options().Has("--jquery-legacy") ? "jquery-legacy" : "jquery";
    const stdfs::path package = assets / name;
    const stdfs::path source = ctx.Layout().AssetFile(name / "dist" / "jquery.min.js", "jQuery");
    const std::string url = folder.Publish(source, "jquery-" + PackageVersion(package) + ".min.js");
    page.strScripts += "<script src=\"" + url + "\"></script>\r\n";
}

// Font Awesome's font as WOFF2 with the TTF after it, and its stylesheet pointing at both.
void PublishFontAwesome(const HostContext& ctx, const stdfs::path& assets, CPublishFolder& folder,
                        CPageAssets& page)
{
    // A file in the context's Font Awesome folder wins over the installed one, decided for each
    // font file separately.
    auto source = [&](const std::string& strName) {
        const stdfs::path font = stdfs::path(ctx.FontAwesomeFolder()) / strName;
        return stdfs::exists(font) ? font
                                   : ctx.Layout().AssetFile("font-awesome/fonts/" + strName, "the Font Awesome font");
    };
    // Both fonts are queued before the stylesheet because its text needs their URLs.
    const std::string ttfUrl = folder.Publish(source(kFontAwesomeFont), kFontAwesomeFont);
    const std::string woff2Url = PublishWoff2(folder, source(kFontAwesomeWoff2), kFontAwesomeFont);
    // The stylesheet's links to the font are relative to the stylesheet itself.
    const stdfs::path cssFolder = folder.SubFolder("font-awesome.min.css");
    // Drops the first two characters of the page URL, then makes the rest relative to the
    // stylesheet's folder: fonts/a.woff2 seen from css becomes ../fonts/a.woff2.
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
    for (const CString& resource : requests.resources)
    {
        const std::string strName = text::ToUtf8(resource);
        if (strName == kJQueryName)
            PublishJQuery(ctx, assets, folder, page);
        else if (strName == kFontAwesomeFont)
            PublishFontAwesome(ctx, assets, folder, page);
        else
            Note("no file known for the resource \"" + strName + "\"");
    }
}

// Library icon fonts and menu fonts that the font library holds travel with the page; other menu
// fonts are the reader's own, named by family.
void PublishFonts(const HostContext& ctx, const CRequests& requests, CPublishFolder& folder, CPageAssets& page)
{
    // Library families come first and a menu font already listed is skipped, so one family gives
    // one font rule.
    std::vector<std::string> families = requests.libraryFonts;
    for (const CString& font : requests.fonts)
        if (std::find(families.begin(), families.end(), text::ToUtf8(font)) == families.end())
            families.push_back(text::ToUtf8(font));
    for (const std::string& strFamily : families)
    {
        const stdfs::path file = LibraryFontFile(ctx.FontLibraryFolder(), strFamily);
        if (file.empty())
        {
            if (std::find(requests.libraryFonts.begin(), requests.libraryFonts.end(), strFamily) !=
                requests.libraryFonts.end())
                Note("the font library " + ctx.FontLibraryFolder() + " holds no font file for \"" + strFamily + "\"");
            continue;
        }
        const std::string strTtf = file.filename().string();
        const std::string ttfUrl = folder.Publish(file, strTtf);
        // The WOFF2 is optional and looked for beside the library's file under the same stem;
        // without it FontFaceRule gets an empty URL.
        const stdfs::path woff2 = stdfs::path(file).replace_extension(".woff2");
        page.strFontFaces += FontFaceRule(
            strFamily, stdfs::is_regular_file(woff2) ? PublishWoff2(folder, woff2, strTtf) : std::string(), ttfUrl);
    }
}
} // namespace

// Only queues files, so the folder's queue must still be written before the commit.
CPageAssets PublishAssets(const HostContext& ctx, const std::vector<CWidget>& widgets, CPublishFolder& folder)
{
    const CRequests requests = Requests(widgets);
    CPageAssets page;
    PublishResources(ctx, requests, AssetsFolder(ctx), folder, page);
    PublishFonts(ctx, requests, folder, page);
    return page;
}

// The script is queued, so call this before the queue is written; only then does the check of
// linked files also count its place as taken.
void PublishLayerScript(CPublishFolder& folder, CPageAssets& assets)
{
    const std::string url = folder.WriteText(layer::kScriptName, std::string(layer::Script()));
    assets.strScripts += "<script src=\"" + url + "\"></script>\r\n";
}

// Bypasses the queue and must come before Commit, which is given this same index.html.
void WritePage(CPublishFolder& folder, const std::string& page)
{
    folder.WriteNow("index.html", page);
}
} // namespace publish
