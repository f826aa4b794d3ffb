#include "check/PublishWarnings.h"

#include "widget/WidgetJson.h"

namespace check
{
CPublishCheck::CPublishCheck(HostContext& ctx, const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets,
                             std::shared_ptr<const CSiteStructure> pSite)
    : m_ctx(ctx), m_plan(plan), m_pSite(std::move(pSite)),
      m_checker(ctx, *m_pSite, ctx.Options().Has("--site-structure"))
{
    for (size_t n = 0; n < widgets.size(); ++n)
    {
        CQuorvexExtension* pObject = widgets[n].pObject.get();
        m_widgets.push_back({pObject, StoreRecord(pObject), plan.files[n], widgets[n].strId, widgets[n].rc});
    }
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
                m_formsMade[nMade++].set_value(widgetjson::FromRecord(w.record, w.strPath));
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
        for (size_t n = 0; n < m_widgets.size(); ++n)
            MarkRecord(n, m_widgets[n], rewrite, copies);
        return copies;
    });
}

void CPublishCheck::ParsePage(const compose::CPageParts& parts, const std::vector<compose::CWidget>& widgets)
{
    m_parse = std::async(std::launch::async,
                         [text = CheckedPage(m_plan, parts, widgets)]() mutable { return check::ParsePage(std::move(text)); });
    CheckWidgets();
}

void CPublishCheck::CheckWidgets()
{
    m_bChecked = true;
    // The rules ask the module here and run beside the copy's page.
    std::vector<nlohmann::ordered_json> forms;
    std::vector<CWidgetRules> rules;
    for (size_t n = 0; n < m_widgets.size(); ++n)
    {
        forms.push_back(m_forms[n].get());
        rules.push_back(m_checker.RulesFor(m_widgets[n].pObject, forms.back(), m_plan.files[n]));
    }
    m_rules = std::async(std::launch::async, [forms = std::move(forms), rules = std::move(rules),
                                              pSite = std::move(m_pSite)]() mutable {
        std::vector<CFindings> findings;
        for (size_t n = 0; n < rules.size(); ++n)
            findings.push_back(rules[n].Apply(forms[n]));
        pSite.reset();
        // A large widget's form is many times its file, and takes as long to free as to check.
        forms.clear();
        return findings;
    });
    CMarkedCopies copies = m_marking.get();
    m_forming.get();
    for (CPageWidget& w : m_widgets)
        std::vector<unsigned char>().swap(w.record);
    m_traced = AssembleMarked(m_ctx, m_plan, m_widgets, std::move(copies));
}

void CPublishCheck::Report()
{
    if (!m_bChecked)
        CheckWidgets();
    std::vector<CFindings> findings = m_rules.get();
    {
        std::unique_ptr<CParsedPage> pEarly = m_parse.valid() ? m_parse.get() : nullptr;
        const CJudgedPage judged = JudgeTraced(pEarly.get(), m_traced);
        AddPageFindings(findings, judged.findings, m_traced.fields);
        // A large page's tree takes as long to free as to walk: freed while publish writes.
        m_freeing = std::async(std::launch::async, [pTree = std::move(pEarly)]() mutable { pTree.reset(); });
    }
    size_t nFindings = 0;
    for (size_t i = 0; i < findings.size(); ++i)
        nFindings += PrintFindings(stderr, "qvxhost: publish: warning: ", m_plan.files[i], findings[i]);
    if (nFindings > 0 && m_ctx.Options().Has("--strict"))
        throw HostError("publish: " + std::to_string(nFindings) + (nFindings == 1 ? " finding" : " findings") +
                        " and --strict: nothing published");
}
} // namespace check
