// The widget's markup: the whole text for the sample and the empty menu, then icons, attributes,
// local-file links and the levels that are left out.

#include "OutputTestSupport.h"

#include <filesystem>
#include <regex>

using namespace outputtest;

namespace
{
// GetHtml leaves $ID$ in its text, so the expected texts keep the placeholder too; the host fills
// it in when it publishes.
const wchar_t kTrigger[] = L"<a href=\"#$ID$\" id=\"$ID$-button\"><span></span></a>\r\n";
const wchar_t kClose[] = L"<div id=\"$ID$-close\"><span></span></div>\r\n";

// The markup of a menu holding the given items, between the fixed opening and closing lines.
CString Framed(const wchar_t* pszItems)
{
    // The first operand has to be a CString, since two plain wide-character pointers cannot be
    // added.
    return CString(kTrigger) + L"<ul id=\"$ID$\" class=\"menu\">\r\n" + pszItems + L"</ul>\r\n" + kClose;
}

// Builds an item from the fields most cases need. Target and sub-items stay at their defaults, and
// the tests that need them set them afterwards.
CMenuItem Item(const wchar_t* pszText, const wchar_t* pszURL = L"", const wchar_t* pszIcon = L"")
{
    CMenuItem item;
    item.m_strText = pszText;
    item.m_strURL = pszURL;
    item.m_strIcon = pszIcon;
    return item;
}
} // namespace

// A menu without items still gets its list element and both buttons, and the argument of GetHtml
// leaves no trace in the text.
TEST(Markup, EmptyMenu)
{
    CQuorvexExtension ext;
    ext.m_Items.RemoveAll();
    EXPECT_EQ(ext.GetHtml(L"ignored"), Framed(L""));
}

// A newly constructed widget already holds this sample, which other tests here change by index: 0
// is HOME, 1 is BLOG with Design as its first sub-item. An entry without sub-items gets a title
// and its own link, while one with sub-items gets "#" and an arrow span.
TEST(Markup, SampleMenu)
{
    CQuorvexExtension ext;
    EXPECT_EQ(ext.GetHtml(nullptr),
              Framed(L"<li class=\"menu-link\"><a class=\"text-item\" href=\"\" title=\"HOME\"><span>HOME</span></a></li>\r\n"
                     L"<li class=\"menu-link sub\">\r\n"
                     L"<a href=\"#\" class=\"text-item\"><span>BLOG</span><span class=\"icon\"></span></a>\r\n"
                     L"<ul class=\"submenu\">\r\n"
                     L"<li class=\"sub-item\"><a href=\"\" title=\"Design\">Design</a></li>\r\n"
                     L"<li class=\"sub-item\"><a href=\"\" title=\"HTML\">HTML</a></li>\r\n"
                     L"<li class=\"sub-item\"><a href=\"\" title=\"CSS\">CSS</a></li>\r\n"
                     L"<li class=\"sub-item\"><a href=\"\" title=\"JavaScript\">JavaScript</a></li>\r\n"
                     L"</ul>\r\n"
                     L"</li>\r\n"
                     L"<li class=\"menu-link sub\">\r\n"
                     L"<a href=\"#\" class=\"text-item\"><span>WORK</span><span class=\"icon\"></span></a>\r\n"
                     L"<ul class=\"submenu\">\r\n"
                     L"<li class=\"sub-item\"><a href=\"\" title=\"Web Design\">Web Design</a></li>\r\n"
                     L"<li class=\"sub-item\"><a href=\"\" title=\"Typography\">Typography</a></li>\r\n"
                     L"<li class=\"sub-item\"><a href=\"\" title=\"Applications\">Applications</a></li>\r\n"
                     L"</ul>\r\n"
                     L"</li>\r\n"
                     L"<li class=\"menu-link\"><a class=\"text-item\" href=\"\" title=\"ABOUT\"><span>ABOUT</span></a></li>\r\n"));
}

// Both spellings of the Font Awesome name give the class pair "fa fa-home". The other fonts give
// the bare icon name with spaces and dots turned into dashes, so "account circle" becomes
// "account-circle".
TEST(Markup, IconForms)
{
    const struct
    {
        const wchar_t* pszFont;
        const wchar_t* pszIcon;
        const wchar_t* pszMarkup;
    } cases[] = {
        {L"Font Awesome", L"home", L"<i class=\"fa fa-home\"></i>"},
        {L"FontAwesome", L"home", L"<i class=\"fa fa-home\"></i>"},
        {L"Material Icons", L"account circle", L"<i class=\"account-circle\"></i>"},
        {L"Linea Basic", L"basic.book", L"<i class=\"basic-book\"></i>"},
    };
    for (const auto& c : cases)
    {
        CQuorvexExtension ext;
        ext.m_strIconFont = c.pszFont;
        ext.m_Items.RemoveAll();
        // The same icon is put on a plain entry, a parent and a sub-item, the three places that
        // write one. The first two have it inside the span, the sub-item directly in front of its
        // text.
        CMenuItem top = Item(L"Top", L"", c.pszIcon);
        CMenuItem parent = Item(L"Parent", L"", c.pszIcon);
        parent.m_SubItems.Add(Item(L"Sub", L"", c.pszIcon));
        ext.m_Items.Add(top);
        ext.m_Items.Add(parent);
        const CString strIcon(c.pszMarkup);
        EXPECT_EQ(ext.GetHtml(L""),
                  Framed(L"<li class=\"menu-link\"><a class=\"text-item\" href=\"\" title=\"Top\"><span>" + strIcon +
                         L"Top</span></a></li>\r\n<li class=\"menu-link sub\">\r\n<a href=\"#\" class=\"text-item\"><span>" +
                         strIcon + L"Parent</span><span class=\"icon\"></span></a>\r\n<ul class=\"submenu\">\r\n"
                         L"<li class=\"sub-item\"><a href=\"\" title=\"Sub\">" + strIcon + L"Sub</a></li>\r\n</ul>\r\n</li>\r\n"))
            << c.pszFont;
    }
}

TEST(Markup, InlineSvgReplacesIconElements)
{
    CQuorvexExtension ext;
    // The icon fonts of the build tree, so that the pictures have outlines to tell them apart.
    const std::filesystem::path build = std::filesystem::path(TIERVANE_MODULE_PATH).parent_path().parent_path();
    // Both folder paths are passed with a slash at the end.
    ext.SetFontLibraryFolder(text::FromUtf8((build / "fontlib").string() + "/"),
                             text::FromUtf8((build / "fontawesome").string() + "/"));
    ext.m_bInlineSVG = TRUE;
    // One top-level entry and one sub-item get an icon, because the two are written with different
    // markup around the picture.
    ext.m_Items[0].m_strIcon = L"home";
    ext.m_Items[1].m_SubItems[0].m_strIcon = L"star";
    const CString html = ext.GetHtml(L"");
    EXPECT_EQ(html.Find(L"<i "), -1);
    // Each icon's picture stands in front of its label, square, with path data of its own.
    const std::string strHtml = text::ToUtf8(html);
    // Returns the path data of the picture between the given opening and label, or an empty string
    // if there is none. Both arguments become part of the regular expression, so they must hold no
    // special characters and above all no group, which would shift \1 and match[2]. The \1 demands
    // a square box: "0 0 24 24" matches, "0 0 24 20" does not.
    const auto pathBefore = [&](const std::string& strOpening, const std::string& strLabel) {
        const std::regex svg(strOpening + R"re(<svg class="\$ID\$-icon" viewBox="0 0 (\d+) \1" version="1\.1" )re"
                             R"re(xmlns="http://www\.w3\.org/2000/svg">\r\n   <g transform="scale\(1\)">\r\n   )re"
                             R"re(<path d="(M[^"]+)"/>\r\n   </g>\r\n</svg>\r\n)re" + strLabel);
        // The match points into strHtml, which therefore has to be a named string that outlives it
        // and not a temporary.
        std::smatch match;
        return std::regex_search(strHtml, match, svg) ? match[2].str() : std::string();
    };
    const std::string strHome = pathBefore("<span>", "HOME</span>");
    const std::string strStar = pathBefore(R"(title="Design">)", "Design</a>");
    EXPECT_FALSE(strHome.empty()) << strHtml.substr(0, 600);
    EXPECT_FALSE(strStar.empty());
    EXPECT_NE(strHome, strStar);
}

// The items cover an entry with markup and quotes, a parent with a link of its own, a sub-item
// without text, a third level and a wholly empty entry.
TEST(Markup, AttributesAndLinksGoInAsStoredButForQuotes)
{
    CQuorvexExtension ext;
    ext.m_Items.RemoveAll();
    // In the link the quotes around 2 become &quot; while the ampersand stays bare, and the tags
    // in the text reach both the title and the label unchanged.
    CMenuItem bold = Item(L"<b>A&B</b>", L"http://x.test/?a=1&b=\"2\"");
    bold.m_strTarget = L"_blank";
    CMenuItem parent = Item(L"P", L"http://parent.test/");
    parent.m_strTarget = L"_self";
    // An item without text gets no title attribute and an empty link element, but its target is
    // still written.
    CMenuItem noText = Item(L"", L"mailto:someone");
    noText.m_strTarget = L"frame";
    parent.m_SubItems.Add(noText);
    CMenuItem deep = Item(L"Deep", L"http://deep.test/");
    parent.m_SubItems[0].m_SubItems.Add(deep);
    ext.m_Items.Add(bold);
    ext.m_Items.Add(parent);
    // An empty item is not skipped: it keeps its place in the list with an empty link and no title
    // or target.
    ext.m_Items.Add(Item(L""));

    EXPECT_EQ(ext.GetHtml(L""),
              Framed(L"<li class=\"menu-link\"><a class=\"text-item\" href=\"http://x.test/?a=1&b=&quot;2&quot;\" target=\"_blank\""
                     L" title=\"<b>A&B</b>\"><span><b>A&B</b></span></a></li>\r\n"
                     // A parent's own link, target and title are not written; a sub-item's sub-items are not either.
                     L"<li class=\"menu-link sub\">\r\n<a href=\"#\" class=\"text-item\"><span>P</span><span class=\"icon\"></span></a>\r\n"
                     L"<ul class=\"submenu\">\r\n<li class=\"sub-item\"><a href=\"mailto:someone\" target=\"frame\"></a></li>\r\n"
                     L"</ul>\r\n</li>\r\n"
                     L"<li class=\"menu-link\"><a class=\"text-item\" href=\"\"><span></span></a></li>\r\n"));
}

TEST(Markup, LocalFileLinksPointIntoThePublishFolders)
{
    CQuorvexExtension ext;
    CStringArray folders;
    // An entry is a file extension and a folder, parted by a bar. Files with another extension go
    // to the top level, as notes.txt does below.
    folders.Add(L"pdf|files");
    ext.SetPublishFolders(folders);
    // Just the file name survives the rewriting, whether the path is parted by backslashes or
    // slashes: C:\docs\price list.pdf becomes ./files/price list.pdf, with its space left as it
    // is.
    ext.m_Items[0].m_strURL = L"file://C:\\docs\\price list.pdf";
    ext.m_Items[1].m_SubItems[0].m_strURL = L"file:///home/me/notes.txt";
    const CString html = ext.GetHtml(L"");
    EXPECT_GE(html.Find(L"href=\"./files/price list.pdf\" title=\"HOME\""), 0) << text::ToUtf8(html);
    EXPECT_GE(html.Find(L"href=\"./notes.txt\" title=\"Design\""), 0);
    // Rewriting happens in the text only; the stored links stay as they are.
    EXPECT_EQ(ext.m_Items[0].m_strURL, CString(L"file://C:\\docs\\price list.pdf"));
}

// A text can land in two spots of one line: the title is an attribute and has its quotes replaced,
// the label is element content and keeps them. An existing &quot; is not escaped a second time. In
// the icon name say "x" the space becomes a dash and the quotes become &quot;.
TEST(Markup, QuotesInAttributeValuesOnly)
{
    // Each stored text meets the markup in one place; only a quote inside an attribute value changes.
    const struct
    {
        const wchar_t* pszFont;
        const wchar_t *pszText, *pszURL, *pszTarget, *pszIcon;
        bool bSub; // as a sub-item of a parent, else as a top-level item
        const wchar_t* pszLine;
    } cases[] = {
        {L"Font Awesome", L"Say \"hi\"", L"", L"", L"", false,
         L"<li class=\"menu-link\"><a class=\"text-item\" href=\"\" title=\"Say &quot;hi&quot;\"><span>Say \"hi\"</span></a></li>"},
        {L"Font Awesome", L"\"<b>\"", L"", L"", L"", true,
         L"<li class=\"sub-item\"><a href=\"\" title=\"&quot;<b>&quot;\">\"<b>\"</a></li>"},
        {L"Font Awesome", L"T", L"q.html?x=\"1\"&y='2'", L"", L"", true,
         L"<li class=\"sub-item\"><a href=\"q.html?x=&quot;1&quot;&y='2'\" title=\"T\">T</a></li>"},
        {L"Font Awesome", L"T", L"", L"\"frame\"", L"", false,
         L"<li class=\"menu-link\"><a class=\"text-item\" href=\"\" target=\"&quot;frame&quot;\" title=\"T\"><span>T</span></a></li>"},
        {L"Font Awesome", L"T", L"", L"", L"a\"b", false,
         L"<li class=\"menu-link\"><a class=\"text-item\" href=\"\" title=\"T\"><span><i class=\"fa fa-a&quot;b\"></i>T</span></a></li>"},
        {L"Material Icons", L"T", L"", L"", L"say \"x\"", true,
         L"<li class=\"sub-item\"><a href=\"\" title=\"T\"><i class=\"say-&quot;x&quot;\"></i>T</a></li>"},
        // Already escaped text and other markup characters stay as they are.
        {L"Font Awesome", L"&quot;A&amp;B&lt;", L"a&b", L"", L"", false,
         L"<li class=\"menu-link\"><a class=\"text-item\" href=\"a&b\" title=\"&quot;A&amp;B&lt;\"><span>&quot;A&amp;B&lt;</span></a></li>"},
    };
    for (const auto& c : cases)
    {
        CQuorvexExtension ext;
        ext.m_strIconFont = c.pszFont;
        ext.m_Items.RemoveAll();
        CMenuItem item = Item(c.pszText, c.pszURL, c.pszIcon);
        item.m_strTarget = c.pszTarget;
        if (c.bSub)
        {
            // A sub-item needs a parent to be written at all. The parent adds lines of its own,
            // which do not matter because the check looks for a single line.
            CMenuItem parent = Item(L"P");
            parent.m_SubItems.Add(item);
            ext.m_Items.Add(parent);
        }
        else
            ext.m_Items.Add(item);
        // CountLine compares whole lines, so the expected text must be complete and occur exactly
        // once.
        EXPECT_EQ(CountLine(ext.GetHtml(L""), c.pszLine), 1) << text::ToUtf8(ext.GetHtml(L""));
    }
}
