/*
 * Turns a finding into the line of text the host prints. FormatFinding joins the file, the raw
 * field path, the word for the kind and the finding's sentence, and asks UserWords for the same
 * path in readable words. No state is kept between calls, so the functions can be called in any
 * order.
 */
#include "check/Finding.h"

#include <algorithm>
#include <cstdlib>

namespace check
{
const char* KindName(EKind kind)
{
    switch (kind)
    {
    case EKind::Script: return "script";
    case EKind::Handler: return "handler";
    case EKind::JavascriptLink: return "javascript-link";
    case EKind::StyleClose: return "style-close";
    case EKind::StyleBreak: return "style-break";
    case EKind::FontPath: return "font-path";
    case EKind::FileOutside: return "file-outside";
    case EKind::FileMissing: return "file-missing";
    case EKind::IconUnknown: return "icon-unknown";
    case EKind::PageUnknown: return "page-unknown";
    case EKind::BookmarkUnknown: return "bookmark-unknown";
    case EKind::ActionUnknown: return "action-unknown";
    case EKind::DepthHidden: return "depth-hidden";
    case EKind::EmptyLabel: return "empty-label";
    case EKind::Markup: return "markup";
    case EKind::BaseElement: return "base";
    case EKind::MetaElement: return "meta";
    case EKind::FrameElement: return "frame";
    case EKind::ObjectElement: return "object";
    case EKind::EmbedElement: return "embed";
    case EKind::FormElement: return "form";
    case EKind::SvgElement: return "svg";
    case EKind::MathElement: return "mathml";
    case EKind::AnimationElement: return "animation";
    case EKind::VbscriptLink: return "vbscript-link";
    case EKind::DataDocument: return "data-document";
    case EKind::Breakpoint: return "breakpoint";
    case EKind::FileNameTaken: return "file-name-taken";
    case EKind::LinkEmpty: return "link-empty";
    case EKind::LinkMalformed: return "link-malformed";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators points at a
    // kind added to EKind without a word here. Such a value comes out as "unknown".
    return "unknown";
}

// Walks the path one dot-separated part at a time: for "m_Items[0].m_strIcon" the first part gives
// "item 1" and the second appends ", icon". An empty path gives an empty string.
std::string UserWords(const std::string& strWhere)
{
    static const struct
    {
        const char* pszKey;
        const char* pszWords;
    } kFields[] = {{"m_strText", "text"},         {"m_strURL", "link"},          {"m_strTarget", "target"},
                   {"m_strIcon", "icon"},         {"m_strFontName", "menu font"}, {"m_strIconFont", "icon font"},
                   {"m_strBreakpoint", "breakpoint"}};
    std::string out;
    size_t i = 0;
    while (i < strWhere.size())
    {
        const size_t nDot = std::min(strWhere.find('.', i), strWhere.size());
        const std::string part = strWhere.substr(i, nDot - i);
        // After the last part nDot is the length of the path, so i lands one past it and the loop
        // ends.
        i = nDot + 1;
        const size_t nOpen = part.find('[');
        if (nOpen != std::string::npos)
        {
            const std::string strName = part.substr(0, nOpen);
            const unsigned long nIndex = std::strtoul(part.c_str() + nOpen + 1, nullptr, 10);
            if (!out.empty())
                out += " \xE2\x80\xBA "; // U+203A between the levels
            // Paths count from 0 and the words from 1. A list under any name but m_Items is called
            // a sub-item.
            out += (strName == "m_Items" ? "item " : "sub-item ") + std::to_string(nIndex + 1);
            continue;
        }
        // A field without an entry in kFields keeps its own name.
        std::string strWords = part;
        for (const auto& f : kFields)
            if (part == f.pszKey)
                strWords = f.pszWords;
        out += out.empty() ? strWords : ", " + strWords;
    }
    return out;
}

std::string FormatFinding(const std::string& strFile, const CFinding& finding)
{
    const std::string strWords = UserWords(finding.strWhere);
    return strFile + ": " + finding.strWhere + ": " + KindName(finding.kind) + ": " +
           (strWords.empty() ? std::string() : strWords + ": ") + finding.strWhat;
}

} // namespace check
