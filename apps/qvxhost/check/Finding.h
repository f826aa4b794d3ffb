#pragma once
// One thing in a widget that its author may not mean: where it sits and what it is. `qvxhost check`
// prints them, publish prints them as warnings.

#include <string>
#include <vector>

namespace check
{
enum class EKind
{
    Script,          // a script element in text that reaches the page
    Handler,         // an on...= event handler attribute
    JavascriptLink,  // a link that runs script when followed
    StyleClose,      // text inside the style element that ends it
    StyleBreak,      // a setting that ends its rule or its quoted name in the style element
    FontPath,        // a font name that leaves the font library folder
    FileOutside,     // a file:// link outside the widget file's folder tree
    FileMissing,     // a file:// link to no file
    IconUnknown,     // an icon name the icon font does not have
    PageUnknown,     // a page link the site structure does not have
    BookmarkUnknown, // a bookmark the linked page does not have
    ActionUnknown,   // a smartlink:// action the host does not know
    LinkEmpty,       // an item the page links from with no link
    LinkMalformed,   // a link whose form leads nowhere (no host, no address)
    DepthHidden,     // an item below the levels the page shows
    EmptyLabel,      // an item the page shows as a link with no text
};

struct CFinding
{
    std::string strWhere; // the field: "m_strFontName", "m_Items[1].m_SubItems[0].m_strURL"
    EKind kind;
    std::string strWhat; // one sentence, the offending text quoted
};

using CFindings = std::vector<CFinding>;

// The kind as one word, for the line and for tools that read it.
const char* KindName(EKind kind);

// "FILE: WHERE: KIND: WHAT", always one line.
std::string FormatFinding(const std::string& strFile, const CFinding& finding);

// The text in double quotes, shortened, with quotes, backslashes and control characters escaped so
// that a finding never spans lines.
std::string Quote(const std::string& strText);
} // namespace check
