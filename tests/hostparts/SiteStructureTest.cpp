// The site structure read whole: a url whose scheme runs script is refused where it is read, with
// or without character references spelling it, and the current page's neighbours are pages only,
// past folders and bookmarks.

#include "HostError.h"
#include "site/SiteStructure.h"

#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each file is read whole, and in runs of the subtrees below its first element of several elements,
// as a large one is.
constexpr size_t kReadings[] = {size_t(-1), 0};

// The error Load gives, or "" when it reads the site; the same whichever way it is read.
std::string LoadError(const CTempFile& file)
{
    std::string strErrors[2];
    for (int n = 0; n < 2; ++n)
        try
        {
            CSiteStructure site;
            site.Load(file.Path(), kReadings[n]);
        }
        catch (const HostError& e)
        {
            const std::string strWhat = e.what();
            strErrors[n] = strWhat.rfind(file.Path() + ": ", 0) == 0 ? strWhat.substr(file.Path().size() + 2)
                                                                      : "path missing: " + strWhat;
        }
    EXPECT_EQ(strErrors[0], strErrors[1]) << "read whole, then in runs";
    return strErrors[0];
}

TEST(SiteStructure, UrlsThatRunScriptAreRefusedAsTheBrowserWouldReadThem)
{
    const struct
    {
        const char* pszAttribute; // as the file spells it
        const char* pszError;
    } cases[] = {
        {"page.html", ""},
        {"a&amp;b.html", ""}, // a reference, no scheme
        {"mailto:a@b.example", ""},
        {"data:image/png;base64,AAAA", ""},
        {"https://example.com/&amp;x", ""},
        {"javascript:go()", R"x(page "p" has a url that runs script: "javascript:go()")x"},
        {"  JavaScript:go()", R"x(page "p" has a url that runs script: "  JavaScript:go()")x"},
        {"VBScript:go", R"x(page "p" has a url that runs script: "VBScript:go")x"},
        {"java&#9;script:go()", "page \"p\" has a url that runs script: \"java\tscript:go()\""},
        // Character references the browser decodes in the href: the colon exists only once decoded.
        {"javascript&amp;colon;go()", R"x(page "p" has a url that runs script: "javascript&colon;go()")x"},
        {"&amp;#106;avascript:go()", R"x(page "p" has a url that runs script: "&#106;avascript:go()")x"},
        {"java&amp;Tab;script&amp;#x3A;go()", R"x(page "p" has a url that runs script: "java&Tab;script&#x3A;go()")x"},
        {"data:text/html,hi", R"x(page "p" has a url that opens a document of its own: "data:text/html,hi")x"},
        {"data&amp;colon;image/svg+xml,x", R"x(page "p" has a url that opens a document of its own: "data&colon;image/svg+xml,x")x"},
    };
    for (const auto& c : cases)
    {
        const CTempFile file(std::string("<site><folder><page name=\"p\" url=\"") + c.pszAttribute + "\"/></folder></site>");
        EXPECT_EQ(LoadError(file), c.pszError) << c.pszAttribute;
    }
    // Any element's url, not only a page's, and the first url attribute is the one read.
    EXPECT_EQ(LoadError(CTempFile(R"x(<site><folder name="f" url="javascript:go()"/></site>)x")),
              R"x(page "f" has a url that runs script: "javascript:go()")x");
    EXPECT_EQ(LoadError(CTempFile(R"x(<site><page name="p" url="ok.html" url="javascript:go()"/></site>)x")), "");
    EXPECT_EQ(LoadError(CTempFile(R"x(<site><page name="p" url="javascript:go()" url="ok.html"/></site>)x")),
              R"x(page "p" has a url that runs script: "javascript:go()")x");
    // The first in document order, whether the elements around it or after it are read first.
    EXPECT_EQ(LoadError(CTempFile(R"x(<site><page name="a" url="a.html"/><folder><page name="b" url="ok.html"/>)x"
                                  R"x(<page name="c" url="javascript:c()"/></folder><page name="d" url="javascript:d()"/></site>)x")),
              R"x(page "c" has a url that runs script: "javascript:c()")x");
    EXPECT_EQ(LoadError(CTempFile(R"x(<site><page name="top" url="javascript:t()"><page name="a" url="javascript:a()"/>)x"
                                  R"x(<page name="b"/></page></site>)x")),
              R"x(page "top" has a url that runs script: "javascript:t()")x");
}

TEST(SiteStructure, NeighboursOfTheCurrentPageArePagesOnly)
{
    const CTempFile file(R"(<site>
 <page name="Top" url="top.html">
  <bookmark name="b"><page name="InBookmark" url="in-bookmark.html"/></bookmark>
  <folder name="f">
   <page name="Before" url="before.html"/>
   <folder><page name="Cousin" url="cousin.html"/></folder>
   <page name="Now" url="now.html" current_page="TRUE">
    <bookmark name="x"/>
    <folder><page name="Grandchild" url="grandchild.html"/></folder>
    <page name="Child" url="child.html"/>
    <page name="Second" url="second.html"/>
   </page>
   <folder><page name="Later" url="later.html"/></folder>
   <page name="After" url="after.html" current_page="true"/>
   <page name="Last" url="last.html"/>
  </folder>
 </page>
</site>)");
    for (const size_t nMinSplit : kReadings)
    {
        SCOPED_TRACE(nMinSplit);
        CSiteStructure site;
        site.Load(file.Path(), nMinSplit);
        const auto urlOf = [](const CSiteNode* p) { return p ? std::string(p->strUrl) : std::string("(none)"); };
        EXPECT_EQ(urlOf(site.Current()), "now.html"); // the first current page in document order
        EXPECT_EQ(urlOf(site.Parent()), "top.html");  // past the folder
        EXPECT_EQ(urlOf(site.FirstChild()), "child.html");
        EXPECT_EQ(urlOf(site.Previous()), "before.html");
        EXPECT_EQ(urlOf(site.Next()), "after.html");

        const CSiteNode* pTop = site.FindPage("TOP");
        const CSiteNode* pNow = site.FindPage("now.html");
        ASSERT_TRUE(pTop && pNow);
        EXPECT_TRUE(site.HasBookmark(*pTop, "b"));
        EXPECT_TRUE(site.HasBookmark(*pNow, "x"));
        EXPECT_FALSE(site.HasBookmark(*pTop, "x"));
        EXPECT_EQ(urlOf(site.FindPage("InBookmark")), "in-bookmark.html"); // a page inside a bookmark is a page
    }
}

TEST(SiteStructure, NeighboursAmongTheTopElementsComeFromEachRun)
{
    const CTempFile file(R"(<site><page name="A" url="a.html"/><folder/><page name="B" url="b.html" current_page="true">)"
                         R"(<page name="C" url="c.html"/></page><page name="D" url="d.html" current_page="true"/></site>)");
    for (const size_t nMinSplit : kReadings)
    {
        CSiteStructure site;
        site.Load(file.Path(), nMinSplit);
        ASSERT_NE(site.Current(), nullptr);
        EXPECT_EQ(site.Current()->strUrl, "b.html");
        EXPECT_EQ(site.Parent(), nullptr);
        ASSERT_TRUE(site.Previous() && site.Next() && site.FirstChild());
        EXPECT_EQ(site.Previous()->strUrl, "a.html");
        EXPECT_EQ(site.Next()->strUrl, "d.html");
        EXPECT_EQ(site.FirstChild()->strUrl, "c.html");
    }
}

TEST(SiteStructure, MarkupInCommentsAndTextIsNotTakenForElements)
{
    // Many '<' that open no element, and elements that follow them.
    std::string xml = "<site><!-- ";
    xml += std::string(100000, '<');
    xml += " --><![CDATA[<<<<]]><page name=\"a\" url=\"a.html\"><bookmark name=\"m\"/></page>"
           "<page name=\"b\">x &lt;page name=\"c\"/&gt;</page></site>";
    const CTempFile file(xml);
    for (const size_t nMinSplit : kReadings)
    {
        CSiteStructure site;
        site.Load(file.Path(), nMinSplit);
        const CSiteNode* pA = site.FindPage("a.html");
        ASSERT_NE(pA, nullptr);
        EXPECT_TRUE(site.HasBookmark(*pA, "m"));
        EXPECT_NE(site.FindPage("b"), nullptr);
        EXPECT_EQ(site.FindPage("c"), nullptr);
    }
}

// The records keep their texts once the file and the parser's document have gone, also where the
// parser converted the file from another encoding into memory of its own, and when the structure
// is moved.
TEST(SiteStructure, NamesAndUrlsOutliveTheFileInEachEncoding)
{
    const std::string strXml = "<site><page name=\"\u00dcber uns\" url=\"\u00fcber.html\"><bookmark name=\"team\"/></page>"
                               "<page name=\"Home\" url=\"index.html\" current_page=\"true\"/></site>";
    std::string strUtf16 = "\xff\xfe"; // little-endian, with its byte order mark
    for (size_t i = 0; i < strXml.size();)
    {
        // The text is ASCII but for two letters of two bytes each in UTF-8, below U+0100.
        const unsigned char c = static_cast<unsigned char>(strXml[i]);
        const unsigned nCode = c < 0x80 ? c : ((c & 0x1f) << 6) | (static_cast<unsigned char>(strXml[i + 1]) & 0x3f);
        i += c < 0x80 ? 1 : 2;
        strUtf16 += char(nCode & 0xff);
        strUtf16 += char(0);
    }
    for (const std::string& bytes : {strXml, strUtf16})
        for (const size_t nMinSplit : kReadings)
        {
            SCOPED_TRACE(std::to_string(bytes.size()) + " bytes, split from " + std::to_string(nMinSplit));
            CSiteStructure read;
            read.Load(CTempFile(bytes).Path(), nMinSplit);
            const CSiteStructure site = std::move(read);
            const CSiteNode* pAbout = site.FindPage("\u00fcber.html");
            ASSERT_NE(pAbout, nullptr);
            EXPECT_EQ(pAbout->strName, "\u00dcber uns");
            EXPECT_EQ(site.FindPage("\u00fcber uns"), nullptr) << "only ASCII letters match in any case";
            EXPECT_EQ(site.FindPage("\u00dcBER UNS"), pAbout);
            EXPECT_TRUE(site.HasBookmark(*pAbout, "team"));
            ASSERT_NE(site.Current(), nullptr);
            EXPECT_EQ(site.Current()->strName, "Home");
            EXPECT_EQ(site.Previous(), pAbout);
        }
}
} // namespace
