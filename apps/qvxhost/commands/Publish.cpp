// publish: writes a complete page with one or more widgets, as a page designer publishes one.
//
// The host asks each widget for its parts through the slots alone. Each stage lives in publish/:
// the plan of the page, the links rewritten through the site, the assets the widgets ask for, the
// page itself, and the files the widgets copy where their links point.

#include "check/PublishWarnings.h"
#include "check/SanitizeWidgets.h"
#include "compose/Links.h"
#include "compose/Page.h"
#include "publish/Assets.h"
#include "publish/Folder.h"
#include "publish/Notes.h"
#include "publish/Plan.h"
#include "site/SiteStructure.h"

#include <exception>
#include <future>
#include <memory>
#include <optional>

namespace
{
// Nothing is made before the first file is staged; a publish that fails leaves the earlier site as
// it was and no folder of its own.
publish::CPublishFolder StageFiles(HostContext& ctx, const publish::CPlan& plan, std::vector<publish::CWidget>& widgets,
                                   const publish::CPageParts& parts)
{
    using namespace publish;
    CPublishFolder folder = OpenFolder(ctx, plan);
    CPageAssets assets = PublishAssets(ctx, widgets, folder);
    if (plan.bLayer)
        PublishLayerScript(folder, assets);
    const std::string page = AssemblePage(plan, parts, assets);
    CopyLinkedFiles(ctx, plan, widgets, folder);
    WritePage(folder, page);
    return folder;
}

int RunPublish(HostContext& ctx)
{
    using namespace publish;
    const CPlan plan = MakePlan(ctx);
    // A large site takes as long to read as the widgets to load: both at once.
    std::future<CSiteStructure> reading = std::async(std::launch::async, [&ctx] { return LoadSite(ctx); });
    std::vector<CWidget> widgets;
    try
    {
        widgets = LoadWidgets(ctx, plan);
    }
    catch (...)
    {
        reading.get(); // a site that cannot be read is named first, as when it was read first
        throw;
    }
    // A large site is as large as the page's check: it goes once the links are rewritten and the
    // check's rules have read it, before the check's parse is at its largest.
    auto pSite = std::make_shared<const CSiteStructure>(reading.get());
    if (ctx.Options().Has("--sanitize"))
        check::SanitizeWidgets(ctx, plan, widgets);
    // The check parses the page publish assembles as soon as its parts are made, and makes its
    // marked copy meanwhile; what prints or commits waits for its warnings.
    check::CPublishCheck pageCheck(ctx, plan, widgets, pSite);
    pageCheck.LinksRewritten(RewriteLinks(widgets, *pSite));
    pSite.reset();
    const CPageParts parts = AssembleWidgets(plan, widgets);
    pageCheck.ParsePage(parts, widgets);
    // The files are staged while the check makes its marked copy. A finding with --strict leaves
    // them uncommitted, which publishes nothing. What staging says, and a file that cannot be
    // staged, come after the findings, which may say why.
    std::optional<CPublishFolder> folder;
    std::exception_ptr pStaging;
    {
        CDeferredNotes notes;
        try
        {
            folder.emplace(StageFiles(ctx, plan, widgets, parts));
        }
        catch (...)
        {
            pStaging = std::current_exception();
        }
        pageCheck.Report();
        notes.Say();
    }
    if (pStaging)
        std::rethrow_exception(pStaging);
    folder->Commit();
    PrintWritten(*folder, widgets.size());
    return 0;
}
} // namespace

QVX_WINDOWLESS_COMMAND(Publish, "publish", "publish FILE... --out DIR",
            "write DIR/index.html with the widgets and all they need (--id NAME per widget, --title TEXT, "
            "--breakpoint N..., --lang CODE of the page's language (en), --description TEXT, --assets DIR of the front-end assets, --jquery-legacy for jQuery 1.11.1 instead of 3, "
            "--label TEXT names the menu button, --plain leaves out the host's page layer); "
            "what `check` finds is printed as warnings, --strict refuses to publish then; --sanitize publishes "
            "labels reduced to label markup, for widgets from others",
            "--strict --jquery-legacy --plain --sanitize", RunPublish);
