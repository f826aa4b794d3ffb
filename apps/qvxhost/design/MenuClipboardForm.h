#pragma once
// Items on the clipboard in the form the properties sheet's Copy and Paste use, so that an item
// copied in the outline pastes in the sheet and a menu copied in the sheet pastes in the outline:
// the archive image of the items without their colours, under the sheet's clipboard format.

#include "design/ItemTree.h"

#include <QByteArray>
#include <QString>

namespace menuclipboard
{
// The clipboard format the sheet offers and looks for.
const QString& Format();

// The image of these items (a JSON array of items) with their sub-items; colours do not travel.
QByteArray Encode(const Json& items);
// The items of an image, each without a colour; HostError when the image is damaged.
Json Decode(const QByteArray& bytes);

// Puts the items on the application's clipboard; the items it holds, or an empty array.
void Put(const Json& items);
Json Take();
} // namespace menuclipboard
