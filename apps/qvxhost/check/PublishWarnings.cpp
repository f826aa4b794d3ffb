#include "check/PublishWarnings.h"

#include "widget/RecordStream.h"
#include "widget/WidgetJson.h"

#include <utility>

namespace check
{
CPublishCheck::CPublishCheck(HostContext& ctx, const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets,
                             std::shared_ptr<const CSiteStructure> pSite)
    : m_ctx(ctx), m_plan(plan), m_pSite(std::move(pSite)), m_bSite(ctx.Options().Has("--site-structure")),
      m_checker(ctx, *m_pSite, m_bSite)
{
    for (size_t n = 0; n < widgets.size(); ++n)
    {
        CQuorvexExtension* pObject = widgets[n].pObject.get();
        m_widgets.push_back({pObject, StoreRecord(pObject), plan.files[n], widgets[n].strId, widgets[n].rc});
    }
    for (size_t n = 0; n < m_widgets.size(); ++n)
        m_streams.push_back(std::make_unique<CRecordStream>());
    m_formsMade.resize(m_widgets.size());
    for (auto& made : m_formsMade)
        m_forms.push_back(made.get_future());
    // The forms, each as soon as it is read, as the rules read them; beside them, the marked copies,
    // as soon as publish has rewritten its links. Both only read the records.
    m_forming = std::async(std::launch::async, [this] {
        size_t nMade = 0;
        try
        {
            for (const CPageWidget& w : m_widgets)
            {
                m_formsMade[nMade].set_value(widgetjson::FromRecord(w.record, w.strPath));
                // The form is the futures' alone from here, and goes once the rules let it go.
                m_formsMade[nMade++] = {};
            }
        }
        catch (...)
        {
            for (size_t n = nMade; n < m_formsMade.size(); ++n)
                m_formsMade[n].set_exception(std::current_exception());
        }
    });
    m_marking = std::async(std::launch::async, [this, linksMade = m_linksMade.get_future()]() mutable {
        // A link publish did not change is on the page as the record has it.
        const compose::CRewrittenLinks links = linksMade.get();
        const LinkRewrite rewrite = [&links](const std::string& strLink) {
            const auto it = links.find(strLink);
            return it == links.end() ? strLink : it->second;
        };
        CMarkedCopies copies;
        try
        {
            for (size_t n = 0; n < m_widgets.size(); ++n)
                MarkRecord(n, m_widgets[n], rewrite, copies, m_streams[n].get());
        }
        catch (...)
        {
            for (const auto& pStream : m_streams)
                pStream->Fail();
            throw;
        }
        return copies;
    });
}

void CPublishCheck::ParsePage(const compose::CPageParts& parts, const std::vector<compose::CWidget>& widgets)
{
    // A large site is as large as the parse: with one, the rules are asked first, and the parse
    // waits until they have let the site go. The icon fonts are then read from the forms.
    std::shared_future<void> siteGone;
    if (m_bSite)
    {
        siteGone = m_siteGone.get_future().share();
        std::vector<std::string> fonts;
        for (auto& form : m_forms)
            fonts.push_back(form.get().value("m_strIconFont", std::string()));
        AskRules(fonts);
    }
    m_parse = std::async(std::launch::async, [siteGone, text = CheckedPage(m_plan, parts, widgets)]() mutable {
        if (siteGone.valid())
            siteGone.wait();
        return check::ParsePage(std::move(text));
    });
}

// The rules ask the module here, and read each widget's form as soon as it is made.
void CPublishCheck::AskRules(const std::vector<std::string>& iconFonts)
{
    std::vector<CWidgetRules> rules;
    for (size_t n = 0; n < m_widgets.size(); ++n)
        rules.push_back(m_checker.RulesFor(m_widgets[n].pObject, iconFonts[n], m_plan.files[n]));
    m_rules = std::async(std::launch::async, [this, rules = std::move(rules), pSite = std::move(m_pSite),
                                              gone = std::move(m_siteGone)]() mutable {
        // Whatever happens here, the parse is let go on.
        struct CSiteGone
        {
            std::promise<void>& gone;
            bool bSet = false;
            void Set()
            {
                if (!std::exchange(bSet, true))
                    gone.set_value();
            }
            ~CSiteGone() { Set(); }
        } siteGone{gone};
        std::vector<CFindings> findings;
        // A large widget's form is many times its file, and takes as long to free as to check:
        // each goes here, once checked.
        for (size_t n = 0; n < rules.size(); ++n)
        {
            findings.push_back(rules[n].Apply(m_forms[n].get()));
            m_forms[n] = {};
        }
        pSite.reset();
        siteGone.Set();
        return findings;
    });
}

void CPublishCheck::Report()
{
    {
        // The marked copies are loaded as they are made.
        std::vector<CStreamedCopy> streamed;
        for (size_t n = 0; n < m_widgets.size(); ++n)
            streamed.push_back(LoadStreamed(m_ctx, *m_streams[n], m_widgets[n].strPath));
        CMarkedCopies copies = m_marking.get();
        if (!m_rules.valid())
            AskRules(copies.iconFonts);
        m_traced = AssembleMarked(m_ctx, m_plan, m_widgets, std::move(copies), std::move(streamed));
    }
    m_forming.get();
    for (CPageWidget& w : m_widgets)
        std::vector<unsigned char>().swap(w.record);
    std::unique_ptr<CParsedPage> pEarly = m_parse.valid() ? m_parse.get() : nullptr;
    const CJudgedPage judged = JudgeTraced(pEarly.get(), m_traced);
    // A large page's tree takes as long to free as to walk: freed while publish commits.
    m_freeing = std::async(std::launch::async, [pTree = std::move(pEarly)]() mutable { pTree.reset(); });
    std::vector<CFindings> findings = m_rules.get();
    AddPageFindings(findings, judged.findings, m_traced.fields);
    size_t nFindings = 0;
    for (size_t i = 0; i < findings.size(); ++i)
        nFindings += PrintFindings(stderr, "qvxhost: publish: warning: ", m_plan.files[i], findings[i]);
    if (nFindings > 0 && m_ctx.Options().Has("--strict"))
        throw HostError("publish: " + std::to_string(nFindings) + (nFindings == 1 ? " finding" : " findings") +
                        " and --strict: nothing published");
}
} // namespace check
