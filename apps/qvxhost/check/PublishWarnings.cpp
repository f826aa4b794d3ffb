#include "check/PublishWarnings.h"

namespace check
{
CPublishCheck::CPublishCheck(HostContext& ctx, const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets,
                             const CSiteStructure& site)
    : m_ctx(ctx), m_plan(plan),
      m_pending(CHostChecker(ctx, site, ctx.Options().Has("--site-structure")).BeginPage(plan, widgets))
{
}

void CPublishCheck::Report()
{
    const std::vector<CFindings> findings = m_pending.Finish();
    size_t nFindings = 0;
    for (size_t i = 0; i < findings.size(); ++i)
        nFindings += PrintFindings(stderr, "qvxhost: publish: warning: ", m_plan.files[i], findings[i]);
    if (nFindings > 0 && m_ctx.Options().Has("--strict"))
        throw HostError("publish: " + std::to_string(nFindings) + (nFindings == 1 ? " finding" : " findings") +
                        " and --strict: nothing published");
}
} // namespace check
