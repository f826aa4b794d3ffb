/*
 * Rewrites stored texts and settings so that they keep only what the policy allows. SanitizeLabel
 * copies a text and offers each "<" it meets to ReadLabelTag, which either rebuilds the tag from
 * its parsed parts or refuses it, and then the "<" becomes text. Tags are judged one by one; start
 * and end tags are not paired. The other functions each take a single value and return it, a
 * reduced form or a fallback.
 */
#include "check/LabelSanitize.h"

#include "check/LabelPolicy.h"
#include "check/LinkRules.h"
#include "check/StyleRules.h"

#include <string_view>

namespace check
{
namespace
{
bool IsSpace(char c)
{
    // The whitespace of HTML's tokenizer. A vertical tab is not part of it, so one right after a
    // tag name makes the tag refused.
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsNameChar(char c)
{
    // A colon is no name character: "<b:x>" reads as the name "b" followed by something that is
    // neither a blank nor the tag's end, and is refused.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// "&" stays as it is, because the value is markup source that may already hold references;
// escaping it would turn "&amp;" into "&amp;amp;".
std::string EscapeValue(const std::string& s)
{
    std::string out;
    for (char c : s)
        switch (c)
        {
        // A value taken from single quotes may hold a double quote, which would end the rebuilt
        // value early: title='a"b' becomes title="a&quot;b".
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    return out;
}

// Reads a tag of label markup at s[i] == '<': on success the tag as it is written anew and the
// index after it; nothing when the tag is any other or not plainly formed.
bool ReadLabelTag(const std::string& s, size_t i, std::string& tag, size_t& nNext)
{
    size_t j = i + 1;
    const bool bEnd = j < s.size() && s[j] == '/';
    if (bEnd)
        ++j;
    const size_t nName = j;
    while (j < s.size() && IsNameChar(s[j]))
        ++j;
    const std::string name = Lower(s.substr(nName, j - nName));
    // An empty name fails here too, so "<3" and "< b>" stay text.
    if (!IsLabelElement(name))
        return false;
    tag = bEnd ? "</" + name : "<" + name;
    while (j < s.size())
    {
        const size_t nBlank = j;
        while (j < s.size() && IsSpace(s[j]))
            ++j;
        if (j < s.size() && s[j] == '>')
        {
            tag += '>';
            nNext = j + 1;
            return true;
        }
        // The slash is dropped as the tag is rebuilt: "<br/>" becomes "<br>".
        if (!bEnd && j + 1 < s.size() && s[j] == '/' && s[j + 1] == '>')
        {
            tag += '>';
            nNext = j + 2;
            return true;
        }
        // An attribute: a blank before it, a label attribute's name, a value or none.
        if (bEnd || j == nBlank)
            return false;
        const size_t nAttr = j;
        while (j < s.size() && IsNameChar(s[j]))
            ++j;
        const std::string attr = Lower(s.substr(nAttr, j - nAttr));
        // Also refuses an empty name, which is what a stray "/" or "=" after a blank leaves.
        if (!IsLabelAttribute(attr))
            return false;
        std::string value;
        // Blanks around "=" are not accepted: in "class = x" the name is taken with an empty
        // value, and the next round refuses the lone "=".
        if (j < s.size() && s[j] == '=')
        {
            ++j;
            if (j < s.size() && (s[j] == '"' || s[j] == '\''))
            {
                // Only the same quote ends the value, so a ">" inside it does not end the tag.
                const size_t nClose = s.find(s[j], j + 1);
                if (nClose == std::string::npos)
                    return false;
                value = s.substr(j + 1, nClose - j - 1);
                j = nClose + 1;
            }
            else
            {
                // Unquoted, a value runs to a blank or the tag's end and holds nothing that
                // a browser would read otherwise.
                const size_t nValue = j;
                while (j < s.size() && !IsSpace(s[j]) && s[j] != '>')
                    ++j;
                value = s.substr(nValue, j - nValue);
                if (value.empty() || value.find_first_of("\"'<=`") != std::string::npos)
                    return false;
            }
        }
        // An attribute without a value is written with an empty one: "lang" becomes lang="".
        tag += " " + attr + "=\"" + EscapeValue(value) + "\"";
    }
    // The text ended before a ">", so an unfinished tag such as "<b" is refused.
    return false;
}
} // namespace

std::string SanitizeLabel(const std::string& strText)
{
    std::string out;
    out.reserve(strText.size());
    for (size_t i = 0; i < strText.size();)
    {
        if (strText[i] != '<')
        {
            out += strText[i++];
            continue;
        }
        std::string tag;
        size_t nNext = 0;
        if (ReadLabelTag(strText, i, tag, nNext))
        {
            out += tag;
            i = nNext;
        }
        else
        {
            // Only the "<" is replaced and reading resumes right after it, so a label tag inside
            // refused text is still found: "<x<b>" becomes "&lt;x<b>".
            out += "&lt;";
            ++i;
        }
    }
    return out;
}

std::string SanitizeLink(const std::string& strLink)
{
    // The decoded form serves the judgement only; a link that passes is returned as it was stored.
    return UrlKind(DecodeCharacterReferences(strLink)) ? std::string() : strLink;
}

std::string SanitizeStyleName(const std::string& strName)
{
    std::string out;
    // Without the cast, a signed char would make the bytes of non-ASCII letters negative, and they
    // would be dropped as control characters.
    for (char c : strName)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && std::string_view("<>\"\\;{}").find(c) == std::string_view::npos)
            out += c;
    return out;
}

std::string SanitizeBreakpoint(const std::string& strBreakpoint, const std::string& strDefault)
{
    return IsWholeNumber(strBreakpoint) ? strBreakpoint : strDefault;
}
} // namespace check
