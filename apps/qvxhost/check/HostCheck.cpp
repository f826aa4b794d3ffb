#include "check/HostCheck.h"

#include "check/LinkForm.h"

#include "HostText.h"
#include "check/WidgetCheck.h"
#include "widget/WidgetJson.h"

#include <cstdio>
#include <filesystem>

namespace check
{
namespace
{
namespace stdfs = std::filesystem;

const char kGetIconFontMap[] = "_ZN17CQuorvexExtension14GetIconFontMapEPKwR12CStringArray";

// Both spellings publish Font Awesome's own classes, whose names the built-in map lists.
std::string MapFont(const std::string& strFont)
{
    return strFont == "FontAwesome" ? std::string("Font Awesome") : strFont;
}

// A font the module has no table for, and the font library no folder: every name is unknown
// because the font is missing.
std::string IconFontNote(const HostContext& ctx, const std::string& strFont)
{
    if (strFont == "Font Awesome" || strFont == "FontAwesome" || strFont == "Material Icons" ||
        EqualNoCase(strFont, "Glyphicons Halflings"))
        return std::string();
    std::error_code ec;
    if (stdfs::is_directory(stdfs::path(ctx.FontLibraryFolder()) / strFont, ec))
        return std::string();
    return " (the font library " + Quote(ctx.FontLibraryFolder()) + " has no such font)";
}

stdfs::path CanonicalFolder(const stdfs::path& folder)
{
    std::error_code ec;
    const stdfs::path absolute = stdfs::absolute(folder, ec);
    const stdfs::path canonical = stdfs::canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

// The folder tree local links must stay in: --widget-folder for a widget checked from a copy, or
// the folder of the widget file.
stdfs::path WidgetFolder(const HostContext& ctx, const std::string& strPath)
{
    if (const auto folder = ctx.Options().Value("--widget-folder"))
        return CanonicalFolder(*folder);
    std::error_code ec;
    return CanonicalFolder(stdfs::absolute(strPath, ec).parent_path());
}
} // namespace

CHostChecker::CHostChecker(HostContext& ctx, const CSiteStructure* pSite) : m_ctx(ctx), m_pSite(pSite) {}

const std::unordered_set<std::string>& CHostChecker::IconNames(CQuorvexExtension* pObject, const std::string& strFont)
{
    const auto it = m_icons.find(strFont);
    if (it != m_icons.end())
        return it->second;
    auto* pfnGetIconFontMap =
        m_ctx.ExportedMember<void(CQuorvexExtension*, LPCTSTR, CStringArray&)>(kGetIconFontMap);
    CStringArray arrEntries;
    pfnGetIconFontMap(pObject, text::FromUtf8(MapFont(strFont)), arrEntries);
    std::unordered_set<std::string> names;
    for (const CString& strEntry : arrEntries)
    {
        const std::string entry = text::ToUtf8(strEntry);
        names.insert(entry.substr(0, entry.find('|')));
    }
    return m_icons.emplace(strFont, std::move(names)).first->second;
}

CFindings CHostChecker::Check(CQuorvexExtension* pObject, const std::string& strPath)
{
    const nlohmann::ordered_json widget = widgetjson::FromRecord(StoreRecord(pObject), strPath);
    const std::string strFont = widget.value("m_strIconFont", std::string());
    CWidgetContext ctx{WidgetFolder(m_ctx, strPath), &IconNames(pObject, strFont), strFont,
                       IconFontNote(m_ctx, strFont), m_pSite};
    CFindings findings = CheckWidget(widget, ctx);
    if (m_bLinkForms)
        CheckLinkForms(widget, findings);
    return findings;
}

size_t PrintFindings(std::FILE* out, const std::string& strPrefix, const std::string& strFile,
                     const CFindings& findings)
{
    for (const CFinding& f : findings)
        std::fprintf(out, "%s%s\n", strPrefix.c_str(), FormatFinding(strFile, f).c_str());
    std::fflush(out);
    return findings.size();
}
} // namespace check
