#include "check/FieldMarkers.h"

namespace check
{
namespace
{
// A marker is made of private-use characters: U+E000, three digits U+E100 + d (d < 4096) of the
// field's number, and U+E001 after the text. The same characters in a field's own text become
// U+FFFD in the copy, which is as inert in the page and as long.
constexpr unsigned kBegin = 0xE000, kEnd = 0xE001, kDigit0 = 0xE100, kDigitBase = 4096;

void AppendUtf8(std::string& out, unsigned c)
{
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
}

// The private-use character at i (three bytes, U+E000 to U+F0FF), or 0.
unsigned MarkerCharAt(const std::string& s, size_t i)
{
    if (i + 2 >= s.size())
        return 0;
    const unsigned char b0 = s[i], b1 = s[i + 1], b2 = s[i + 2];
    if ((b0 != 0xEE && !(b0 == 0xEF && b1 < 0x84)) || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
        return 0;
    return ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
}

std::string Scrub(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        if (MarkerCharAt(s, i))
        {
            out += "\xEF\xBF\xBD";
            i += 3;
        }
        else
            out += s[i++];
    return out;
}

} // namespace

std::string MarkField(const std::string& strText, size_t nField)
{
    std::string out;
    AppendUtf8(out, kBegin);
    AppendUtf8(out, kDigit0 + unsigned(nField / kDigitBase / kDigitBase % kDigitBase));
    AppendUtf8(out, kDigit0 + unsigned(nField / kDigitBase % kDigitBase));
    AppendUtf8(out, kDigit0 + unsigned(nField % kDigitBase));
    out += Scrub(strText);
    AppendUtf8(out, kEnd);
    return out;
}

std::string StripMarkers(const std::string& marked, std::vector<CFieldSpan>& spans)
{
    std::string out;
    out.reserve(marked.size());
    size_t nOpenField = size_t(-1), nOpenAt = 0;
    auto close = [&] {
        if (nOpenField != size_t(-1) && out.size() > nOpenAt)
            spans.push_back({nOpenAt, out.size(), nOpenField});
        nOpenField = size_t(-1);
    };
    for (size_t i = 0; i < marked.size();)
    {
        const unsigned c = MarkerCharAt(marked, i);
        if (c == kBegin)
        {
            close(); // a field cut short by the module ends where the next begins
            size_t nField = 0;
            i += 3;
            for (int d = 0; d < 3; ++d, i += 3)
            {
                const unsigned digit = MarkerCharAt(marked, i);
                nField = nField * kDigitBase + (digit >= kDigit0 ? digit - kDigit0 : 0);
            }
            nOpenField = nField;
            nOpenAt = out.size();
        }
        else if (c == kEnd)
        {
            close();
            i += 3;
        }
        else if (c >= kDigit0)
            i += 3; // a digit the module cut from its marker
        else
            out += marked[i++];
    }
    close();
    return out;
}

} // namespace check
