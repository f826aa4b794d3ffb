/*
 * Walks a text through the tag states of an HTML tokenizer and reports the script it would bring
 * into the page. Step passes each character to the handler of the current state; the handlers
 * gather the tag name, attribute name and value, and EndTagName and EndAttribute judge these once
 * they are complete. Link values go through the same decoding and scheme test as item links. A
 * scanner serves one text, because its state and its record of reported kinds last until the end.
 */
#include "check/MarkupScan.h"

#include "check/LinkRules.h"

#include <cstring>

// A small HTML tokenizer: the states of a start tag and its attributes, enough to know which
// attributes an element gets. It reads bytes; every character that matters is ASCII.

namespace check
{
namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// HTML compares tag and attribute names without regard to ASCII case, so both are gathered in
// lower case and can be compared with plain literals.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Attributes whose value the browser follows or loads as a URL, and those with which SVG animation
// sets such a value.
bool IsLinkAttribute(const std::string& strName)
{
    static const char* const kNames[] = {"href", "src",  "action", "formaction", "xlink:href",
                                         "data", "poster", "to",    "from",       "values"};
    for (const char* psz : kNames)
        if (strName == psz)
            return true;
    return false;
}

// Keeps references to the text, the place and the list, so all three must outlive it.
class CMarkupScanner
{
public:
    CMarkupScanner(const std::string& strText, const std::string& strWhere, CFindings& out)
        : m_text(strText), m_strWhere(strWhere), m_out(out)
    {
    }

    void Run()
    {
        // Step returns the last index it used and the loop adds one. An unclosed comment returns
        // the size of the text, which ends the loop.
        for (size_t i = 0; i < m_text.size(); ++i)
            i = Step(i);
        // The widget's own text follows: an element name or an attribute begun with "=" that the
        // text leaves open counts as what it starts.
        if (m_state == EState::TagName)
            EndTagName();
        else if (m_bHasValue && m_state != EState::Data)
            EndAttribute();
    }

private:
    // An attribute goes from Name, by way of AfterName if blanks follow, to BeforeValue and then
    // to one of the three value states, which differ in what ends the value.
    enum class EState
    {
        Data,
        TagName,
        BeforeName,
        Name,
        AfterName,
        BeforeValue,
        ValueDouble,
        ValueSingle,
        ValueBare,
    };

    // Handles the character at i; returns the index of the last character consumed.
    size_t Step(size_t i)
    {
        const char c = m_text[i];
        switch (m_state)
        {
        // Only this state looks ahead and may consume more than one character.
        case EState::Data: return InData(i);
        case EState::TagName: InTagName(c); break;
        case EState::BeforeName: InBeforeName(c); break;
        case EState::Name: InName(c); break;
        case EState::AfterName: InAfterName(c); break;
        case EState::BeforeValue: InBeforeValue(c); break;
        case EState::ValueDouble: InQuotedValue(c, '"'); break;
        case EState::ValueSingle: InQuotedValue(c, '\''); break;
        case EState::ValueBare: InBareValue(c); break;
        }
        return i;
    }

    size_t InData(size_t i)
    {
        if (m_text[i] != '<')
            return i;
        // At the end of the text the zero stands in for the next character; it is no letter, so a
        // last "<" stays text.
        const char next = i + 1 < m_text.size() ? m_text[i + 1] : '\0';
        if (m_text.compare(i, 4, "<!--") == 0)
        {
            // A comment hides what it holds; "<!-->" and "<!--->" end at once.
            const size_t nEnd = m_text.find("-->", i + 2);
            // Searching from i + 2 lets the opening dashes also close the comment: in "<!-->" at
            // 0, "-->" is found at 2 and the ">" at 4 is returned.
            return nEnd == std::string::npos ? m_text.size() : nEnd + 2;
        }
        if (next == '!' || next == '?')
        {
            const size_t nEnd = m_text.find('>', i);
            return nEnd == std::string::npos ? m_text.size() : nEnd;
        }
        // A "<" opens a tag only before a letter, or before a slash and a letter; "a < b" remains
        // text.
        const bool bEnd = next == '/' && i + 2 < m_text.size() && IsAsciiAlpha(m_text[i + 2]);
        if (!IsAsciiAlpha(next) && !bEnd)
            return i;
        m_bEndTag = bEnd;
        m_strTag.clear();
        m_state = EState::TagName;
        // Steps over the slash of an end tag, which InTagName would otherwise take as the end of
        // an empty name.
        return bEnd ? i + 1 : i;
    }

    void InTagName(char c)
    {
        // The slash ends a name as a blank does, so "<script/x>" is still a script element.
        if (IsSpace(c) || c == '/' || c == '>')
        {
            EndTagName();
            m_state = c == '>' ? EState::Data : EState::BeforeName;
        }
        else
            m_strTag += AsciiLower(c);
    }

    void InBeforeName(char c)
    {
        if (IsSpace(c) || c == '/')
            return;
        if (c == '>')
            m_state = EState::Data;
        else
            BeginName(c);
    }

    void InName(char c)
    {
        // The attribute is not finished yet, since "onclick =" may still bring its value after the
        // blanks.
        if (IsSpace(c))
            m_state = EState::AfterName;
        else if (c == '/' || c == '>')
        {
            EndAttribute();
            m_state = c == '>' ? EState::Data : EState::BeforeName;
        }
        else if (c == '=')
            BeginValue();
        else
            m_strName += AsciiLower(c);
    }

    void InAfterName(char c)
    {
        if (IsSpace(c))
            return;
        if (c == '=')
            BeginValue();
        else
        {
            EndAttribute();
            if (c == '/')
                m_state = EState::BeforeName;
            else if (c == '>')
                m_state = EState::Data;
            else
                BeginName(c);
        }
    }

    void InBeforeValue(char c)
    {
        if (IsSpace(c))
            return;
        // Only a quote that opens the value delimits it; "href=>" ends the attribute with an empty
        // value.
        if (c == '"')
            m_state = EState::ValueDouble;
        else if (c == '\'')
            m_state = EState::ValueSingle;
        else if (c == '>')
        {
            EndAttribute();
            m_state = EState::Data;
        }
        else
        {
            m_strValue += c;
            m_state = EState::ValueBare;
        }
    }

    void InQuotedValue(char c, char quote)
    {
        // A ">" in here belongs to the value and does not close the tag.
        if (c != quote)
        {
            m_strValue += c;
            return;
        }
        EndAttribute();
        m_state = EState::BeforeName;
    }

    void InBareValue(char c)
    {
        // Slashes and quotes are part of a bare value: "href=/x/>" has the value "/x/".
        if (IsSpace(c) || c == '>')
        {
            EndAttribute();
            m_state = c == '>' ? EState::Data : EState::BeforeName;
        }
        else
            m_strValue += c;
    }

    void BeginName(char c)
    {
        // Clears what the previous attribute left, or its value would be judged under the new
        // name.
        m_strName.assign(1, AsciiLower(c));
        m_strValue.clear();
        m_bHasValue = false;
        m_state = EState::Name;
    }

    void BeginValue()
    {
        m_bHasValue = true;
        m_state = EState::BeforeValue;
    }

    void EndTagName()
    {
        if (!m_bEndTag && m_strTag == "script")
            Add(EKind::Script, "a script element");
    }

    void EndAttribute()
    {
        const bool bHasValue = m_bHasValue;
        // Reset here so that Run does not judge a finished attribute again when the text stops
        // inside the tag.
        m_bHasValue = false;
        // Attributes of end tags are dropped by the browser.
        if (m_bEndTag || !bHasValue)
            return;
        // The name must be longer than "on" itself. Any name with that prefix counts, so no list
        // of events has to be kept up to date.
        if (m_strName.size() > 2 && m_strName.compare(0, 2, "on") == 0)
            Add(EKind::Handler, "an event handler " + m_strName + "=");
        else if (m_strName == "srcdoc")
            Add(EKind::Script, "a document of its own (srcdoc=), which may carry script,");
        else if (IsLinkAttribute(m_strName) && IsJavascriptUrl(DecodeCharacterReferences(m_strValue)))
            Add(EKind::JavascriptLink, "a javascript: link in " + m_strName + "=");
    }

    // Each kind once per text: the first one shows the fault.
    void Add(EKind kind, const std::string& strWhat)
    {
        // The enum value is the bit number: JavascriptLink is 2 and gives bit 4. A script element
        // and a srcdoc attribute share Script, so only the first of them is reported. EKind must
        // stay within the bits of an unsigned.
        const unsigned nBit = 1u << unsigned(kind);
        if (m_nReported & nBit)
            return;
        m_nReported |= nBit;
        m_out.push_back({m_strWhere, kind, strWhat + " in " + Quote(m_text)});
    }

    const std::string& m_text;
    const std::string& m_strWhere;
    CFindings& m_out;
    EState m_state = EState::Data;
    bool m_bEndTag = false;
    bool m_bHasValue = false;
    unsigned m_nReported = 0;
    std::string m_strTag, m_strName, m_strValue;
};
} // namespace

void ScanMarkup(const std::string& strText, const std::string& strWhere, CFindings& out)
{
    CMarkupScanner(strText, strWhere, out).Run();
}
} // namespace check
