#include "check/FieldMarkers.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace check
{
namespace
{
// A marker is made of private-use characters: U+E000, three digits U+E100 + d (d < 4096) of the
// field's number, and U+E001 after the text. The same characters in a field's own text become
// U+FFFD in the copy, which is as inert in the page and as long.
constexpr unsigned kBegin = 0xE000, kEnd = 0xE001, kDigit0 = 0xE100, kDigitBase = 4096;

// The characters that open field n's marker.
std::array<unsigned, 4> MarkerHead(size_t nField)
{
    return {kBegin, kDigit0 + unsigned(nField / kDigitBase / kDigitBase % kDigitBase),
            kDigit0 + unsigned(nField / kDigitBase % kDigitBase), kDigit0 + unsigned(nField % kDigitBase)};
}

// Whether a character is one that markers are made of, U+E000 to U+F0FF.
bool IsMarkerChar(unsigned c)
{
    return c >= kBegin && c < kDigit0 + kDigitBase;
}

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
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
        return 0;
    const unsigned c = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
    return IsMarkerChar(c) ? c : 0;
}

// The next byte at or after an offset that leads a character from U+E000 to U+FFFF, which a
// marker's characters all are: a page is mostly text without any.
class CLeadBytes
{
public:
    explicit CLeadBytes(const std::string& s) : m_s(s), m_nEE(Find('\xEE', 0)), m_nEF(Find('\xEF', 0)) {}

    size_t From(size_t i)
    {
        if (m_nEE < i)
            m_nEE = Find('\xEE', i);
        if (m_nEF < i)
            m_nEF = Find('\xEF', i);
        return std::min(m_nEE, m_nEF);
    }

private:
    size_t Find(char c, size_t i) const
    {
        const void* p = std::memchr(m_s.data() + i, c, m_s.size() - i);
        return p ? size_t(static_cast<const char*>(p) - m_s.data()) : m_s.size();
    }

    const std::string& m_s;
    size_t m_nEE, m_nEF;
};

void AppendScrubbed(std::string& out, const std::string& s)
{
    for (size_t i = 0; i < s.size();)
        if (MarkerCharAt(s, i))
        {
            out += "\xEF\xBF\xBD";
            i += 3;
        }
        else
            out += s[i++];
}

} // namespace

std::string MarkField(const std::string& strText, size_t nField)
{
    std::string out;
    out.reserve(strText.size() + 15);
    for (const unsigned c : MarkerHead(nField))
        AppendUtf8(out, c);
    if (strText.find_first_of("\xEE\xEF") == std::string::npos)
        out += strText;
    else
        AppendScrubbed(out, strText);
    AppendUtf8(out, kEnd);
    return out;
}

std::wstring MarkField(std::wstring_view strText, size_t nField)
{
    std::wstring out;
    out.reserve(strText.size() + 5);
    for (const unsigned c : MarkerHead(nField))
        out += wchar_t(c);
    for (const wchar_t c : strText)
        out += IsMarkerChar(unsigned(c)) ? L'\xFFFD' : c;
    out += wchar_t(kEnd);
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
    CLeadBytes leads(marked);
    for (size_t i = 0; i < marked.size();)
    {
        // The text up to the next byte that may begin a marker goes over as it is.
        const size_t nLead = leads.From(i);
        out.append(marked, i, nLead - i);
        if ((i = nLead) == marked.size())
            break;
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
