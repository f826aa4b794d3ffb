/*
 * Finds, inserts, removes and counts items in a widget's JSON tree. ItemAt walks down a path, and
 * SiblingsOf uses it to reach the array around a place, which InsertAt and TakeAt then change. The
 * pointers lead into the tree itself, so an insertion or removal can leave earlier ones dangling.
 * After, IsWithin and AfterRemoval work on paths alone; once TakeAt has run, AfterRemoval corrects
 * a path that was worked out before it.
 */
#include "design/ItemTree.h"

namespace itemtree
{
namespace
{
const char kItems[] = "m_Items";
const char kSubItems[] = "m_SubItems";

// Null counts as missing, but a value of another type gives nullptr even with bMake, so it is not
// overwritten. In an ordered_json a new key can move the object's other values, so pointers to
// them may not survive this call.
Json* ArrayIn(Json& holder, const char* pszKey, bool bMake)
{
    if (!holder.is_object())
        return nullptr;
    auto it = holder.find(pszKey);
    if (it == holder.end() || it->is_null())
    {
        if (!bMake)
            return nullptr;
        holder[pszKey] = Json::array();
        return &holder[pszKey];
    }
    return it->is_array() ? &*it : nullptr;
}
} // namespace

Json* ItemAt(Json& widget, const ItemPath& path)
{
    if (path.isEmpty())
        return nullptr;
    Json* pHolder = &widget;
    const char* pszKey = kItems;
    Json* pItem = nullptr;
    // For {2, 0} the first round takes element 2 of m_Items, the second takes element 0 of that
    // item's m_SubItems.
    for (int nIndex : path)
    {
        Json* pArray = ArrayIn(*pHolder, pszKey, false);
        if (!pArray || nIndex < 0 || size_t(nIndex) >= pArray->size())
            return nullptr;
        pItem = &(*pArray)[size_t(nIndex)];
        pHolder = pItem;
        pszKey = kSubItems;
    }
    return pItem;
}

const Json* ItemAt(const Json& widget, const ItemPath& path)
{
    // Casting const away works here because ItemAt passes false for bMake and so writes nothing.
    return ItemAt(const_cast<Json&>(widget), path);
}

Json* SiblingsOf(Json& widget, const ItemPath& path)
{
    if (path.isEmpty())
        return nullptr;
    if (path.size() == 1)
        return ArrayIn(widget, kItems, true);
    Json* pParent = ItemAt(widget, path.mid(0, path.size() - 1));
    return pParent ? ArrayIn(*pParent, kSubItems, true) : nullptr;
}

bool InsertAt(Json& widget, const ItemPath& path, Json item)
{
    Json* pArray = SiblingsOf(widget, path);
    const int nIndex = path.isEmpty() ? -1 : path.last();
    // An index equal to the size is allowed and appends, such as 3 in an array of three.
    if (!pArray || nIndex < 0 || size_t(nIndex) > pArray->size())
        return false;
    pArray->insert(pArray->begin() + nIndex, std::move(item));
    return true;
}

Json TakeAt(Json& widget, const ItemPath& path)
{
    Json* pArray = SiblingsOf(widget, path);
    // SiblingsOf gives nullptr for an empty path, so path.last() is not reached then.
    if (!pArray || path.last() < 0 || size_t(path.last()) >= pArray->size())
        return nullptr;
    Json item = std::move((*pArray)[size_t(path.last())]);
    pArray->erase(pArray->begin() + path.last());
    return item;
}

Json NewItem(const QString& strLabel, const QString& strColour)
{
    Json item = Json::object();
    item["m_strText"] = strLabel.toStdString();
    item["m_strURL"] = "";
    item["m_strTarget"] = "";
    item["m_strIcon"] = "";
    item["m_strTextCopy"] = strLabel.toStdString();
    item["m_crColor"] = strColour.isEmpty() ? Json(nullptr) : Json(strColour.toStdString());
    item["m_SubItems"] = Json::array();
    return item;
}

QString Text(const Json& item, const char* pszKey)
{
    const auto it = item.find(pszKey);
    return it != item.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString Label(const Json& item)
{
    return Text(item, "m_strText");
}

int SubItemCount(const Json& item)
{
    const auto it = item.find(kSubItems);
    return it != item.end() && it->is_array() ? int(it->size()) : 0;
}

int CountItems(const Json& widget)
{
    const auto root = widget.find(kItems);
    if (root == widget.end() || !root->is_array())
        return 0;
    int nCount = 0;
    // Arrays still to be counted; their order does not matter for the sum.
    std::vector<const Json*> pending{&*root};
    while (!pending.empty())
    {
        const Json* pArray = pending.back();
        pending.pop_back();
        nCount += int(pArray->size());
        for (const Json& item : *pArray)
        {
            const auto sub = item.find(kSubItems);
            if (sub != item.end() && sub->is_array() && !sub->empty())
                pending.push_back(&*sub);
        }
    }
    return nCount;
}

ItemPath After(const ItemPath& path)
{
    ItemPath next = path;
    if (!next.isEmpty())
        ++next.last();
    return next;
}

// {2, 0} lies within {2}, but {2} not within {2, 0}. An empty outer path contains every path.
bool IsWithin(const ItemPath& inner, const ItemPath& outer)
{
    return inner.size() >= outer.size() && inner.mid(0, outer.size()) == outer;
}

// The removed path must not be empty. With {1} removed, {3, 0} becomes {2, 0}, while {0, 4} and
// {1, 2} stay as they are.
ItemPath AfterRemoval(ItemPath path, const ItemPath& removed)
{
    const int nLevel = int(removed.size()) - 1;
    // Only places at the removed item's level under the same parent, after it, move up.
    if (nLevel < path.size() && path.mid(0, nLevel) == removed.mid(0, nLevel) && path[nLevel] > removed[nLevel])
        --path[nLevel];
    return path;
}
} // namespace itemtree
