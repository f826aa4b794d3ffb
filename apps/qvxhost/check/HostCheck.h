#pragma once
// The check as the host runs it on loaded widgets: their fields read from their stored records,
// their icon fonts' names asked of the module once per font, and the page they make read as a
// browser reads it (PageParse), once per page.

#include "Commands.h"
#include "check/Finding.h"
#include "check/TracedPage.h"
#include "check/WidgetCheck.h"
#include "compose/Plan.h"

#include <nlohmann/json.hpp>

#include <future>
#include <map>
#include <memory>
#include <unordered_set>

class CSiteStructure;

namespace check
{
// A page check begun: the widgets are read and their own rules applied, and the page is being
// parsed on a thread of its own, which reads the page's text and nothing of the widgets.
class CPendingPage
{
public:
    // The findings of each widget, in the plan's order; waits for the parse.
    std::vector<CFindings> Finish();

private:
    friend class CHostChecker;
    std::vector<CFindings> m_findings;     // the widgets' own rules
    std::unique_ptr<CTracedPage> m_traced; // stays where it is while the parse reads it
    std::future<std::vector<CPageFinding>> m_parse;
};

// A widget's own rules with what they need of the module, asked of it once made; applying them
// calls nothing of the module, so it may be done on any thread.
class CWidgetRules
{
public:
    CFindings Apply(const nlohmann::ordered_json& form) const;

private:
    friend class CHostChecker;
    std::unique_ptr<const std::unordered_set<std::string>> m_pPageFiles; // m_ctx points to it
    CWidgetContext m_ctx;
    bool m_bLinkForms = false;
};

class CHostChecker
{
public:
    // site: the site structure links are rewritten through; bPageLinks: page links are checked
    // against it (the command line named one).
    CHostChecker(HostContext& ctx, const CSiteStructure& site, bool bPageLinks);

    // The findings of a widget loaded from strPath, alone on a page, before the host rewrites any of
    // its links.
    CFindings Check(CQuorvexExtension* pObject, const std::string& strPath);
    // Also names items that link nowhere (`check` does; publish, whose pages may be drafts, does not).
    void SetLinkForms(bool bOn) { m_bLinkForms = bOn; }

    // The findings of each widget of a page, in the plan's order.
    std::vector<CFindings> CheckPage(const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets);
    // The same, finished later: once this returns the widgets may change.
    CPendingPage BeginPage(const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets);

    // The widget's own rules, which read its form (widgetjson::FromRecord of its record), their
    // questions to the module (the names of its icon font, the files of its page) asked now. The
    // checker outlives them.
    CWidgetRules RulesFor(CQuorvexExtension* pObject, const std::string& strIconFont, const std::string& strPath);

private:
    struct CPlaced
    {
        CQuorvexExtension* pObject;
        std::string strId;
        RECT rc;
    };
    CPendingPage BeginPlaced(const compose::CPlan& plan, const std::vector<CPlaced>& widgets);
    const std::unordered_set<std::string>& IconNames(CQuorvexExtension* pObject, const std::string& strFont);

    HostContext& m_ctx;
    const CSiteStructure& m_site;
    bool m_bPageLinks;
    bool m_bLinkForms = false;
    std::map<std::string, std::unordered_set<std::string>> m_icons; // by icon font
};

// Adds to each widget's findings what the parsed page carries of its fields, once per field and kind:
// a rule on the field itself says it first.
void AddPageFindings(std::vector<CFindings>& findings, const std::vector<CPageFinding>& page,
                     const std::vector<CTracedField>& fields);

// Writes each finding as one line to the stream, with a prefix; returns their number.
size_t PrintFindings(std::FILE* out, const std::string& strPrefix, const std::string& strFile,
                     const CFindings& findings);
} // namespace check
