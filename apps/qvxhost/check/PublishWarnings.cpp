#include "check/PublishWarnings.h"

#include "check/HostCheck.h"

namespace check
{
void WarnBeforePublish(HostContext& ctx, const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets,
                       const CSiteStructure& site)
{
    CHostChecker checker(ctx, site, ctx.Options().Has("--site-structure"));
    const std::vector<CFindings> findings = checker.CheckPage(plan, widgets);
    size_t nFindings = 0;
    for (size_t i = 0; i < widgets.size(); ++i)
        nFindings += PrintFindings(stderr, "qvxhost: publish: warning: ", plan.files[i], findings[i]);
    if (nFindings > 0 && ctx.Options().Has("--strict"))
        throw HostError("publish: " + std::to_string(nFindings) + (nFindings == 1 ? " finding" : " findings") +
                        " and --strict: nothing published");
}
} // namespace check
