/*
 * Turns the command line into a checked plan, then loads the plan's widgets and gives each its id
 * and rectangle. MakePlan throws HostError on the first option it refuses, before a widget is
 * loaded. Files and ids are paired by index from there on, so both lists must keep their order and
 * length.
 */
#include "publish/Plan.h"

#include "compose/layer/PageLayer.h"

namespace publish
{
namespace
{
// One id per widget file, given in order, or "menu" (one widget), "menu1", "menu2", ...
std::vector<std::string> WidgetIds(const HostContext& ctx)
{
    std::vector<std::string> ids = ctx.Options().All("--id");
    if (ids.empty())
        for (size_t i = 0; i < ctx.ArgCount(); ++i)
            ids.push_back(ctx.ArgCount() == 1 ? "menu" : "menu" + std::to_string(i + 1));
    // Default ids match the count by construction, so this can only refuse ids given by hand.
    if (ids.size() != ctx.ArgCount())
        throw HostError("publish: give one --id per widget file (" + std::to_string(ctx.ArgCount()) + ")");
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (!IsPlainId(ids[i]))
            throw HostError("publish: the id \"" + ids[i] + "\" must be a letter followed by letters, digits, - or _");
        // Ids end up as element ids in one page, so two widgets cannot share one.
        if (std::count(ids.begin(), ids.end(), ids[i]) > 1)
            throw HostError("publish: the id \"" + ids[i] + "\" is given twice");
    }
    return ids;
}

std::vector<int> Breakpoints(const HostContext& ctx)
{
    std::vector<int> breakpoints;
    for (const std::string& s : ctx.Options().All("--breakpoint"))
        breakpoints.push_back(ParseInt(s, "--breakpoint"));
    // Wider screens first, so that the rules of a narrower one win where both apply.
    std::sort(breakpoints.begin(), breakpoints.end(), std::greater<int>());
    // unique drops only equal neighbours, so it needs the sort before it: 480, 768, 480 becomes
    // 768, 480, 480 and then 768, 480.
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());
    return breakpoints;
}

// A language tag as <html lang> takes it: a primary subtag of letters, then subtags of letters and
// digits, each of one to eight characters ("de", "de-CH", "zh-Hant-TW").
bool IsLanguageTag(const std::string& strTag)
{
    size_t nStart = 0;
    for (size_t nPart = 0;; ++nPart)
    {
        // Without a further hyphen find gives npos, which min turns into the end of the tag. For
        // "de-CH" the parts are [0, 2) and [3, 5).
        const size_t nEnd = std::min(strTag.find('-', nStart), strTag.size());
        const size_t nLength = nEnd - nStart;
        // A length of zero also catches an empty tag and a hyphen at the start, at the end or
        // doubled: "de-" leaves an empty second part.
        if (nLength < 1 || nLength > 8)
            return false;
        for (size_t i = nStart; i < nEnd; ++i)
        {
            const char c = strTag[i];
            const bool bLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            // Digits pass only after the first part: "de-1996" is taken, "1de" is not.
            if (!bLetter && (nPart == 0 || c < '0' || c > '9'))
                return false;
        }
        if (nEnd == strTag.size())
            return true;
        nStart = nEnd + 1;
    }
}
} // namespace

CPlan MakePlan(const HostContext& ctx)
{
    if (ctx.ArgCount() == 0)
        throw HostError("publish: missing FILE");
    const auto out = ctx.Options().Value("--out");
    // An empty value is refused like a missing one.
    if (!out || out->empty())
        throw HostError("publish: missing --out DIR");
    CPlan plan;
    plan.files = ctx.Options().positional;
    plan.ids = WidgetIds(ctx);
    plan.breakpoints = Breakpoints(ctx);
    plan.root = stdfs::path(*out);
    plan.strTitle = ctx.Options().Value("--title").value_or("Tiervane");
    plan.strLang = ctx.Options().Value("--lang").value_or(plan.strLang);
    // Checked after the default is filled in; an empty --lang is refused here too, since it
    // replaces the default.
    if (!IsLanguageTag(plan.strLang))
        throw HostError("publish: --lang \"" + plan.strLang + "\" is no language tag (such as de or pt-BR)");
    plan.strDescription = ctx.Options().Value("--description").value_or("");
    plan.bLayer = !ctx.Options().Has("--plain");
    plan.strLabel = ctx.Options().Value("--label").value_or(layer::kDefaultLabel);
    return plan;
}

std::vector<CWidget> LoadWidgets(HostContext& ctx, const CPlan& plan)
{
    const RECT size = ctx.WidgetRect();
    std::vector<CWidget> widgets;
    for (size_t i = 0; i < plan.files.size(); ++i)
    {
        CWidget widget{ctx.LoadWidget(plan.files[i]), plan.ids[i], {}};
        // The right and bottom of the size serve as width and height, with a gap of 16 before each
        // widget: a width of 300 puts the left edges at 16, 332 and 648.
        const int nLeft = 16 + int(i) * (size.right + 16);
        widget.rc = RECT{nLeft, 16, nLeft + size.right, 16 + size.bottom};
        widget.pObject->Move(&widget.rc);
        widget.pObject->SetID(int(i) + 1);
        widgets.push_back(std::move(widget));
    }
    return widgets;
}
} // namespace publish
