/*
 * Judges one item per call by its depth; the caller walks the tree and supplies each item's path.
 * The first level past the shown ones yields one finding that speaks for the whole branch, so
 * deeper calls add nothing, while a shown item is tested only for blank text. Members that are
 * missing or of the wrong type read as no sub-items or as empty text.
 */
#include "check/ItemRules.h"

#include <vector>

namespace check
{
namespace
{
using nlohmann::ordered_json;

const ordered_json* SubItems(const ordered_json& item)
{
    const auto it = item.find("m_SubItems");
    return it != item.end() && it->is_array() ? &*it : nullptr;
}

// The items below one item, at every depth, counted with a stack of their own.
size_t CountBelow(const ordered_json& item)
{
    size_t nCount = 0;
    // The nesting comes from the widget's data, so a stack on the heap keeps a very deep item from
    // exhausting the call stack.
    std::vector<const ordered_json*> pending{&item};
    while (!pending.empty())
    {
        const ordered_json* pItem = pending.back();
        pending.pop_back();
        if (const ordered_json* pSubs = SubItems(*pItem))
            for (const ordered_json& sub : *pSubs)
            {
                // Counted as it is pushed, so the starting item is left out: two sub-items, one of
                // them with a sub-item of its own, give 3.
                ++nCount;
                pending.push_back(&sub);
            }
    }
    return nCount;
}

std::string Text(const ordered_json& item)
{
    const auto it = item.find("m_strText");
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsBlank(const std::string& strText)
{
    // An empty string has no such character either, so a missing text counts as blank.
    return strText.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}
} // namespace

void CheckItemPlace(const ordered_json& item, size_t nDepth, const std::string& strPath, CFindings& out)
{
    // With two shown levels, depths 0 and 1 pass on to the text test, depth 2 is reported here,
    // and depth 3 is already in that report's count.
    if (nDepth == kShownLevels)
    {
        const size_t nBelow = CountBelow(item);
        std::string strWhat = "an item below the " + std::to_string(kShownLevels) +
                              " levels the page shows is not published: " + Quote(Text(item));
        if (nBelow > 0)
            strWhat += " and " + std::to_string(nBelow) + (nBelow == 1 ? " item" : " items") + " below it";
        out.push_back({strPath, EKind::DepthHidden, strWhat});
        return;
    }
    if (nDepth > kShownLevels)
        return;
    if (IsBlank(Text(item)))
        out.push_back({strPath + ".m_strText", EKind::EmptyLabel,
                       "an item with no text: the page shows a link without a name"});
}
} // namespace check
