/*
 * Chooses cut points for a large page by walking its markup once from the start, with a stack of
 * the elements its tags leave open. PlanPieces goes from one '<' to the next; at each it first
 * decides whether a cut may stand there, then has CTagReader::Step pass the markup and update the
 * stack. The stack therefore describes the state just before the tag at hand, which is what a cut
 * records. Comments and raw text are passed whole, so a '<' inside them is not taken for a tag.
 */
#include "check/PagePieces.h"

#include <algorithm>
#include <cstring>

namespace check
{
namespace
{
bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EndsTagName(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>';
}

// Elements the parser holds open with nothing but their place on the stack.
bool IsPlainContainer(GumboTag tag)
{
    switch (tag)
    {
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_SPAN: return true;
    default: return false;
    }
}

// These have no end tag, so Open must not push them: one left on the stack would bar every cut
// until an enclosing element closed.
bool IsVoid(GumboTag tag)
{
    switch (tag)
    {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR: return true;
    default: return false;
    }
}

// Elements whose content the tokenizer reads as text up to their end tag.
bool IsRawText(GumboTag tag)
{
    switch (tag)
    {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES: return true;
    default: return false;
    }
}

class CTagReader
{
public:
    explicit CTagReader(std::string_view page) : m_page(page) {}

    // The offset after the markup that starts at the '<' at n, with the stack of open elements kept.
    size_t Step(size_t n)
    {
        if (m_page.compare(n, 4, "<!--") == 0)
            return After(m_page.find("-->", n + 4), 3);
        if (n + 1 < m_page.size() && m_page[n + 1] == '/')
        {
            if (n + 2 < m_page.size() && IsAsciiLetter(m_page[n + 2]))
                Close(NameAt(n + 2));
            return After(m_page.find('>', n + 2), 1);
        }
        if (n + 1 < m_page.size() && (m_page[n + 1] == '!' || m_page[n + 1] == '?'))
            return After(m_page.find('>', n + 2), 1);
        if (n + 1 < m_page.size() && IsAsciiLetter(m_page[n + 1]))
            return Open(n);
        return n + 1;
    }

    GumboTag TagAt(size_t n) const { return NameAt(n + 1); }
    const std::vector<GumboTag>& Stack() const { return m_stack; }

    // html, body, then plain containers only.
    bool InPlainBody() const
    {
        // Only tags written in the page reach the stack, so a page that leaves out its html or
        // body tag gets no cuts. The size test comes first because begin() + 2 needs two entries.
        return m_stack.size() >= 2 && m_stack[0] == GUMBO_TAG_HTML && m_stack[1] == GUMBO_TAG_BODY &&
               std::all_of(m_stack.begin() + 2, m_stack.end(), IsPlainContainer);
    }

private:
    size_t After(size_t nFound, size_t nLength) const
    {
        return nFound == std::string_view::npos ? m_page.size() : nFound + nLength;
    }

    GumboTag NameAt(size_t n) const
    {
        char name[16];
        size_t nLength = 0;
        while (n + nLength < m_page.size() && !EndsTagName(m_page[n + nLength]))
        {
            // A name of more than 16 bytes counts as unknown, which is no plain container, so no
            // cut is made while such an element is open.
            if (nLength == sizeof name)
                return GUMBO_TAG_UNKNOWN;
            const char c = m_page[n + nLength];
            name[nLength++] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        return gumbo_tagn_enum(name, unsigned(nLength));
    }

    void Close(GumboTag tag)
    {
        // Ends the nearest open element of that name and all opened inside it: with html, body,
        // div, span open, a div end tag leaves html, body. An end tag that matches nothing is
        // ignored.
        const auto it = std::find(m_stack.rbegin(), m_stack.rend(), tag);
        if (it != m_stack.rend())
            m_stack.erase(it.base() - 1, m_stack.end());
    }

    size_t Open(size_t n)
    {
        const GumboTag tag = NameAt(n + 1);
        size_t nEnd = TagEnd(n + 1);
        if (IsRawText(tag))
            return SkipRawText(tag, nEnd);
        if (tag == GUMBO_TAG_PLAINTEXT)
            return m_page.size();
        if (tag == GUMBO_TAG_LI)
            CloseOpenItem();
        if (!IsVoid(tag))
            m_stack.push_back(tag);
        return nEnd;
    }

    // A new item ends the one open in the same list.
    void CloseOpenItem()
    {
        // A list met first stops the search: with ul, li, ul open, a new li leaves the outer item
        // open, while with ul, li, span open it drops li and span.
        for (size_t i = m_stack.size(); i-- > 0;)
        {
            if (m_stack[i] == GUMBO_TAG_LI)
            {
                m_stack.resize(i);
                return;
            }
            if (m_stack[i] == GUMBO_TAG_UL || m_stack[i] == GUMBO_TAG_OL)
                return;
        }
    }

    // After the '>' that ends the tag, outside quoted attribute values.
    size_t TagEnd(size_t n) const
    {
        char quote = 0;
        for (; n < m_page.size(); ++n)
        {
            const char c = m_page[n];
            if (quote)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                return n + 1;
        }
        return m_page.size();
    }

    size_t SkipRawText(GumboTag tag, size_t n) const
    {
        // The whole name must match, so inside a script an end tag for another element is still
        // text.
        for (n = m_page.find("</", n); n != std::string_view::npos; n = m_page.find("</", n + 2))
            if (NameAt(n + 2) == tag)
                return After(m_page.find('>', n + 2), 1);
        return m_page.size();
    }

    std::string_view m_page;
    std::vector<GumboTag> m_stack;
};

// The parser's line breaks: a carriage return and line feed is one, either alone is one.
unsigned LineBreaks(std::string_view text)
{
    unsigned n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++n;
    return n;
}
} // namespace

std::vector<CPieceStart> PlanPieces(std::string_view page, size_t nPieces, size_t nMinPiece)
{
    std::vector<CPieceStart> cuts;
    if (nPieces < 2 || page.size() < 2 * nMinPiece)
        return cuts;
    // For a 1 MiB page, 8 pieces and a minimum of 256 KiB, an eighth is 128 KiB, so nPiece is 256
    // KiB; as cuts must lie before 768 KiB, at most two fit.
    const size_t nPiece = std::max(nMinPiece, page.size() / nPieces);
    const size_t nLastCut = page.size() - nMinPiece;
    CTagReader reader(page);
    size_t nWanted = nPiece, nCounted = 0;
    unsigned nLine = 1;
    for (size_t n = page.find('<'); n < nLastCut && cuts.size() + 1 < nPieces; n = page.find('<', n))
    {
        if (n >= nWanted && page[n - 1] == '\n' && n + 1 < page.size() && IsAsciiLetter(page[n + 1]) &&
            IsPlainContainer(reader.TagAt(n)) && reader.InPlainBody())
        {
            // Only the text since the last cut is counted. It ends just after a line feed, so no
            // CR LF pair is split between two counts.
            nLine += LineBreaks(page.substr(nCounted, n - nCounted));
            nCounted = n;
            cuts.push_back({n, nLine, reader.Stack()});
            // Measured from the cut made, not the one wanted, so a late cut does not shorten the
            // next piece below nMinPiece.
            nWanted = n + nPiece;
        }
        n = reader.Step(n);
    }
    return cuts;
}
} // namespace check
