#pragma once
// The check as publish runs it: the findings as warnings, or with --strict as the reason to publish
// nothing.
//
// The page is parsed as soon as publish has assembled its own parts, on a thread of its own; the
// marked copy, which says which field made which stretch of the page, is made beside it (its records
// on a worker, its page on this thread, which alone calls the module), and the widgets' rules on
// another worker. Publish stages its files meanwhile. The tree is judged once all are done, if the
// copy's text is the parsed text; if not, the copy's text is parsed again.

#include "check/HostCheck.h"
#include "compose/Links.h"
#include "compose/Page.h"
#include "compose/Plan.h"
#include "widget/RecordStream.h"

#include <future>
#include <memory>
#include <vector>

class CSiteStructure;

namespace check
{
class CPublishCheck
{
public:
    // Begun on the widgets as loaded, before any of their links is rewritten. It holds the site
    // until its rules have read it, and no longer.
    CPublishCheck(HostContext& ctx, const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets,
                  std::shared_ptr<const CSiteStructure> pSite);
    CPublishCheck(const CPublishCheck&) = delete; // its worker holds it where it is
    CPublishCheck& operator=(const CPublishCheck&) = delete;

    // The links publish rewrote, which the marked copy rewrites as the page has them: until then
    // it waits.
    void LinksRewritten(compose::CRewrittenLinks links) { m_linksMade.set_value(std::move(links)); }

    // Starts the parse of the page publish assembles from these parts (links rewritten, widgets
    // assembled); with a site, asks the widgets' rules first.
    void ParsePage(const compose::CPageParts& parts, const std::vector<compose::CWidget>& widgets);

    // Makes the marked copy's page while the widgets' rules apply, and prints every finding of the
    // page's widgets to standard error, one a line. With --strict and any finding, throws HostError: to be called before
    // anything is committed.
    void Report();

private:
    void AskRules(const std::vector<std::string>& iconFonts);

    HostContext& m_ctx;
    const compose::CPlan& m_plan;
    std::shared_ptr<const CSiteStructure> m_pSite; // the rules' worker's once asked
    const bool m_bSite;                            // a site was read
    CHostChecker m_checker;
    std::vector<CPageWidget> m_widgets; // read by both workers until they are done
    std::vector<std::unique_ptr<CRecordStream>> m_streams; // each widget's marked copy, as it is made
    std::vector<std::promise<nlohmann::ordered_json>> m_formsMade;
    std::vector<std::shared_future<nlohmann::ordered_json>> m_forms; // each let go once checked
    CTracedPage m_traced;
    // Last, so that they are waited for before what they read goes.
    std::future<void> m_forming;
    std::future<CMarkedCopies> m_marking;
    std::future<std::vector<CFindings>> m_rules;
    std::future<std::unique_ptr<CParsedPage>> m_parse;
    std::future<void> m_freeing;
    // After the futures, so that they go first: a publish that fails before its links are
    // rewritten lets the marking worker end, and one that fails before the rules are asked, the
    // parse. The rules' worker takes m_siteGone.
    std::promise<compose::CRewrittenLinks> m_linksMade;
    std::promise<void> m_siteGone;
};
} // namespace check
