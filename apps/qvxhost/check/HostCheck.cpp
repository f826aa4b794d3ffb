/*
 * Checks widgets in two passes: each widget's own rules on its fields, then a parse of the page
 * the widgets make together. Check, CheckPage and BeginPage all end in BeginPlaced, which reads
 * each widget into a record, applies the rules, assembles the page from the records and starts the
 * parse on another thread. CPendingPage::Finish waits for that parse and merges its findings into
 * those of the rules. Icon names are cached in the checker by font, and the rules point into that
 * cache.
 */
#include "check/HostCheck.h"

#include "check/LinkForm.h"

#include "HostText.h"
#include "check/PageFiles.h"
#include "check/WidgetCheck.h"
#include "widget/WidgetJson.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace check
{
namespace
{
namespace stdfs = std::filesystem;

// The mangled name encodes the parameter types, so the function type given to ExportedMember in
// IconNames has to agree with it; the compiler cannot compare the two.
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
    // With an error code the test returns false instead of throwing, so a library folder that
    // cannot be read counts as one without the font.
    if (stdfs::is_directory(stdfs::path(ctx.FontLibraryFolder()) / strFont, ec))
        return std::string();
    return " (the font library " + Quote(ctx.FontLibraryFolder()) + " has no such font)";
}

// Resolves symbolic links and dots where the folder exists. canonical fails on a missing folder,
// and the absolute path tidied as text is used instead: "/w/a/../b" becomes "/w/b".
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
    // Made absolute before the parent is taken, because a bare file name has an empty parent path.
    return CanonicalFolder(stdfs::absolute(strPath, ec).parent_path());
}

} // namespace

CHostChecker::CHostChecker(HostContext& ctx, const CSiteStructure& site, bool bPageLinks)
    : m_ctx(ctx), m_site(site), m_bPageLinks(bPageLinks)
{
}

// The first widget with a given font has its object asked, and the answer serves every later one.
// The key is the name before MapFont, so the two Font Awesome spellings get an entry each.
// References returned stay valid as fonts are added, since a std::map does not move its elements;
// CWidgetRules relies on this.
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
        // Keeps what stands before the bar: "abc|1" gives "abc". An entry without a bar is kept
        // whole, as find then returns npos.
        names.insert(entry.substr(0, entry.find('|')));
    }
    return m_icons.emplace(strFont, std::move(names)).first->second;
}

CFindings CHostChecker::Check(CQuorvexExtension* pObject, const std::string& strPath)
{
    compose::CPlan plan;
    plan.files = {strPath};
    plan.ids = {"menu"};
    return std::move(BeginPlaced(plan, {{pObject, "menu", m_ctx.WidgetRect()}}).Finish()[0]);
}

std::vector<CFindings> CHostChecker::CheckPage(const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets)
{
    return BeginPage(plan, widgets).Finish();
}

CPendingPage CHostChecker::BeginPage(const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets)
{
    std::vector<CPlaced> placed;
    for (const compose::CWidget& w : widgets)
        placed.push_back({w.pObject.get(), w.strId, w.rc});
    return BeginPlaced(plan, placed);
}

CWidgetRules CHostChecker::RulesFor(CQuorvexExtension* pObject, const std::string& strFont, const std::string& strPath)
{
    CWidgetRules rules;
    // Held on the heap so that the pointer to it in rules.m_ctx still holds when the rules are
    // moved.
    rules.m_pPageFiles = std::make_unique<const std::unordered_set<std::string>>(PageFileNames(m_ctx, pObject));
    rules.m_ctx = {WidgetFolder(m_ctx, strPath), &IconNames(pObject, strFont), strFont, IconFontNote(m_ctx, strFont),
                   m_bPageLinks ? &m_site : nullptr, rules.m_pPageFiles.get()};
    // Copied now, so a later SetLinkForms does not change rules already made.
    rules.m_bLinkForms = m_bLinkForms;
    return rules;
}

CFindings CWidgetRules::Apply(const nlohmann::ordered_json& form) const
{
    CFindings findings = CheckWidget(form, m_ctx);
    if (m_bLinkForms)
        CheckLinkForms(form, findings);
    return findings;
}

// plan.files is indexed by widget number, so it needs at least as many entries as there are
// widgets, in the same order.
CPendingPage CHostChecker::BeginPlaced(const compose::CPlan& plan, const std::vector<CPlaced>& widgets)
{
    CPendingPage pending;
    pending.m_findings.resize(widgets.size());
    std::vector<CPageWidget> page;
    for (size_t n = 0; n < widgets.size(); ++n)
    {
        CQuorvexExtension* pObject = widgets[n].pObject;
        std::vector<unsigned char> record = StoreRecord(pObject);
        // The form is read by the widget's own rules; the page is made from the record, and
        // neither is held longer than it is needed, as a large widget's form is many times its file.
        {
            const nlohmann::ordered_json form = widgetjson::FromRecord(record, plan.files[n]);
            // A form without m_strIconFont gives an empty font name; a value there that is not a
            // string makes the JSON library throw.
            pending.m_findings[n] =
                RulesFor(pObject, form.value("m_strIconFont", std::string()), plan.files[n]).Apply(form);
            // The record is moved away only after the form has been read from it.
            page.push_back({pObject, std::move(record), plan.files[n], widgets[n].strId, widgets[n].rc});
        }
    }
    // The parsing thread keeps a raw pointer to this page, so it lives on the heap, where moving
    // the CPendingPage leaves it in place. m_parse is declared after m_traced and so destroyed
    // first; the future of std::async waits for its thread, and an abandoned check does not free
    // the page under the parse.
    pending.m_traced = std::make_unique<CTracedPage>(AssembleTraced(m_ctx, plan, std::move(page), m_site));
    const CTracedPage* pTraced = pending.m_traced.get();
    pending.m_parse = std::async(std::launch::async, [pTraced] { return JudgePage(pTraced->text, pTraced->spans); });
    return pending;
}

// Good for one call: the findings are moved out and get() uses up the future. An exception thrown
// in the parse comes out here.
std::vector<CFindings> CPendingPage::Finish()
{
    std::vector<CFindings> findings = std::move(m_findings);
    AddPageFindings(findings, m_parse.get(), m_traced->fields);
    return findings;
}

void AddPageFindings(std::vector<CFindings>& findings, const std::vector<CPageFinding>& page,
                     const std::vector<CTracedField>& fields)
{
    // One set per widget of the field and kind pairs already reported. If a rule has reported
    // Script for "m_strText", a Script from the page on that field is dropped, while a Handler is
    // added. Repeats among the rules' own findings stay.
    std::vector<std::set<std::pair<std::string, EKind>>> seen(findings.size());
    for (size_t n = 0; n < findings.size(); ++n)
        for (const CFinding& f : findings[n])
            seen[n].insert({f.strWhere, f.kind});
    for (const CPageFinding& f : page)
    {
        const CTracedField& field = fields[f.nField];
        if (seen[field.nWidget].insert({field.strWhere, f.kind}).second)
            findings[field.nWidget].push_back({field.strWhere, f.kind, f.strWhat + " in " + Quote(field.strText)});
    }
}

size_t PrintFindings(std::FILE* out, const std::string& strPrefix, const std::string& strFile,
                     const CFindings& findings)
{
    for (const CFinding& f : findings)
        std::fprintf(out, "%s%s\n", strPrefix.c_str(), FormatFinding(strFile, f).c_str());
    // Flushed so that the lines are out before whatever the host writes next to another stream.
    std::fflush(out);
    return findings.size();
}
} // namespace check
