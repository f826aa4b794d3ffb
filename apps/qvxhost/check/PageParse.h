#pragma once
// The assembled page read as a browser reads it: one pass of a conformant HTML5 parser over the
// whole text, and every element and attribute traced back to the field whose text made it.

#include "check/Finding.h"

#include <gumbo.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace check
{
class CParseArena;
struct CPieceStart;
}

namespace check
{
// A stretch of the page text that one field's text made: bytes [nBegin, nEnd).
struct CFieldSpan
{
    size_t nBegin, nEnd;
    size_t nField;
};

// What the parsed page carries from one field.
struct CPageFinding
{
    size_t nField; // the field where the offending text starts
    EKind kind;
    std::string strWhat; // what it is, without the field's text
};

// A page's text and the tree a conformant HTML5 parser builds from it, which points into the text.
// A large page is parsed in pieces at once where they join into that same tree (gumbo/ChunkParse.h).
class CParsedPage
{
public:
    // A page of less than twice nMinPiece bytes is parsed whole; nPieces 0: one per core, up to 8.
    static constexpr size_t kMinPiece = size_t(256) << 10;
    explicit CParsedPage(std::string text, size_t nMinPiece = kMinPiece, size_t nPieces = 0);
    ~CParsedPage();
    CParsedPage(const CParsedPage&) = delete;
    CParsedPage& operator=(const CParsedPage&) = delete;

    const std::string& Text() const { return m_text; }
    const GumboOutput& Tree() const { return *m_pOutput; }
    // How many pieces the tree was joined from: 1 when the page was parsed whole.
    size_t Pieces() const { return m_nPieces; }

private:
    const GumboOptions& NewOptions();
    GumboOutput* ParseWhole();
    GumboOutput* ParseInPieces(const std::vector<CPieceStart>& cuts);

    const std::string m_text;
    std::deque<GumboOptions> m_options;                 // one per piece of the parse
    std::vector<std::unique_ptr<CParseArena>> m_arenas; // none: the tree is the heap's
    GumboOutput* m_pOutput = nullptr;
    size_t m_nPieces = 1;
};

std::unique_ptr<CParsedPage> ParsePage(std::string page);

// Judges the parsed page by LabelPolicy, as JudgePage does.
std::vector<CPageFinding> JudgeParsed(const CParsedPage& parsed, const std::vector<CFieldSpan>& spans);

// Parses the page once and judges by LabelPolicy what the fields made: elements and attributes
// that start inside a span, URL attributes whose value holds a field's text, and a style element
// that a field's text ends. spans: in page order, not overlapping. Nodes the page's own text
// makes are the module's and the host's, and pass.
std::vector<CPageFinding> JudgePage(std::string_view page, const std::vector<CFieldSpan>& spans);
} // namespace check
