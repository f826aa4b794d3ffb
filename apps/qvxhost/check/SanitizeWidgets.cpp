/*
 * Replaces each widget's object with one rebuilt from a cleaned copy of its form. SanitizeWidgets
 * turns the object's record into JSON, SanitizeForm changes the top-level style values and then
 * every item's texts and link, and the result is loaded into a new object that takes the old one's
 * place.
 */
#include "check/SanitizeWidgets.h"

#include "check/LabelSanitize.h"
#include "check/LinkRules.h"
#include "check/PageFiles.h"
#include "widget/WidgetFile.h"
#include "widget/WidgetJson.h"

namespace check
{
namespace
{
using nlohmann::ordered_json;

constexpr char kDefaultBreakpoint[] = "768";

void Apply(ordered_json& object, const char* pszKey, std::string (*pfn)(const std::string&))
{
    // A missing key, or a value that is not a string, is left as it is.
    const auto it = object.find(pszKey);
    if (it != object.end() && it->is_string())
        *it = pfn(it->get<std::string>());
}

std::string Breakpoint(const std::string& s)
{
    return SanitizeBreakpoint(s, kDefaultBreakpoint);
}

// A link that runs script, or a linked file that would replace one of the page's own, goes.
void SanitizeItemLink(ordered_json& item, const std::unordered_set<std::string>& pageFiles)
{
    const auto it = item.find("m_strURL");
    if (it == item.end() || !it->is_string())
        return;
    const std::string strLink = SanitizeLink(it->get<std::string>());
    *it = pageFiles.count(LinkedFileName(strLink)) ? std::string() : strLink;
}

void SanitizeForm(ordered_json& form, const std::unordered_set<std::string>& pageFiles)
{
    Apply(form, "m_strFontName", SanitizeStyleName);
    Apply(form, "m_strIconFont", SanitizeStyleName);
    Apply(form, "m_strBreakpoint", Breakpoint);
    const auto root = form.find("m_Items");
    if (root == form.end() || !root->is_array())
        return;
    // Every level, with a stack of its own: the depth comes from the file.
    std::vector<ordered_json*> stack{&*root};
    while (!stack.empty())
    {
        ordered_json* pItems = stack.back();
        stack.pop_back();
        for (ordered_json& item : *pItems)
        {
            Apply(item, "m_strText", SanitizeLabel);
            Apply(item, "m_strTextCopy", SanitizeLabel);
            SanitizeItemLink(item, pageFiles);
            const auto sub = item.find("m_SubItems");
            // The pointers on the stack stay good because the walk only replaces values of keys
            // that exist, and adds or removes none.
            if (sub != item.end() && sub->is_array())
                stack.push_back(&*sub);
        }
    }
}
} // namespace

void SanitizeWidgets(HostContext& ctx, const publish::CPlan& plan, std::vector<publish::CWidget>& widgets)
{
    for (size_t n = 0; n < widgets.size(); ++n)
    {
        const std::string& strPath = plan.files[n];
        // The unchanged form is kept beside the copy because ToRecord takes both.
        const ordered_json form = widgetjson::FromRecord(StoreRecord(widgets[n].pObject.get()), strPath);
        ordered_json clean = form;
        SanitizeForm(clean, PageFileNames(ctx, widgets[n].pObject.get()));
        ExtensionPtr pClean = ctx.NewObject();
        widgetfile::LoadRecord(pClean.get(), widgetjson::ToRecord(clean, form, strPath), strPath);
        // Put in place only once the load has returned: if a step above throws, this widget still
        // holds its old object, though earlier widgets already have new ones.
        widgets[n].pObject = std::move(pClean);
    }
}
} // namespace check
