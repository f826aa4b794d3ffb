#pragma once
// One thing in a widget that its author may not mean: where it sits and what it is. `qvxhost check`
// prints them, publish prints them as warnings.

#include "HostText.h"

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
    DepthHidden,     // an item below the levels the page shows
    EmptyLabel,      // an item the page shows as a link with no text
    Markup,          // an element or attribute that label markup does not allow
    BaseElement,     // a base element: the page's relative files load from elsewhere
    MetaElement,     // a meta or link element: refresh to another page, other resources
    FrameElement,    // an iframe or frame: a document of its own
    ObjectElement,   // an object or applet: a plug-in or a document of its own
    EmbedElement,    // an embed element
    FormElement,     // a form or a form control: submits to any address
    SvgElement,      // SVG in a text: its own elements, links and animation
    MathElement,     // MathML in a text: its own links
    AnimationElement, // SVG animation, which can set a link to script
    VbscriptLink,    // a vbscript: link
    DataDocument,    // a data: URL other than an image: a document of its own
    Breakpoint,      // a breakpoint that is no whole number of pixels
    FileNameTaken,   // a linked file published under the name of one of the page's own files
    LinkEmpty,       // an item the page links from with no link
    LinkMalformed,   // a link whose form leads nowhere (no host, no address)
};

struct CFinding
{
    // The field by its path; the line also names it in the author's words (UserWords).
    std::string strWhere; // the field: "m_strFontName", "m_Items[1].m_SubItems[0].m_strURL"
    EKind kind;
    std::string strWhat; // one sentence, the offending text quoted
};

using CFindings = std::vector<CFinding>;

// The kind as one word, for the line and for tools that read it.
const char* KindName(EKind kind);

// The field as the author knows it: "m_Items[1].m_SubItems[0].m_strURL" is "item 2 › sub-item 1, link".
std::string UserWords(const std::string& strWhere);

// "FILE: WHERE: KIND: FIELD: WHAT", FIELD in the author's words, always one line.
std::string FormatFinding(const std::string& strFile, const CFinding& finding);

// Findings quote the offending text as every host message does (HostText.h).
using ::Quote;
} // namespace check
