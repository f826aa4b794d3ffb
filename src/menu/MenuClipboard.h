#pragma once
// Whole menus on the clipboard, so that one widget's menu can be pasted into another, also in
// another page or project. The menu travels colourless, as the archive image of a CMenuBarItemArray.

#include "MenuItem.h"

#include <QString>

// The clipboard format of a menu. On Windows Qt maps this name to the registered format.
const QString& MenuDataFormat();

// Puts the array on the clipboard; returns 1.
int CopyMenuToClipboard(CMenuBarItemArray& arrItems);
// Loads arrItems (empty) from the clipboard when it offers a menu; TRUE when it then holds an item.
// Malformed data raises the archive's exception; the clipboard is left as it was.
BOOL PasteMenuFromClipboard(CMenuBarItemArray& arrItems);
// TRUE when the clipboard offers a menu. A page with a Paste button enables it by this whenever the
// clipboard tells that its content changed (QClipboard::dataChanged).
BOOL IsMenuOnClipboard();

// Appends converted copies of the source's sub-items, at every depth, to the destination's.
void ConvertToBarItems(const CMenuItem& src, CMenuBarItem& dst);
// The reverse; every item made has no colour (-1).
void ConvertToMenuItems(const CMenuBarItem& src, CMenuItem& dst);

// What the Copy and Paste buttons of the menu page do with a menu held as menu items.
// Copy drops the colours; Paste replaces arrItems only when the clipboard holds a menu with at
// least one item and it loads completely: damaged data leaves arrItems as it was.
int CopyMenuItemsToClipboard(const CMenuItemArray& arrItems);
BOOL PasteMenuItemsFromClipboard(CMenuItemArray& arrItems);
