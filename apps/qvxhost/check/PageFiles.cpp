/*
 * Collects the names that CheckFileName holds linked files against. It starts from the fixed
 * names, then adds those that depend on the installed assets and on the widget's fonts; whatever
 * cannot be found simply adds no name.
 */
#include "check/PageFiles.h"

#include "HostText.h"
#include "publish/Assets.h"
#include "publish/layer/PageLayer.h"

#include <filesystem>

namespace check
{
namespace
{
namespace stdfs = std::filesystem;

std::string LowerName(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}
} // namespace

std::unordered_set<std::string> PageFileNames(const HostContext& ctx, CQuorvexExtension* pObject)
{
    // These go in without LowerName, so a name added here must already be in lower case to match.
    std::unordered_set<std::string> names = {"index.html", publish::layer::kScriptName, "font-awesome.min.css",
                                             publish::kFontAwesomeFont, publish::kFontAwesomeWoff2};
    // The try stands inside the loop, so a failure with one package does not lose the other's
    // name.
    for (const char* pszPackage : {"jquery", "jquery-legacy"})
        try
        {
            names.insert("jquery-" + publish::PackageVersion(publish::AssetsFolder(ctx) / pszPackage) + ".min.js");
        }
        catch (const HostError&)
        {
            // Without the assets there is no jQuery to publish, and no name to keep free.
        }
    CStringArray fonts;
    pObject->IncludeFonts(fonts);
    fonts.Add(pObject->GetFontLibrary());
    for (const CString& font : fonts)
    {
        const stdfs::path file = publish::LibraryFontFile(ctx.FontLibraryFolder(), text::ToUtf8(font));
        if (!file.empty())
        {
            names.insert(LowerName(file.filename().string()));
            // Each font reserves two names: a file "Sans.TTF" gives "sans.ttf" and "sans.woff2".
            // If the file is a .woff2 already, the set keeps the name once.
            names.insert(LowerName(stdfs::path(file.filename()).replace_extension(".woff2").string()));
        }
    }
    return names;
}
} // namespace check
