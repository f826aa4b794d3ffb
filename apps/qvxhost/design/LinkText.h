#pragma once
// An item's link as the inspector shows it: its kind, and the text typed for it. The stored link
// is composed from the two, so that a pasted "https://..." never gains a second scheme and a
// bare host name becomes a web address.

#include <QString>

namespace linktext
{
enum class EKind
{
    Web,      // https://example.com/
    Page,     // a page of the site: its url, as the site structure names it
    File,     // file:// and a path
    Email,    // mailto: and an address
    Bookmark, // # and a name on the same page
};

EKind KindOf(const QString& strLink);
// The part of the link the field shows for its kind.
QString FieldText(const QString& strLink, EKind kind);
// The stored link for what the field holds.
QString Compose(EKind kind, const QString& strField);
} // namespace linktext
