#include "HostText.h"

#include <cstdio>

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
