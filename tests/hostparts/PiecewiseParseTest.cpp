// A large page is parsed in pieces at once: the tree must be the one gumbo builds from the whole page,
// node for node with every position. The pages are written as the module writes a menu, with one
// label that leaves the parser in another state where a later piece begins (an open formatting
// element or form, a table, foreign content, a comment or text element left open, the page's end
// tags); the pieces must then not be joined as if it did not.

#include "check/PageParse.h"

#include <gumbo.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
std::string Position(const GumboSourcePosition& pos)
{
    return std::to_string(pos.line) + ":" + std::to_string(pos.column) + "@" + std::to_string(pos.offset);
}

std::string Piece(const std::string& page, const GumboStringPiece& piece)
{
    if (!piece.data)
        return "-";
    return std::to_string(piece.data - page.data()) + "+" + std::to_string(piece.length);
}

std::string Attributes(const std::string& page, const GumboVector& attributes)
{
    std::string out;
    for (unsigned i = 0; i < attributes.length; ++i)
    {
        const auto& a = *static_cast<const GumboAttribute*>(attributes.data[i]);
        out += " [" + std::to_string(a.attr_namespace) + " " + a.name + "=" + a.value + " " + Piece(page, a.original_name) +
               " " + Piece(page, a.original_value) + " " + Position(a.name_start) + " " + Position(a.name_end) + " " +
               Position(a.value_start) + " " + Position(a.value_end) + "]";
    }
    return out;
}

// Every node in document order, one line each, with the links between them checked on the way.
std::string Dump(const std::string& page, const GumboOutput& output)
{
    std::string out;
    const GumboDocument& doc = output.document->v.document;
    out += std::string("document ") + (doc.has_doctype ? "doctype " : "") + doc.name + "|" + doc.public_identifier + "|" +
           doc.system_identifier + " " + std::to_string(doc.doc_type_quirks_mode) + " root " +
           (output.root ? std::to_string(output.root->v.element.tag) : "-") + "\n";
    std::vector<std::pair<const GumboNode*, size_t>> stack;
    for (unsigned i = doc.children.length; i-- > 0;)
        stack.push_back({static_cast<const GumboNode*>(doc.children.data[i]), 1});
    while (!stack.empty())
    {
        const auto [pNode, nDepth] = stack.back();
        stack.pop_back();
        out += std::string(nDepth, ' ') + std::to_string(pNode->type) + " flags " + std::to_string(pNode->parse_flags);
        if (pNode->type == GUMBO_NODE_ELEMENT || pNode->type == GUMBO_NODE_TEMPLATE)
        {
            const GumboElement& el = pNode->v.element;
            out += " <" + std::to_string(el.tag) + " ns " + std::to_string(el.tag_namespace) + " " +
                   Piece(page, el.original_tag) + " " + Piece(page, el.original_end_tag) + " " + Position(el.start_pos) +
                   " " + Position(el.end_pos) + Attributes(page, el.attributes);
            for (unsigned i = el.children.length; i-- > 0;)
            {
                const auto* pChild = static_cast<const GumboNode*>(el.children.data[i]);
                if (pChild->parent != pNode || pChild->index_within_parent != i)
                    out += " (child " + std::to_string(i) + " not linked back)";
                stack.push_back({pChild, nDepth + 1});
            }
        }
        else
        {
            const GumboText& text = pNode->v.text;
            out += std::string(" \"") + text.text + "\" " + Piece(page, text.original_text) + " " + Position(text.start_pos);
        }
        out += "\n";
    }
    return out;
}

std::string WholeTree(const std::string& page)
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* pOutput = gumbo_parse_with_options(&options, page.data(), page.size());
    std::string out = Dump(page, *pOutput);
    gumbo_destroy_output(&options, pOutput);
    return out;
}

// A menu as the module writes it: a page with its style and script, and one item a line. The label
// stands as the text of one sub-item half-way down.
std::string MenuPage(const std::string& strLabel)
{
    constexpr int kTop = 30, kSub = 6;
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>T</title>\n"
                       "<style>\n#menu li\n{\n   list-style: none;\n}\n</style>\n"
                       "<script>\nvar s = '\\n<li class=\"x\">';\n</script>\n</head>\n<body>\n"
                       "<div id=\"menu-container\" style=\"position: absolute;\">\n"
                       "<a href=\"#menu\" id=\"menu-button\"><span></span></a>\n<ul id=\"menu\" class=\"menu\">\n";
    for (int top = 0; top < kTop; ++top)
    {
        page += "<li class=\"menu-link sub\">\n<a href=\"#\" class=\"text-item\"><span>Top " + std::to_string(top) +
                "</span><span class=\"icon\"></span></a>\n<ul class=\"submenu\">\n";
        for (int sub = 0; sub < kSub; ++sub)
        {
            const std::string text = top == kTop / 2 && sub == 2 ? strLabel : "Item " + std::to_string(sub);
            page += "<li class=\"sub-item\"><a href=\"https://example.com/" + std::to_string(top) + "/" +
                    std::to_string(sub) + ".html\" title=\"T\">" + text + "</a></li>\n";
        }
        page += "</ul>\n</li>\n";
    }
    page += "</ul>\n</div>\n<script>\n$(function(){ go('<li>'); });\n</script>\n</body>\n</html>\n";
    return page;
}

// "" when the dumps are the same, else the first line that differs, with its number.
std::string FirstDifference(const std::string& actual, const std::string& expected)
{
    size_t nAt = 0, nLine = 1;
    while (nAt < actual.size() && nAt < expected.size())
    {
        const size_t nEndA = actual.find('\n', nAt), nEndE = expected.find('\n', nAt);
        const std::string a = actual.substr(nAt, nEndA - nAt), e = expected.substr(nAt, nEndE - nAt);
        if (a != e)
            return "line " + std::to_string(nLine) + ":\n  " + a + "\nwhere the whole page's tree has\n  " + e;
        nAt = nEndA + 1;
        ++nLine;
    }
    return actual.size() == expected.size() ? "" : "a tree of another length, the same up to line " + std::to_string(nLine);
}

// How the pieces join: all of them; those before the label, where the label leaves the rest of the
// page in one piece (a comment or text left open, the page's end tags); none, where the parser's
// state after the label differs from what the page's tags show.
enum class EJoin
{
    All,
    BeforeIt,
    None
};

TEST(PiecewiseParse, BuildsTheTreeOfTheWholePageWhateverALabelLeavesOpen)
{
    const struct
    {
        const char* pszName;
        std::string strLabel;
        EJoin join;
    } cases[] = {
        {"plain text", "Item", EJoin::All},
        {"closed markup", "<b>bold</b> and <i>it</i><br><img src=x alt=\"a>b\">", EJoin::All},
        {"references and spaces", "&amp; &lt;li&gt; &#x3C;li&#62; \r\nline\rcr\ttab &notin", EJoin::All},
        {"bytes that are not text", std::string("a\0b\xff\xfe\xc3", 6) + "\x28z", EJoin::All},
        {"a table closed in the label", "<table><tr><td>cell</table>", EJoin::All},
        {"svg closed in the label", "<svg><path d=\"M0\"/><foreignObject><p>x</p></foreignObject></svg>", EJoin::All},
        {"svg left open, which the link's end tag closes", "<svg><g>", EJoin::All},
        {"a frameset, which the parser ignores", "<frameset><frame>", EJoin::All},
        {"the list's structure", "</a></li><li>inner<ul><li>deeper", EJoin::All},
        {"a paragraph and nested links", "<p>para<a href=y>nested</a><li>item", EJoin::All},
        {"a script's escapes", "<script><!--<script>x</script>--></script>", EJoin::All},
        {"a comment left open", "<!-- open", EJoin::BeforeIt},
        {"a text area left open", "<textarea>x", EJoin::BeforeIt},
        {"plain text to the end", "<plaintext>x", EJoin::BeforeIt},
        {"the page's end tags", "</a></li></ul></li></ul></div></body></html><!-- after -->x", EJoin::BeforeIt},
        {"a formatting element left open", "<b>open", EJoin::None},
        {"a table left open", "<table><tr><td>cell", EJoin::None},
        {"a form left open", "<form><input name=q>", EJoin::None},
        {"a template left open", "<template><li>x", EJoin::None},
        {"a select left open", "<select><option>x", EJoin::None},
        {"attributes for the page's own elements", "<html data-x=1><body onload=go()>", EJoin::None},
    };
    size_t nAll = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const std::string page = MenuPage(c.strLabel);
        const check::CParsedPage parsed(page, 64, 64);
        EXPECT_EQ(FirstDifference(Dump(parsed.Text(), parsed.Tree()), WholeTree(page)), "");
        if (c.join == EJoin::All)
        {
            nAll = nAll ? nAll : parsed.Pieces();
            EXPECT_EQ(parsed.Pieces(), nAll);
            EXPECT_GT(parsed.Pieces(), 40u);
        }
        else if (c.join == EJoin::BeforeIt)
        {
            EXPECT_GT(parsed.Pieces(), 1u);
            EXPECT_LT(parsed.Pieces(), nAll);
        }
        else
            EXPECT_EQ(parsed.Pieces(), 1u);
    }
}
} // namespace
