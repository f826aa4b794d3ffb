// The parsed page judged field by field: each element and attribute is named by the field whose text
// made it, also where the parser builds the tree in another order than the page's (a table's stray
// content goes before the table), and across many fields; an element is named as the parser reads
// its tag.

#include "check/PageParse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using check::CFieldSpan;
using check::EKind;

struct CPage
{
    std::string text;
    std::vector<CFieldSpan> spans;

    void Own(const std::string& s) { text += s; }
    void Field(const std::string& s)
    {
        spans.push_back({text.size(), text.size() + s.size(), spans.size()});
        text += s;
    }
};

std::string Line(size_t nField, EKind kind, const std::string& strWhat)
{
    return std::to_string(nField) + " " + std::to_string(int(kind)) + " " + strWhat;
}

// Also in a tree large enough to be judged in stretches at once: the findings stay in its order.
TEST(PageJudge, NamesTheFieldOfEachFindingInTheTreesOrder)
{
    for (const size_t kLeading : {40, 20000})
    {
        SCOPED_TRACE(kLeading);
        CPage page;
        page.Own("<!DOCTYPE html><html><head><title>t</title></head><body><ul>");
        for (size_t n = 0; n < kLeading; ++n)
        {
            page.Own("<li><a href=\"");
            page.Field(n % 2 ? "https://example.test/" + std::to_string(n) : "javascript:alert(" + std::to_string(n) + ")");
            page.Own("\">");
            page.Field("<u onclick=go()>Item</u>");
            page.Own("</a></li>");
        }
        page.Own("</ul><table><tr><td>");
        page.Field("<b>cell</b><u onmouseover=x()>in the cell</u>"); // field 2 * kLeading
        page.Own("</td></tr>");
        page.Field("<img src=x onerror=alert(1)>"); // stray in the table: the tree has it before the table
        page.Own("</table><p>");
        page.Field("<em>after</em><u onfocus=y()>x</u>");
        page.Own("</p></body></html>");

        std::vector<std::string> expected;
        for (size_t n = 0; n < kLeading; ++n)
        {
            if (n % 2 == 0)
                expected.push_back(Line(2 * n, EKind::JavascriptLink,
                                        "a URL in href= that runs script, read as \"javascript:alert(" +
                                            std::to_string(n) + ")\","));
            expected.push_back(Line(2 * n + 1, EKind::Handler, "an event handler onclick= on <u>"));
        }
        const size_t nCell = 2 * kLeading;
        expected.push_back(Line(nCell + 1, EKind::Markup, "a <img> element, which label markup does not allow,"));
        expected.push_back(Line(nCell + 1, EKind::Handler, "an event handler onerror= on <img>"));
        expected.push_back(Line(nCell, EKind::Handler, "an event handler onmouseover= on <u>"));
        expected.push_back(Line(nCell + 2, EKind::Handler, "an event handler onfocus= on <u>"));

        std::vector<std::string> found;
        for (const check::CPageFinding& f : check::JudgePage(page.text, page.spans))
            found.push_back(Line(f.nField, f.kind, f.strWhat));
        EXPECT_EQ(found, expected);
    }
}

TEST(PageJudge, NamesAnUnknownElementAsTheParserReadsItsTag)
{
    const struct
    {
        const char* pszField;
        const char* pszName;
    } cases[] = {
        {"<x-menu data-a=1>Home</x-menu>", "x-menu"},
        {"<X-Menu\tdata-a=1>Home", "x-menu"},
        {"<x-menu/data-a=1>Home", "x-menu"},
        // The original text keeps a carriage return; the parser reads a line feed, which ends the name.
        {"<x-menu\rdata-a=1>Home", "x-menu"},
        {"<x-menu\r\ndata-a=1>Home", "x-menu"},
        // gumbo lets the original text of a tag begin at an empty end tag just before it.
        {"Home</><x-menu>x", "x-menu"},
        {"Home</></><x-menu\ndata-a=1>x", "x-menu"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszField);
        CPage page;
        page.Own("<!DOCTYPE html><html><head><title>t</title></head><body><p>");
        page.Field(c.pszField);
        page.Own("</p></body></html>");
        const auto findings = check::JudgePage(page.text, page.spans);
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].strWhat, std::string("a <") + c.pszName + "> element, which label markup does not allow,");
    }
}

TEST(PageJudge, JudgesAnElementAfterAnEmptyEndTagWhereItsOwnTagStands)
{
    CPage page;
    page.Own("<!DOCTYPE html><html><head><title>t</title></head><body><p>");
    page.Field("Home</>");
    page.Field("<img src=x>");
    page.Own("</p></body></html>");
    const auto findings = check::JudgePage(page.text, page.spans);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(Line(findings[0].nField, findings[0].kind, findings[0].strWhat),
              Line(1, EKind::Markup, "a <img> element, which label markup does not allow,"));
}
} // namespace
