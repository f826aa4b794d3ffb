// The check's parse of a large page in pieces, on any text a label can carry: the tree joined from
// the pieces, or parsed whole where they do not join, is node for node the one gumbo builds from
// the whole page. The input is up to three labels, apart at each '\n\n', placed in a menu written
// as the module writes one, with pieces as small as a line.

#include "check/PageParse.h"

#include <gumbo.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Aborts in every build, unlike assert under NDEBUG, so the fuzzer reports a broken condition as a
// crash.
void Require(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

// Cuts at the first two blank lines only, so later ones stay inside the third label:
// "a\n\nb\n\nc\n\nd" gives "a", "b" and "c\n\nd". Empty input still gives one empty label.
std::vector<std::string> Labels(const std::string& input)
{
    std::vector<std::string> labels;
    size_t nAt = 0;
    while (labels.size() < 2)
    {
        const size_t nEnd = input.find("\n\n", nAt);
        if (nEnd == std::string::npos)
            break;
        labels.push_back(input.substr(nAt, nEnd - nAt));
        nAt = nEnd + 2;
    }
    labels.push_back(input.substr(nAt));
    return labels;
}

std::string MenuPage(const std::vector<std::string>& labels)
{
    constexpr int kTop = 8, kSub = 4;
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>T</title>\n<style>\n#menu li { color: red; }\n"
                       "</style>\n</head>\n<body>\n<div id=\"menu-container\">\n<ul id=\"menu\">\n";
    size_t nLabel = 0;
    for (int top = 0; top < kTop; ++top)
    {
        page += "<li class=\"menu-link sub\">\n<a href=\"#\"><span>Top</span></a>\n<ul class=\"submenu\">\n";
        for (int sub = 0; sub < kSub; ++sub)
        {
            // The labels stand at the second, fourth and sixth items' first sub-items.
            const bool bLabel = sub == 0 && top % 2 == 1 && nLabel < labels.size();
            // The label goes in unescaped, so its markup can open or close elements far beyond its
            // own item. The index moves on only where a label is placed; the other sub-items read
            // "Item".
            page += "<li class=\"sub-item\"><a href=\"x.html\" title=\"T\">" +
                    (bLabel ? labels[nLabel++] : std::string("Item")) + "</a></li>\n";
        }
        page += "</ul>\n</li>\n";
    }
    return page + "</ul>\n</div>\n</body>\n</html>\n";
}

// The two trees point into different buffers, so pieces are compared as offset and length, never
// by address. Each piece must belong to the string passed before it.
bool SamePiece(const std::string& a, const GumboStringPiece& pa, const std::string& b, const GumboStringPiece& pb)
{
    // Elements the parser implied have no source text and a null pointer; no offset may be
    // computed from that, so both sides must be null together.
    if (!pa.data || !pb.data)
        return !pa.data == !pb.data && pa.length == pb.length;
    return pa.data - a.data() == pb.data - b.data() && pa.length == pb.length;
}

bool SamePosition(const GumboSourcePosition& x, const GumboSourcePosition& y)
{
    return x.line == y.line && x.column == y.column && x.offset == y.offset;
}

// Compares by index, so the same attributes in another order count as different.
bool SameAttributes(const std::string& a, const GumboVector& va, const std::string& b, const GumboVector& vb)
{
    if (va.length != vb.length)
        return false;
    for (unsigned i = 0; i < va.length; ++i)
    {
        const auto& x = *static_cast<const GumboAttribute*>(va.data[i]);
        const auto& y = *static_cast<const GumboAttribute*>(vb.data[i]);
        if (x.attr_namespace != y.attr_namespace || std::strcmp(x.name, y.name) != 0 ||
            std::strcmp(x.value, y.value) != 0 || !SamePiece(a, x.original_name, b, y.original_name) ||
            !SamePiece(a, x.original_value, b, y.original_value) || !SamePosition(x.name_start, y.name_start) ||
            !SamePosition(x.name_end, y.name_end) || !SamePosition(x.value_start, y.value_start) ||
            !SamePosition(x.value_end, y.value_end))
            return false;
    }
    return true;
}

// Only for document, element and template nodes: the other types keep text in the same union,
// which would be misread as a child list.
const GumboVector& Children(const GumboNode& node)
{
    return node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children : node.v.element.children;
}

// Compares one node without its descendants, which SameTree walks. Parent pointers are left out,
// as they differ between two trees by nature.
bool SameNode(const std::string& a, const GumboNode& x, const std::string& b, const GumboNode& y)
{
    if (x.type != y.type || x.parse_flags != y.parse_flags || x.index_within_parent != y.index_within_parent)
        return false;
    if (x.type == GUMBO_NODE_DOCUMENT)
        return true;
    if (x.type == GUMBO_NODE_ELEMENT || x.type == GUMBO_NODE_TEMPLATE)
    {
        const GumboElement& ex = x.v.element;
        const GumboElement& ey = y.v.element;
        // Unknown tags all share one enum value; the original tag's offset and length tell them
        // apart.
        return ex.tag == ey.tag && ex.tag_namespace == ey.tag_namespace && ex.children.length == ey.children.length &&
               SamePiece(a, ex.original_tag, b, ey.original_tag) &&
               SamePiece(a, ex.original_end_tag, b, ey.original_end_tag) && SamePosition(ex.start_pos, ey.start_pos) &&
               SamePosition(ex.end_pos, ey.end_pos) && SameAttributes(a, ex.attributes, b, ey.attributes);
    }
    const GumboText& tx = x.v.text;
    const GumboText& ty = y.v.text;
    return std::strcmp(tx.text, ty.text) == 0 && SamePiece(a, tx.original_text, b, ty.original_text) &&
           SamePosition(tx.start_pos, ty.start_pos);
}

// Both trees in document order at once, with a stack of their own; every child linked to its parent.
bool SameTree(const std::string& a, const GumboOutput& x, const std::string& b, const GumboOutput& y)
{
    // A label can nest elements very deeply, so the walk keeps its pairs on the heap instead of
    // recursing.
    std::vector<std::pair<const GumboNode*, const GumboNode*>> stack{{x.document, y.document}};
    while (!stack.empty())
    {
        // The pair is copied, since pop_back destroys the entry on the stack.
        const auto [pX, pY] = stack.back();
        stack.pop_back();
        if (!SameNode(a, *pX, b, *pY))
            return false;
        if (pX->type != GUMBO_NODE_DOCUMENT && pX->type != GUMBO_NODE_ELEMENT && pX->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboVector& cx = Children(*pX);
        const GumboVector& cy = Children(*pY);
        // SameNode has compared the counts of elements but not of documents; equal counts also
        // keep the index into the second list in range.
        if (cx.length != cy.length)
            return false;
        for (unsigned i = 0; i < cx.length; ++i)
        {
            const auto* pChild = static_cast<const GumboNode*>(cx.data[i]);
            // Checked on the first tree only, the joined one, where a node moved from a piece must
            // carry its new parent and index.
            Require(pChild->parent == pX && pChild->index_within_parent == i);
            stack.push_back({pChild, static_cast<const GumboNode*>(cy.data[i])});
        }
    }
    // The walk has already compared the root elements as nodes; what remains is whether both
    // outputs have one set.
    return (x.root == nullptr) == (y.root == nullptr);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string page = MenuPage(Labels(std::string(reinterpret_cast<const char*>(pData), nSize)));
    const check::CParsedPage pieces(page, 32, 64);

    GumboOptions options = kGumboDefaultOptions;
    // No parse errors are recorded, as the comparison looks only at the trees.
    options.max_errors = 0;
    GumboOutput* pWhole = gumbo_parse_with_options(&options, page.data(), page.size());
    // Each tree goes with the text its pieces point into: the joined one with Text(), gumbo's with
    // page.
    Require(SameTree(pieces.Text(), pieces.Tree(), page, *pWhole));
    // Takes the options used for parsing, because they hold the deallocator for the tree.
    gumbo_destroy_output(&options, pWhole);
    return 0;
}
