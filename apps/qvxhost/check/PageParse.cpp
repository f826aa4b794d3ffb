#include "check/PageParse.h"

#include "check/LabelPolicy.h"
#include "check/PagePieces.h"
#include "check/ParseArena.h"
#include "check/gumbo/ChunkParse.h"

#include <gumbo.h>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>
#include <string_view>

namespace check
{
namespace
{
constexpr size_t kNone = size_t(-1);

class CSpanIndex
{
public:
    explicit CSpanIndex(const std::vector<CFieldSpan>& spans) : m_spans(spans) {}

    // The field whose text holds the byte at nOffset, or kNone.
    size_t FieldAt(size_t nOffset) { return FirstIn(nOffset, nOffset + 1); }

    // The first field with text in [nBegin, nEnd), or kNone.
    size_t FirstIn(size_t nBegin, size_t nEnd)
    {
        const auto it = FirstEndingAfter(nBegin);
        m_nHint = size_t(it - m_spans.begin());
        return it != m_spans.end() && it->nBegin < nEnd ? it->nField : kNone;
    }

private:
    // The first span that ends after nOffset. The tree is walked mostly in page order, so the
    // search gallops on from where the last one stopped, and looks behind only when it must.
    std::vector<CFieldSpan>::const_iterator FirstEndingAfter(size_t nOffset) const
    {
        const auto endsAfter = [](size_t n, const CFieldSpan& s) { return n < s.nEnd; };
        const auto begin = m_spans.begin();
        if (m_nHint > 0 && begin[m_nHint - 1].nEnd > nOffset)
            return std::upper_bound(begin, begin + m_nHint, nOffset, endsAfter);
        size_t nLow = m_nHint, nStep = 1;
        while (nLow + nStep < m_spans.size() && begin[nLow + nStep].nEnd <= nOffset)
        {
            nLow += nStep;
            nStep *= 2;
        }
        // The span at nLow + nStep, if any, ends after nOffset: the answer is it or before it.
        const size_t nHigh = std::min(nLow + nStep, m_spans.size());
        return std::upper_bound(begin + nLow, begin + nHigh, nOffset, endsAfter);
    }

    const std::vector<CFieldSpan>& m_spans;
    size_t m_nHint = 0;
};

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// The element's own tag in the page. gumbo lets a tag's original text begin at an empty end tag
// ("</>") just before it, which the parser otherwise ignores.
struct COwnTag
{
    std::string_view text;
    size_t nOffset;
};

COwnTag OwnTag(const GumboElement& el)
{
    std::string_view text(el.original_tag.data ? el.original_tag.data : "", el.original_tag.length);
    size_t nOffset = el.start_pos.offset;
    while (text.starts_with("</>"))
    {
        text.remove_prefix(3);
        nOffset += 3;
    }
    return {text, nOffset};
}

// An element gumbo does not know is named from its tag, as the tokenizer reads the name: up to
// whitespace, "/" or the tag's end. A carriage return ends it too: the parser reads it as a line
// feed, though the original text keeps it.
std::string TagName(const GumboElement& el)
{
    if (el.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(el.tag);
    std::string_view text = OwnTag(el).text;
    text.remove_prefix(std::min<size_t>(1, text.size())); // "<"
    return Lower(std::string(text.substr(0, text.find_first_of(" \t\n\f\r/>"))));
}

std::string AttributeName(const GumboAttribute& attr)
{
    const std::string name = attr.name;
    switch (attr.attr_namespace)
    {
    case GUMBO_ATTR_NAMESPACE_XLINK: return name.find(':') == std::string::npos ? "xlink:" + name : name;
    case GUMBO_ATTR_NAMESPACE_XML: return name.find(':') == std::string::npos ? "xml:" + name : name;
    default: return name;
    }
}

class CPageJudge
{
public:
    explicit CPageJudge(const std::vector<CFieldSpan>& spans) : m_index(spans) {}

    // The elements from first to last of the tree's order.
    std::vector<CPageFinding> Run(const GumboNode* const* pFirst, const GumboNode* const* pLast)
    {
        for (; pFirst != pLast; ++pFirst)
            Judge((*pFirst)->v.element, (*pFirst)->parse_flags);
        return std::move(m_out);
    }

private:
    void Judge(const GumboElement& el, GumboParseFlags flags)
    {
        // Elements the parser implies or clones come from a tag that is judged where it stands.
        const bool bFromTag = !(flags & GUMBO_INSERTION_BY_PARSER) && el.original_tag.length > 0;
        const size_t nElementField = bFromTag ? m_index.FieldAt(OwnTag(el).nOffset) : kNone;
        const std::string tag = TagName(el);
        const bool bForeign = el.tag_namespace != GUMBO_NAMESPACE_HTML;
        const bool bLabel = !bForeign && IsLabelElement(tag);
        if (nElementField != kNone && !bLabel)
        {
            const auto kind = ScriptCapableKind(tag, bForeign);
            // The parser reads as a browser without script does; with script, a browser reads
            // what follows <noscript> as text up to "</noscript", wherever that stands.
            const char* pszNote = tag == "noscript" ? ", whose content a browser running script reads otherwise," : "";
            m_out.push_back({nElementField, kind.value_or(EKind::Markup),
                             kind ? "a <" + tag + "> element"
                                  : "a <" + tag + "> element" + pszNote + ", which label markup does not allow,"});
        }
        // The page's own style element ended by a field; one a field opens is named above.
        if (tag == "style" && bFromTag && nElementField == kNone && el.original_end_tag.length > 0)
        {
            const size_t nEndField = m_index.FieldAt(el.end_pos.offset);
            if (nEndField != kNone)
                m_out.push_back({nEndField, EKind::StyleClose, "text that ends the style element"});
        }
        for (unsigned i = 0; i < el.attributes.length; ++i)
            JudgeAttribute(*static_cast<const GumboAttribute*>(el.attributes.data[i]), tag, bLabel, nElementField);
    }

    void JudgeAttribute(const GumboAttribute& attr, const std::string& tag, bool bLabel, size_t nElementField)
    {
        const std::string name = AttributeName(attr);
        const size_t nNameField = m_index.FieldAt(attr.name_start.offset);
        const size_t nOwner = nNameField != kNone ? nNameField : nElementField;
        if (nOwner != kNone)
        {
            if (name.size() > 2 && name.compare(0, 2, "on") == 0)
                m_out.push_back({nOwner, EKind::Handler, "an event handler " + name + "= on <" + tag + ">"});
            else if (name == "srcdoc")
                m_out.push_back({nOwner, EKind::Script, "a document of its own (srcdoc=) on <" + tag + ">"});
            else if (name == "http-equiv" && Lower(attr.value) == "refresh")
                m_out.push_back({nOwner, EKind::MetaElement, "a refresh to another page on <" + tag + ">"});
            else if (bLabel && !IsLabelAttribute(name))
                m_out.push_back({nOwner, EKind::Markup,
                                 "an attribute " + name + "= on <" + tag + ">, which label markup does not allow,"});
        }
        if (!IsUrlAttribute(name))
            return;
        // A URL judged as the parser decoded it; the value may hold a field's text in a page
        // attribute (the item's link in href).
        const size_t nValueField =
            nOwner != kNone ? nOwner : m_index.FirstIn(attr.value_start.offset, attr.value_end.offset);
        if (nValueField == kNone)
            return;
        const auto kind = name == "values" ? UrlListKind(attr.value) : UrlKind(attr.value);
        if (kind)
            m_out.push_back({nValueField, *kind, "a URL in " + name + "= that " +
                                                     (*kind == EKind::DataDocument ? "opens a document of its own"
                                                                                   : "runs script") +
                                                     ", read as " + Quote(attr.value) + ","});
    }

    CSpanIndex m_index;
    std::vector<CPageFinding> m_out;
};

// The tree's elements in its order, depth first, with a stack of its own: the depth of the tree
// comes from the page.
std::vector<const GumboNode*> Elements(const GumboOutput& output)
{
    std::vector<const GumboNode*> elements, stack{output.root};
    while (!stack.empty())
    {
        const GumboNode* pNode = stack.back();
        stack.pop_back();
        if (pNode->type != GUMBO_NODE_ELEMENT && pNode->type != GUMBO_NODE_TEMPLATE)
            continue;
        elements.push_back(pNode);
        const GumboElement& el = pNode->v.element;
        for (unsigned i = el.children.length; i-- > 0;)
            stack.push_back(static_cast<const GumboNode*>(el.children.data[i]));
    }
    return elements;
}

// Each element is judged on its own: a large tree in stretches at once, their findings in order.
std::vector<CPageFinding> JudgeElements(const std::vector<const GumboNode*>& elements,
                                        const std::vector<CFieldSpan>& spans)
{
    constexpr size_t kMinStretch = 16384, kMaxStretches = 8;
    const size_t nStretches = std::min({kMaxStretches, std::max<size_t>(1, elements.size() / kMinStretch),
                                        size_t(std::max(1u, std::thread::hardware_concurrency()))});
    const auto judge = [&](size_t k) {
        const auto* pElements = elements.data();
        return CPageJudge(spans).Run(pElements + elements.size() * k / nStretches,
                                     pElements + elements.size() * (k + 1) / nStretches);
    };
    std::vector<std::future<std::vector<CPageFinding>>> later;
    for (size_t k = 1; k < nStretches; ++k)
        later.push_back(std::async(std::launch::async, judge, k));
    std::vector<CPageFinding> findings = judge(0);
    for (auto& stretch : later)
        for (CPageFinding& f : stretch.get())
            findings.push_back(std::move(f));
    return findings;
}

GumboOptions ParseOptions()
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // the parser's own error list is of no use here
    return options;
}

// A sanitizer watches the heap, not the arena: its builds parse on the heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kArena = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kArena = false;
#else
constexpr bool kArena = true;
#endif
#else
constexpr bool kArena = true;
#endif

// At most one piece per core, and kMaxPieces in all.
constexpr size_t kMaxPieces = 8;

size_t PieceCount()
{
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxPieces);
}
} // namespace

CParsedPage::CParsedPage(std::string text, size_t nMinPiece, size_t nPieces) : m_text(std::move(text))
{
    const std::vector<CPieceStart> cuts = PlanPieces(m_text, nPieces ? nPieces : PieceCount(), nMinPiece);
    if (!cuts.empty() && (m_pOutput = ParseInPieces(cuts)))
        m_nPieces = cuts.size() + 1;
    else
        m_pOutput = ParseWhole();
}

const GumboOptions& CParsedPage::NewOptions()
{
    GumboOptions& options = m_options.emplace_back(ParseOptions());
    if (kArena)
    {
        CParseArena* pArena = m_arenas.emplace_back(std::make_unique<CParseArena>()).get();
        options.allocator = &CParseArena::Allocate;
        options.deallocator = &CParseArena::Deallocate;
        options.userdata = pArena;
    }
    return options;
}

GumboOutput* CParsedPage::ParseWhole()
{
    m_options.clear();
    m_arenas.clear();
    return gumbo_parse_with_options(&NewOptions(), m_text.data(), m_text.size());
}

// Each piece on a thread of its own, the first on this one; joined if each ended as the next began.
GumboOutput* CParsedPage::ParseInPieces(const std::vector<CPieceStart>& cuts)
{
    const size_t nPieces = cuts.size() + 1;
    for (size_t k = 0; k < nPieces; ++k)
        NewOptions();
    const auto parse = [this, &cuts](size_t k) {
        const GumboChunkStart start =
            k == 0 ? GumboChunkStart{0, 1, nullptr, 0}
                   : GumboChunkStart{cuts[k - 1].nOffset, cuts[k - 1].nLine, cuts[k - 1].open.data(), cuts[k - 1].open.size()};
        const size_t nStop = k < cuts.size() ? cuts[k].nOffset : m_text.size();
        return gumbo_chunk_parse(&m_options[k], m_text.data(), m_text.size(), start, nStop);
    };
    std::vector<std::future<GumboChunk*>> later;
    for (size_t k = 1; k < nPieces; ++k)
        later.push_back(std::async(std::launch::async, parse, k));
    std::vector<GumboChunk*> chunks{parse(0)};
    for (auto& piece : later)
        chunks.push_back(piece.get());
    GumboOutput* pOutput = gumbo_chunks_join(chunks.data(), chunks.size());
    // The arenas give back what the pieces hold at once, with the tree or before the whole parse.
    if (pOutput || !kArena)
        gumbo_chunks_destroy(chunks.data(), chunks.size(), pOutput != nullptr);
    return pOutput;
}

CParsedPage::~CParsedPage()
{
    // The arena gives the whole tree back at once.
    if (!kArena)
        gumbo_destroy_output(&m_options.front(), m_pOutput);
}

std::unique_ptr<CParsedPage> ParsePage(std::string page)
{
    return std::make_unique<CParsedPage>(std::move(page));
}

std::vector<CPageFinding> JudgeParsed(const CParsedPage& parsed, const std::vector<CFieldSpan>& spans)
{
    return JudgeElements(Elements(parsed.Tree()), spans);
}

std::vector<CPageFinding> JudgePage(std::string_view page, const std::vector<CFieldSpan>& spans)
{
    return JudgeParsed(*ParsePage(std::string(page)), spans);
}
} // namespace check
