// What publish --sanitize and the designer's live page make of a label: the label markup kept,
// written anew, and every other "<" shown as text, whatever the markup tries.

#include "check/LabelSanitize.h"

#include <gtest/gtest.h>

namespace
{
// Each row is checked against its exact output. One attribute that isn't allowed turns the whole
// opening tag into text, yet its closing tag stays markup: "<b onclick=alert(1)>x</b>" becomes
// "&lt;b onclick=alert(1)>x</b>".
TEST(LabelSanitize, LabelsKeepLabelMarkupOnly)
{
    const struct
    {
        const char* pszLabel;
        // Kept tags come out with lower-case names and double-quoted values, and a bare attribute
        // gets an empty value. In text only "<" is escaped, but in a rewritten value ">" is too.
        const char* pszSanitized;
    } kCases[] = {
        {"Plain & simple", "Plain & simple"},
        {"<b>Bold</b> <I CLASS='x'>it</I><br/><span title=\"a&quot;b\" lang=de dir=rtl>x</span>",
         "<b>Bold</b> <i class=\"x\">it</i><br><span title=\"a&quot;b\" lang=\"de\" dir=\"rtl\">x</span>"},
        {"<abbr title>x</abbr><b class=a=b>y</b>", "<abbr title=\"\">x</abbr>&lt;b class=a=b>y</b>"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)>"},
        {"<b onclick=alert(1)>x</b>", "&lt;b onclick=alert(1)>x</b>"},
        {"<!----!><img src=x onerror=alert(1)>", "&lt;!----!>&lt;img src=x onerror=alert(1)>"},
        {"<b title='</b><img src=x onerror=alert(1)>'>x</b>",
         "<b title=\"&lt;/b&gt;&lt;img src=x onerror=alert(1)&gt;\">x</b>"},
        {"<textarea><b>x</b></textarea>", "&lt;textarea><b>x</b>&lt;/textarea>"},
        {"<svg><animate values=\"#;javascript:alert(1)\"/></svg>",
         "&lt;svg>&lt;animate values=\"#;javascript:alert(1)\"/>&lt;/svg>"},
        {"<b", "&lt;b"},
        {"<b title=\"open>", "&lt;b title=\"open>"},
        {"</b onclick=x>", "&lt;/b onclick=x>"},
        {"<bdo>x</bdo>", "&lt;bdo>x&lt;/bdo>"},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(check::SanitizeLabel(c.pszLabel), c.pszSanitized) << c.pszLabel;
        // A second pass must change nothing, so "&lt;b" may not grow into "&amp;lt;b" when a label
        // is sanitized again.
        EXPECT_EQ(check::SanitizeLabel(c.pszSanitized), c.pszSanitized) << "again: " << c.pszLabel;
    }
}

TEST(LabelSanitize, LinksAndSettingsLoseWhatRunsOrBreaksOut)
{
    // The character reference is decoded before the scheme is judged: "&#106;" is "j". A refused
    // link becomes empty.
    EXPECT_EQ(check::SanitizeLink("&#106;avascript:alert(1)"), "");
    EXPECT_EQ(check::SanitizeLink(" VBScript:msgbox(1)"), "");
    EXPECT_EQ(check::SanitizeLink("data:text/html,<script>alert(1)</script>"), "");
    EXPECT_EQ(check::SanitizeLink("data:image/png;base64,AAAA"), "data:image/png;base64,AAAA");
    // A scheme counts only at the start of the link, not inside its path.
    EXPECT_EQ(check::SanitizeLink("https://example.test/javascript:x"), "https://example.test/javascript:x");
    EXPECT_EQ(check::SanitizeStyleName("Arial</style><script>x</script>"), "Arial/stylescriptx/script");
    // Semicolons and braces are dropped and the spaces around them stay, hence the double spaces.
    EXPECT_EQ(check::SanitizeStyleName("Open Sans; } body { display: none"), "Open Sans  body  display: none");
    EXPECT_EQ(check::SanitizeBreakpoint("768/*", "768"), "768");
    EXPECT_EQ(check::SanitizeBreakpoint("480", "768"), "480");
    // An empty breakpoint yields the second argument.
    EXPECT_EQ(check::SanitizeBreakpoint("", "768"), "768");
}
} // namespace
