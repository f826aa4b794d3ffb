// The check's marked copy of a widget is the page publish assembles, markers aside, whether the
// widget's icons are class names or drawn inline, which its record says only after its items: a
// copy that differed would have the check parse the page a second time. Icons as class names are
// the author's text and are traced; drawn inline they are the module's. So is the copy loaded as it
// is made.

#include "Commands.h"
#include "ModuleLoader.h"
#include "check/TracedPage.h"
#include "compose/Page.h"
#include "site/SiteStructure.h"
#include "widget/RecordStream.h"

#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace
{
TEST(MarkedCopy, MirrorsThePageWithIconsAsClassesAndDrawnInline)
{
    CModuleLoader module(TIERVANE_MODULE_PATH);
    HostOptions options;
    options.strCommand = "publish";
    HostContext ctx(options, module, std::filesystem::path(TIERVANE_MODULE_PATH).parent_path().string());
    compose::CPlan plan;
    plan.files = {"menu.json"};
    plan.ids = {"menu"};
    plan.strTitle = "Page";
    const CSiteStructure site;
    for (const bool bInline : {false, true})
    {
        SCOPED_TRACE(bInline ? "drawn inline" : "class names");
        // A widget file is read as JSON by its name.
        const CTempFile file("");
        const std::string strPath = file.Path() + ".json";
        std::ofstream(strPath) << R"({"m_strIconFont": "Font Awesome", "m_bInlineSVG": )" << (bInline ? "true" : "false")
                               << R"(, "m_Items": [{"m_strText": "Home", "m_strURL": "index.html", "m_strIcon": "house"},
            {"m_strText": "Shop", "m_strIcon": "cart-shopping", "m_SubItems": [{"m_strText": "Bread", "m_strIcon": "star"}]}]})";
        std::vector<compose::CWidget> widgets;
        widgets.push_back({ctx.LoadWidget(strPath), "menu", ctx.WidgetRect()});
        std::filesystem::remove(strPath);
        CQuorvexExtension* pObject = widgets[0].pObject.get();
        const compose::CPageParts parts = compose::AssembleWidgets(plan, widgets);
        const std::string page = check::CheckedPage(plan, parts, widgets);

        const check::CPageWidget widget{pObject, StoreRecord(pObject), "menu.json", "menu", widgets[0].rc};
        const auto expectTraced = [&](const check::CTracedPage& traced) {
            EXPECT_TRUE(traced.text == page) << "the marked copy is not the page";
            const bool bIconTraced = std::any_of(traced.fields.begin(), traced.fields.end(), [](const check::CTracedField& f) {
                return f.strWhere == "m_Items[1].m_SubItems[0].m_strIcon";
            });
            EXPECT_EQ(bIconTraced, !bInline);
            EXPECT_TRUE(std::any_of(traced.fields.begin(), traced.fields.end(),
                                    [](const check::CTracedField& f) { return f.strWhere == "m_Items[0].m_strText"; }));
        };
        expectTraced(check::AssembleTraced(ctx, plan, {widget}, site));

        // The same, the copy loaded on this thread as another makes it, as publish does; drawn
        // inline, the copy streamed is made once more.
        CRecordStream stream;
        const check::LinkRewrite asIs = [](const std::string& strLink) { return strLink; };
        std::future<check::CMarkedCopies> marking = std::async(std::launch::async, [&] {
            check::CMarkedCopies copies;
            check::MarkRecord(0, widget, asIs, copies, &stream);
            return copies;
        });
        std::vector<check::CStreamedCopy> streamed;
        streamed.push_back(check::LoadStreamed(ctx, stream, widget.strPath));
        check::CMarkedCopies copies = marking.get();
        EXPECT_EQ(copies.records[0].empty(), !bInline);
        expectTraced(check::AssembleMarked(ctx, plan, {widget}, std::move(copies), std::move(streamed)));
    }
}
} // namespace
