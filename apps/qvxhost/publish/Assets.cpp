#include "publish/Assets.h"

#include <cstdio>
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

void PublishResources(const HostContext& ctx, const CRequests& requests, const stdfs::path& assets,
                      CPublishFolder& folder, CPageAssets& page)
{
    for (const CString& resource : requests.resources)
    {
        const std::string strName = text::ToUtf8(resource);
        if (strName == kJQueryName)
        {
            const std::string url = folder.Publish(assets / "jquery" / "dist" / "jquery.min.js", strName);
            page.strScripts += "<script src=\"" + url + "\"></script>\r\n";
        }
        else if (strName == kFontAwesomeFont)
        {
            const stdfs::path font = stdfs::path(ctx.FontAwesomeFolder()) / kFontAwesomeFont;
            const std::string fontUrl =
                folder.Publish(stdfs::exists(font) ? font : assets / "font-awesome" / "fonts" / strName, strName);
            // The stylesheet's link to the font is relative to the stylesheet itself.
            const stdfs::path cssFolder = folder.SubFolder("font-awesome.min.css");
            const std::string fromCss = stdfs::path(fontUrl.substr(2)).lexically_relative(cssFolder).generic_string();
            const std::string cssUrl = folder.WriteText("font-awesome.min.css", FontAwesomeStylesheet(assets, fromCss));
            page.strHeadLinks += "<link rel=\"stylesheet\" href=\"" + cssUrl + "\">\r\n";
        }
        else
            std::fprintf(stderr, "qvxhost: publish: no file known for the resource \"%s\"\n", strName.c_str());
    }
}

// Library icon fonts and menu fonts that the font library holds travel with the page; other menu
// fonts are the reader's own, named by family.
void PublishFonts(const HostContext& ctx, const CRequests& requests, CPublishFolder& folder, CPageAssets& page)
{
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
                std::fprintf(stderr, "qvxhost: publish: the font library holds no font file for \"%s\"\n",
                             strFamily.c_str());
            continue;
        }
        page.strFontFaces += FontFaceRule(strFamily, folder.Publish(file, file.filename().string()));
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

stdfs::path LibraryFontFile(const std::string& strLibrary, const std::string& strFont)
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

std::string FontFaceRule(const std::string& strFamily, const std::string& strUrl)
{
    return "@font-face\r\n{\r\n   font-family: \"" + strFamily + "\";\r\n   src: url(\"" + strUrl +
           "\") format(\"truetype\");\r\n}\r\n";
}

std::string FontAwesomeStylesheet(const stdfs::path& assets, const std::string& strFontUrl)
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
