// publish: writes a complete page with one or more widgets, as a page designer publishes one.
//
// The host asks each widget for its parts through the slots alone, rewrites the widget's links,
// substitutes the placeholders, publishes the resources and fonts the widgets ask for and lets the
// widgets copy their linked files.

#include "PublishAssets.h"
#include "PublishFolder.h"
#include "SiteStructure.h"

#include <cstdio>
#include <set>

using namespace publish;

namespace
{
// One widget on its way to the page: the loaded object, the id that stands in for $ID$, and its
// place on the page in pixels. The object stays loaded until the page is written, because links,
// styles, markup and linked files are all taken from it in turn.
struct CWidget
{
    ExtensionPtr pObject;
    std::string strId;
    RECT rc;
};

std::string Utf8(const CString& s)
{
    return text::ToUtf8(s);
}

// Fills in the placeholders of one slot's text. For the id "menu1" and a rectangle from 16 to 56
// across, "#$ID$ { width: $WIDTH$px }" becomes "#menu1 { width: 40px }".
std::string Substitute(const CString& strText, const CWidget& widget)
{
    std::string s = Utf8(strText);
    ReplaceAll(s, "$ID$", widget.strId);
    ReplaceAll(s, "$WIDTH$", std::to_string(widget.rc.right - widget.rc.left));
    ReplaceAll(s, "$HEIGHT$", std::to_string(widget.rc.bottom - widget.rc.top));
    return s;
}

// Puts three blanks before each line, for rules nested in an @media block. Line ends stay as they
// are, a last line without one is kept, and empty text stays empty: "a\nb" gives "   a\n   b".
std::string Indent(const std::string& text)
{
    std::string out;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        out += "   " + text.substr(start, end - start);
        start = end;
    }
    return out;
}

// Arguments are checked before the output folder is made. After that the order matters: links are
// rewritten before any slot returns text, resources are published before the page that names their
// URLs is put together, and index.html is written last.
int RunPublish(HostContext& ctx)
{
    const HostOptions& options = ctx.Options();
    if (ctx.ArgCount() == 0)
        throw HostError("publish: missing FILE");
    const auto out = options.Value("--out");
    if (!out || out->empty())
        throw HostError("publish: missing --out DIR");

    // Ids: one per widget file, given in order, or "menu" (one widget), "menu1", "menu2", ...
    std::vector<std::string> ids = options.All("--id");
    // Two files without --id become "menu1" and "menu2"; a single one is plain "menu".
    if (ids.empty())
        for (size_t i = 0; i < ctx.ArgCount(); ++i)
            ids.push_back(ctx.ArgCount() == 1 ? "menu" : "menu" + std::to_string(i + 1));
    if (ids.size() != ctx.ArgCount())
        throw HostError("publish: give one --id per widget file (" + std::to_string(ctx.ArgCount()) + ")");
    // The ids end up as element ids and in selectors on one shared page, so a repeated one would
    // make two widgets share rules. The count includes the id itself, hence the test for more than
    // one.
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (!IsPlainId(ids[i]))
            throw HostError("publish: the id \"" + ids[i] + "\" must be a letter followed by letters, digits, - or _");
        if (std::count(ids.begin(), ids.end(), ids[i]) > 1)
            throw HostError("publish: the id \"" + ids[i] + "\" is given twice");
    }
    std::vector<int> breakpoints;
    for (const std::string& s : options.All("--breakpoint"))
        breakpoints.push_back(ParseInt(s, "--breakpoint"));
    // Wider screens first, so that the rules of a narrower one win where both apply.
    std::sort(breakpoints.begin(), breakpoints.end(), std::greater<int>());
    // unique drops only equal neighbours, so it depends on the sort above: 480, 980, 480 is sorted
    // to 980, 480, 480 and ends as 980, 480.
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());

    CSiteStructure site;
    if (const auto path = options.Value("--site-structure"))
        site.Load(*path);

    const stdfs::path root = stdfs::path(*out);
    // The error code only keeps create_directories from throwing; the test that follows decides,
    // so a folder that already exists is accepted.
    std::error_code ec;
    stdfs::create_directories(root, ec);
    if (!stdfs::is_directory(root))
        throw HostError("publish: cannot create the folder " + root.string());
    CPublishFolder folder(root, ctx.PublishFolders());

    // Widgets side by side from the top left corner, each in its rectangle.
    const RECT size = ctx.WidgetRect();
    std::vector<CWidget> widgets;
    for (size_t i = 0; i < ctx.ArgCount(); ++i)
    {
        CWidget widget{ctx.LoadWidget(ctx.Arg(i, "FILE")), ids[i], {}};
        // With the default 40 x 40 rectangle the left edges are 16, 72 and 128: each step is the
        // width plus a gap of 16.
        const int nLeft = 16 + int(i) * (size.right + 16);
        widget.rc = RECT{nLeft, 16, nLeft + size.right, 16 + size.bottom};
        widget.pObject->Move(&widget.rc);
        widget.pObject->SetID(int(i) + 1);
        CQuorvexExtension* p = widget.pObject.get();
        // Only the object in memory gets the new links, since this command does not save the
        // widget. A link that the rewriting leaves alone is not set again.
        const int nLinks = p->GetURLCount();
        for (int n = 0; n < nLinks; ++n)
        {
            const std::string strLink = Utf8(p->GetURL(n));
            const std::string strNew = RewriteLink(strLink, site);
            if (strNew != strLink)
                p->SetURL(n, text::FromUtf8(strNew));
        }
        widgets.push_back(std::move(widget));
    }

    // What the widgets ask the page to carry.
    CStringArray resources, fonts;
    std::vector<std::string> libraryFonts;
    // All widgets add to the same two lists, while library fonts are kept once each, in the order
    // first met.
    for (const CWidget& w : widgets)
    {
        w.pObject->IncludeResource(resources);
        w.pObject->IncludeFonts(fonts);
        const std::string strLibrary = Utf8(w.pObject->GetFontLibrary());
        // Font Awesome travels as a resource of its own, with its stylesheet.
        if (!strLibrary.empty() && strLibrary != "Font Awesome" && strLibrary != "FontAwesome" &&
            std::find(libraryFonts.begin(), libraryFonts.end(), strLibrary) == libraryFonts.end())
            libraryFonts.push_back(strLibrary);
    }

    const stdfs::path assets = AssetsFolder(ctx);
    std::string strHeadLinks, strScripts, strFontFaces;
    for (const CString& resource : resources)
    {
        const std::string strName = Utf8(resource);
        // jQuery goes into the scripts placed ahead of the inline script, because that one calls $
        // as soon as it runs.
        if (strName == kJQueryName)
        {
            const std::string url = folder.Publish(assets / "jquery" / "dist" / "jquery.min.js", strName);
            strScripts += "<script src=\"" + url + "\"></script>\r\n";
        }
        else if (strName == kFontAwesomeFont)
        {
            // A font file in the Font Awesome folder is preferred; the copy among the assets is
            // used when there is none.
            const stdfs::path font = stdfs::path(ctx.FontAwesomeFolder()) / kFontAwesomeFont;
            const std::string fontUrl = folder.Publish(stdfs::exists(font) ? font : assets / "font-awesome" / "fonts" / strName, strName);
            // The stylesheet's link to the font is relative to the stylesheet itself.
            const stdfs::path cssFolder = folder.SubFolder("font-awesome.min.css");
            // The font has to be published first, as its URL is written into the stylesheet. The
            // first two characters of that URL are cut off before the paths are compared:
            // "./fonts/a.woff" seen from a folder "css" would give "../fonts/a.woff".
            const std::string fromCss = stdfs::path(fontUrl.substr(2)).lexically_relative(cssFolder).generic_string();
            const std::string cssUrl = folder.WriteText("font-awesome.min.css", FontAwesomeStylesheet(assets, fromCss));
            strHeadLinks += "<link rel=\"stylesheet\" href=\"" + cssUrl + "\">\r\n";
        }
        else
            std::fprintf(stderr, "qvxhost: publish: no file known for the resource \"%s\"\n", strName.c_str());
    }
    // Library icon fonts and menu fonts that the font library holds travel with the page; other
    // menu fonts are the reader's own, named by family.
    std::vector<std::string> families = libraryFonts;
    // A family that is both a library font and a menu font is taken once, so it gets one font-face
    // rule.
    for (const CString& font : fonts)
        if (std::find(families.begin(), families.end(), Utf8(font)) == families.end())
            families.push_back(Utf8(font));
    for (const std::string& strFamily : families)
    {
        const stdfs::path file = LibraryFontFile(ctx.FontLibraryFolder(), strFamily);
        // Only a library icon font is worth a warning here, since a menu font may be installed on
        // the reader's machine.
        if (file.empty())
        {
            if (std::find(libraryFonts.begin(), libraryFonts.end(), strFamily) != libraryFonts.end())
                std::fprintf(stderr, "qvxhost: publish: the font library holds no font file for \"%s\"\n",
                             strFamily.c_str());
            continue;
        }
        strFontFaces += FontFaceRule(strFamily, folder.Publish(file, file.filename().string()));
    }

    // The page itself.
    std::string strStyle = strFontFaces + "body\r\n{\r\n   margin: 0;\r\n}\r\n";
    std::string strBody, strReady;
    for (CWidget& w : widgets)
    {
        CQuorvexExtension* p = w.pObject.get();
        // The base rules are asked for after this call, and the same call follows the breakpoint
        // loop, so that markup and script are not taken while the last breakpoint's data is
        // loaded.
        p->LoadBreakpointData(-1, 0);
        strStyle += Substitute(p->GetCSS(), w);
        // The media blocks come after the widget's base rules because, at equal specificity, the
        // later rule wins.
        for (int nBreakpoint : breakpoints)
        {
            p->LoadBreakpointData(nBreakpoint, 0);
            strStyle += "@media (max-width: " + std::to_string(nBreakpoint) + "px)\r\n{\r\n" +
                        Indent(Substitute(p->GetBreakPointCSS(0, 0, nBreakpoint, 0), w)) + "}\r\n";
        }
        p->LoadBreakpointData(-1, 0);
        const std::string strPlace = "left: " + std::to_string(w.rc.left) + "px; top: " + std::to_string(w.rc.top) +
                                     "px; width: " + std::to_string(w.rc.right - w.rc.left) + "px; height: " +
                                     std::to_string(w.rc.bottom - w.rc.top) + "px;";
        // A widget that wants a DIV gets a container placed at its rectangle; the markup of the
        // others goes into the body as it stands.
        if (p->UseDIV())
            strBody += "<div id=\"" + w.strId + "-container\" style=\"position: absolute; " + strPlace + "\">\r\n" +
                       Substitute(p->GetHtml(L""), w) + "</div>\r\n";
        else
            strBody += Substitute(p->GetHtml(L""), w);
        // The scripts of all widgets run in one ready handler, in the order of the files.
        strReady += Substitute(p->GetDocumentReadyScript(), w);
    }

    // Linked files go where the rewritten links point; the widget tells nothing of what it wrote,
    // so the folder is compared before and after.
    const auto before = Snapshot(root);
    std::string strRoot = root.string();
    // The check of --out at the start rules out an empty string, for which back() would be
    // undefined.
    if (strRoot.back() != '/')
        strRoot += '/';
    for (CWidget& w : widgets)
        w.pObject->CopyFiles(text::FromUtf8(strRoot), L"");
    // A path counts as written when it is new or its time has changed. Resources published earlier
    // are already in the first snapshot, so they are not picked up again here.
    for (const auto& [path, time] : Snapshot(root))
        if (const auto it = before.find(path); it == before.end() || it->second != time)
            folder.Written(path);

    const std::string strTitle = EscapeHtml(options.Value("--title").value_or("Tiervane"));
    std::string page = "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n<title>" +
                       strTitle + "</title>\r\n" + strHeadLinks + "<style>\r\n" + strStyle + "</style>\r\n</head>\r\n<body>\r\n" +
                       strBody + strScripts + "<script>\r\n$(document).ready(function()\r\n{\r\n" + strReady +
                       "});\r\n</script>\r\n</body>\r\n</html>\r\n";
    // Since the page is replaced only at this point, an error in any earlier step leaves a
    // previous index.html in place.
    WriteFileAtomically((root / "index.html").string(), page);
    folder.Written(root / "index.html");

    for (const std::string& path : folder.WrittenFiles())
        std::printf("%s\n", path.c_str());
    std::printf("published %zu widget%s, %zu file%s into %s\n", widgets.size(), widgets.size() == 1 ? "" : "s",
                folder.WrittenFiles().size(), folder.WrittenFiles().size() == 1 ? "" : "s", root.string().c_str());
    return 0;
}
} // namespace

QVX_COMMAND(Publish, "publish", "publish FILE... --out DIR",
            "write DIR/index.html with the widgets and all they need (--id NAME per widget, --title TEXT, "
            "--breakpoint N..., --assets DIR of node_modules)",
            "", RunPublish);
