// check: names what a widget carries that its author may not mean, one line per finding, before it
// reaches a page: what its texts make of the page as a browser parses it (markup beyond the label
// elements, script, handlers, frames, script links, text that ends the style element), local files
// outside the widget's folder, missing or named like the page's own, unknown icons, pages and
// actions, links that are empty or malformed, settings that break their rules.

#include "Commands.h"
#include "site/SiteStructure.h"
#include "check/HostCheck.h"

#include <cstdio>

namespace
{
// Exit status: 0 nothing found, 1 findings, 2 a file could not be read as a widget.
int RunCheck(HostContext& ctx)
{
    if (ctx.ArgCount() == 0)
        throw HostError("check: missing FILE");
    const CSiteStructure site = LoadSite(ctx);
    check::CHostChecker checker(ctx, site, ctx.Options().Has("--site-structure"));
    checker.SetLinkForms(true);
    size_t nFindings = 0;
    bool bUnreadable = false;
    for (const std::string& strPath : ctx.Options().positional)
    {
        try
        {
            ExtensionPtr pObject = ctx.LoadWidget(strPath);
            nFindings += check::PrintFindings(stdout, "", strPath, checker.Check(pObject.get(), strPath));
        }
        catch (const HostError& e)
        {
            std::fprintf(stderr, "qvxhost: check: %s\n", e.what());
            bUnreadable = true;
        }
    }
    return bUnreadable ? 2 : nFindings > 0 ? 1 : 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Check, "check", "check FILE... [--site-structure FILE]",
            "name what the widgets carry that an author may not mean, one line each (exit 1 if any, 2 if a "
            "file cannot be read); --widget-folder DIR checks local links against DIR, for a copy",
            "", RunCheck);
