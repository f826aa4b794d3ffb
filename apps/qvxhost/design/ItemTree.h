#pragma once
// The menu items of a widget's JSON description, addressed by their path: the 0-based indexes
// from the top level down ({2} is the third item, {2, 0} its first sub-item). The live page uses
// the same paths. Nothing here recurses over the depth of the menu.

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

using ItemPath = QList<int>;
using Json = nlohmann::ordered_json;

namespace itemtree
{
// The item at path, or nullptr when the path leads nowhere.
Json* ItemAt(Json& widget, const ItemPath& path);
const Json* ItemAt(const Json& widget, const ItemPath& path);
// The array that holds the item at path (m_Items or a parent's m_SubItems), made when missing;
// nullptr when the parent does not exist.
Json* SiblingsOf(Json& widget, const ItemPath& path);

// Puts item at path, moving the items from there on down by one; false when the place does not exist.
bool InsertAt(Json& widget, const ItemPath& path, Json item);
// Takes the item at path out of the tree with its sub-items; null when there is none.
Json TakeAt(Json& widget, const ItemPath& path);

// A new item with this label and colour ("#RRGGBB", or empty for none), no link, no sub-items.
Json NewItem(const QString& strLabel, const QString& strColour);
QString Label(const Json& item);
QString Text(const Json& item, const char* pszKey);
int SubItemCount(const Json& item);
// The items of the widget at every depth.
int CountItems(const Json& widget);

// The place after the item at path, at its level.
ItemPath After(const ItemPath& path);
// Whether inner lies inside (or is) outer's subtree.
bool IsWithin(const ItemPath& inner, const ItemPath& outer);
// Where the item at path ends up once the item at removed is taken out of the tree.
ItemPath AfterRemoval(ItemPath path, const ItemPath& removed);
} // namespace itemtree
