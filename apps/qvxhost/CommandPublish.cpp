// publish: writes a complete page with one or more widgets, as a page designer publishes one.
//
// The host asks each widget for its parts through the slots alone, rewrites the widget's links,
// substitutes the placeholders, publishes the resources and fonts the widgets ask for and lets the
// widgets copy their linked files.

#include "Commands.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>

namespace stdfs = std::filesystem;

namespace
{
const char kJQueryName[] = "jquery-1.11.1.min.js";
const char kFontAwesomeFont[] = "fontawesome-webfont.ttf";

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return Lower(a) == Lower(b);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

std::string EscapeHtml(const std::string& s)
{
    std::string out;
    for (char c : s)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Element ids go into selectors and script text unquoted, so only plain names are taken.
bool IsPlainId(const std::string& s)
{
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0])))
        return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

int ParseInt(const std::string& s, const char* pszWhat)
{
    char* pEnd = nullptr;
    const long n = std::strtol(s.c_str(), &pEnd, 10);
    if (s.empty() || *pEnd || n < INT32_MIN || n > INT32_MAX)
        throw HostError(std::string(pszWhat) + " must be an integer, not \"" + s + "\"");
    return int(n);
}

// Relative url of a path below the page's folder, written the way the widget writes its own.
std::string PageRelative(const stdfs::path& path)
{
    return "./" + path.lexically_normal().generic_string();
}

// ---- the site structure: folders and pages, the current page among them ----

struct CSiteNode
{
    std::string strKind; // "page", "folder" or another element name, lower case
    std::string strName;
    std::string strUrl;
    bool bCurrent = false;
    CSiteNode* pParent = nullptr;
    std::vector<std::unique_ptr<CSiteNode>> children;
};

class CSiteStructure
{
public:
    void Load(const std::string& strPath)
    {
        QFile file(QString::fromStdString(strPath));
        if (!file.open(QIODevice::ReadOnly))
            throw HostError(strPath + ": cannot open the site structure");
        QXmlStreamReader xml(&file);
        CSiteNode* pNode = &m_root;
        while (!xml.atEnd())
        {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement)
            {
                auto child = std::make_unique<CSiteNode>();
                child->strKind = Lower(xml.name().toString().toStdString());
                const auto attrs = xml.attributes();
                child->strName = attrs.value(QLatin1String("name")).toString().toStdString();
                child->strUrl = attrs.value(QLatin1String("url")).toString().toStdString();
                child->bCurrent = attrs.value(QLatin1String("current_page")).toString().toLower() == QLatin1String("true");
                child->pParent = pNode;
                pNode->children.push_back(std::move(child));
                pNode = pNode->children.back().get();
                if (pNode->bCurrent && pNode->strKind == "page" && !m_pCurrent)
                    m_pCurrent = pNode;
            }
            else if (token == QXmlStreamReader::EndElement)
                pNode = pNode->pParent;
        }
        if (xml.hasError())
            throw HostError(strPath + ": not a valid site structure: " + xml.errorString().toStdString());
    }

    // The page a link names, by its url or by its name; nullptr when none does.
    const CSiteNode* FindPage(const std::string& strLink) const { return Find(m_root, strLink); }
    const CSiteNode* Current() const { return m_pCurrent; }

    // Neighbours of the current page: the nearest enclosing page, its first child page, and the
    // pages before and after it among its siblings.
    const CSiteNode* Parent() const
    {
        for (const CSiteNode* p = m_pCurrent ? m_pCurrent->pParent : nullptr; p; p = p->pParent)
            if (p->strKind == "page")
                return p;
        return nullptr;
    }
    const CSiteNode* FirstChild() const
    {
        if (m_pCurrent)
            for (const auto& child : m_pCurrent->children)
                if (child->strKind == "page")
                    return child.get();
        return nullptr;
    }
    const CSiteNode* Sibling(int nStep) const
    {
        if (!m_pCurrent || !m_pCurrent->pParent)
            return nullptr;
        std::vector<const CSiteNode*> pages;
        for (const auto& child : m_pCurrent->pParent->children)
            if (child->strKind == "page")
                pages.push_back(child.get());
        const auto it = std::find(pages.begin(), pages.end(), m_pCurrent);
        const long n = long(it - pages.begin()) + nStep;
        return n >= 0 && n < long(pages.size()) ? pages[size_t(n)] : nullptr;
    }

private:
    static const CSiteNode* Find(const CSiteNode& node, const std::string& strLink)
    {
        for (const auto& child : node.children)
        {
            if (child->strKind == "page" &&
                ((!child->strUrl.empty() && child->strUrl == strLink) || EqualNoCase(child->strName, strLink)))
                return child.get();
            if (const CSiteNode* p = Find(*child, strLink))
                return p;
        }
        return nullptr;
    }

    CSiteNode m_root;
    const CSiteNode* m_pCurrent = nullptr;
};

// A page's address as the published page reaches it; the page is written at the site's root.
std::string PageUrl(const CSiteNode& page)
{
    std::string url = page.strUrl.empty() ? page.strName + ".html" : page.strUrl;
    if (url.find("://") != std::string::npos)
        return url;
    return PageRelative(stdfs::path(url).relative_path());
}

// The link as the published page needs it, or the link itself when the host has nothing to say.
std::string RewriteLink(const std::string& strLink, const CSiteStructure& site)
{
    static const std::map<std::string, std::string> kBrowserActions = {
        {"smartlink://back", "javascript:history.back()"},
        {"smartlink://reload", "javascript:location.reload()"},
        {"smartlink://print", "javascript:window.print()"},
        {"smartlink://close", "javascript:window.close()"},
    };
    if (const auto it = kBrowserActions.find(strLink); it != kBrowserActions.end())
        return it->second;
    const CSiteNode* pTarget = nullptr;
    if (strLink == "smartlink://parent")
        pTarget = site.Parent();
    else if (strLink == "smartlink://child")
        pTarget = site.FirstChild();
    else if (strLink == "smartlink://next")
        pTarget = site.Sibling(1);
    else if (strLink == "smartlink://previous")
        pTarget = site.Sibling(-1);
    if (pTarget)
        return PageUrl(*pTarget);
    if (strLink.empty() || strLink.find(':') != std::string::npos || strLink[0] == '#')
        return strLink;

    // A page of the project, by its address or its name, with or without a bookmark.
    const size_t nHash = strLink.find('#');
    const std::string strPage = strLink.substr(0, nHash);
    const std::string strBookmark = nHash == std::string::npos ? std::string() : strLink.substr(nHash);
    if (const CSiteNode* pPage = site.FindPage(strPage))
        return PageUrl(*pPage) + strBookmark;
    return strLink;
}

// ---- the publish folder ----

class CPublishFolder
{
public:
    CPublishFolder(stdfs::path root, std::vector<std::string> folders)
        : m_root(std::move(root)), m_folders(std::move(folders))
    {
    }

    const stdfs::path& Root() const { return m_root; }

    // Sub-folder mapped to the file's extension, as the publish-folder entries say.
    stdfs::path SubFolder(const std::string& strFile) const
    {
        std::string ext = Lower(stdfs::path(strFile).extension().string());
        if (ext.empty())
            return {};
        ext.erase(0, 1);
        stdfs::path sub;
        for (const std::string& entry : m_folders)
        {
            const size_t bar = entry.find('|');
            if (Lower(entry.substr(0, bar)) == ext)
                sub = entry.substr(bar + 1);
        }
        return sub;
    }

    // Copies a file into its mapped place and gives the link that reaches it from the page.
    std::string Publish(const stdfs::path& source, const std::string& strName)
    {
        const stdfs::path relative = SubFolder(strName) / strName;
        const stdfs::path target = m_root / relative;
        std::error_code ec;
        stdfs::create_directories(target.parent_path(), ec);
        if (!stdfs::copy_file(source, target, stdfs::copy_options::overwrite_existing, ec))
            throw HostError("cannot publish " + source.string() + " as " + target.string() + ": " + ec.message());
        Written(target);
        return PageRelative(relative);
    }

    std::string WriteText(const std::string& strName, const std::string& bytes)
    {
        const stdfs::path relative = SubFolder(strName) / strName;
        const stdfs::path target = m_root / relative;
        std::error_code ec;
        stdfs::create_directories(target.parent_path(), ec);
        WriteFileAtomically(target.string(), bytes);
        Written(target);
        return PageRelative(relative);
    }

    void Written(const stdfs::path& path)
    {
        const std::string s = path.lexically_normal().string();
        if (std::find(m_written.begin(), m_written.end(), s) == m_written.end())
            m_written.push_back(s);
    }
    const std::vector<std::string>& WrittenFiles() const { return m_written; }

private:
    stdfs::path m_root;
    std::vector<std::string> m_folders;
    std::vector<std::string> m_written;
};

// Every regular file below a folder with its time of last change.
std::map<std::string, stdfs::file_time_type> Snapshot(const stdfs::path& root)
{
    std::map<std::string, stdfs::file_time_type> files;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            files[it->path().lexically_normal().string()] = it->last_write_time(ec);
    return files;
}

// The pinned front-end assets: --assets, or the node_modules folder above the program.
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

// The first font file of a font library folder, in name order.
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

// Font Awesome's own stylesheet, its font rule pointing at the font file as published.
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

std::string Substitute(const CString& strText, const CWidget& widget)
{
    std::string s = Utf8(strText);
    ReplaceAll(s, "$ID$", widget.strId);
    ReplaceAll(s, "$WIDTH$", std::to_string(widget.rc.right - widget.rc.left));
    ReplaceAll(s, "$HEIGHT$", std::to_string(widget.rc.bottom - widget.rc.top));
    return s;
}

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
    if (ids.empty())
        for (size_t i = 0; i < ctx.ArgCount(); ++i)
            ids.push_back(ctx.ArgCount() == 1 ? "menu" : "menu" + std::to_string(i + 1));
    if (ids.size() != ctx.ArgCount())
        throw HostError("publish: give one --id per widget file (" + std::to_string(ctx.ArgCount()) + ")");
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
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());

    CSiteStructure site;
    if (const auto path = options.Value("--site-structure"))
        site.Load(*path);

    const stdfs::path root = stdfs::path(*out);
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
        const int nLeft = 16 + int(i) * (size.right + 16);
        widget.rc = RECT{nLeft, 16, nLeft + size.right, 16 + size.bottom};
        widget.pObject->Move(&widget.rc);
        widget.pObject->SetID(int(i) + 1);
        CQuorvexExtension* p = widget.pObject.get();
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
        if (strName == kJQueryName)
        {
            const std::string url = folder.Publish(assets / "jquery" / "dist" / "jquery.min.js", strName);
            strScripts += "<script src=\"" + url + "\"></script>\r\n";
        }
        else if (strName == kFontAwesomeFont)
        {
            const stdfs::path font = stdfs::path(ctx.FontAwesomeFolder()) / kFontAwesomeFont;
            const std::string fontUrl = folder.Publish(stdfs::exists(font) ? font : assets / "font-awesome" / "fonts" / strName, strName);
            // The stylesheet's link to the font is relative to the stylesheet itself.
            const stdfs::path cssFolder = folder.SubFolder("font-awesome.min.css");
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
    for (const CString& font : fonts)
        if (std::find(families.begin(), families.end(), Utf8(font)) == families.end())
            families.push_back(Utf8(font));
    for (const std::string& strFamily : families)
    {
        const stdfs::path file = LibraryFontFile(ctx.FontLibraryFolder(), strFamily);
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
        p->LoadBreakpointData(-1, 0);
        strStyle += Substitute(p->GetCSS(), w);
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
        if (p->UseDIV())
            strBody += "<div id=\"" + w.strId + "-container\" style=\"position: absolute; " + strPlace + "\">\r\n" +
                       Substitute(p->GetHtml(L""), w) + "</div>\r\n";
        else
            strBody += Substitute(p->GetHtml(L""), w);
        strReady += Substitute(p->GetDocumentReadyScript(), w);
    }

    // Linked files go where the rewritten links point; the widget tells nothing of what it wrote,
    // so the folder is compared before and after.
    const auto before = Snapshot(root);
    std::string strRoot = root.string();
    if (strRoot.back() != '/')
        strRoot += '/';
    for (CWidget& w : widgets)
        w.pObject->CopyFiles(text::FromUtf8(strRoot), L"");
    for (const auto& [path, time] : Snapshot(root))
        if (const auto it = before.find(path); it == before.end() || it->second != time)
            folder.Written(path);

    const std::string strTitle = EscapeHtml(options.Value("--title").value_or("Tiervane"));
    std::string page = "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n<title>" +
                       strTitle + "</title>\r\n" + strHeadLinks + "<style>\r\n" + strStyle + "</style>\r\n</head>\r\n<body>\r\n" +
                       strBody + strScripts + "<script>\r\n$(document).ready(function()\r\n{\r\n" + strReady +
                       "});\r\n</script>\r\n</body>\r\n</html>\r\n";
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
