#include "check/Finding.h"

#include <cstdio>

namespace check
{
namespace
{
constexpr size_t kQuotedMax = 80; // bytes of the offending text shown

// Cuts at a character boundary: a UTF-8 continuation byte never starts the cut-off part.
size_t CutPoint(const std::string& s, size_t nMax)
{
    if (s.size() <= nMax)
        return s.size();
    size_t n = nMax;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}
} // namespace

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
    case EKind::LinkEmpty: return "link-empty";
    case EKind::LinkMalformed: return "link-malformed";
    case EKind::DepthHidden: return "depth-hidden";
    case EKind::EmptyLabel: return "empty-label";
    }
    return "unknown";
}

std::string FormatFinding(const std::string& strFile, const CFinding& finding)
{
    return strFile + ": " + finding.strWhere + ": " + KindName(finding.kind) + ": " + finding.strWhat;
}

std::string Quote(const std::string& strText)
{
    const size_t nCut = CutPoint(strText, kQuotedMax);
    std::string out = "\"";
    for (size_t i = 0; i < nCut; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(strText[i]);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += char(c);
        }
        else if (c < 0x20 || c == 0x7F)
        {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
        else
            out += char(c);
    }
    out += nCut < strText.size() ? "\"..." : "\"";
    return out;
}
} // namespace check
