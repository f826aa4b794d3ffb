// publish with a site structure: links to pages by url and by name, the page actions, and sites far
// deeper and larger than anyone draws by hand.

#include "HostRun.h"

#include <regex>

namespace
{
using namespace hosttest;

class HostSite : public HostCommandLine
{
protected:
    // Publishes a widget whose one top-level item holds a sub-item per link, and gives the links of
    // the published markup in order, the menu button's and the top-level item's left out.
    std::vector<std::string> PublishedLinks(const std::vector<std::string>& links, const std::string& strSite)
    {
        std::string json = R"({"m_Items":[{"m_strText":"top","m_SubItems":[)";
        for (size_t i = 0; i < links.size(); ++i)
            json += std::string(i ? "," : "") + R"({"m_strText":"item)" + std::to_string(i) + R"(","m_strURL":")" +
                    links[i] + "\"}";
        Write("w.json", json + "]}]}");
        const Result r = Run("publish w.json --out site --site-structure " + strSite + " --assets '" TIERVANE_ASSETS_DIR "'");
        EXPECT_EQ(r.nStatus, 0) << r.strErr;
        // The menu's links only: the head links the page's own resources.
        const std::string page = Read("site/index.html");
        const std::string html = page.substr(page.find("<body>"));
        std::vector<std::string> hrefs;
        static const std::regex kHref("<a\\b[^>]*\\shref=\"([^\"]*)\"");  // the menu's links, not the head's
        for (auto it = std::sregex_iterator(html.begin(), html.end(), kHref); it != std::sregex_iterator(); ++it)
            if ((*it)[1] != "#menu" && (*it)[1] != "#")
                hrefs.push_back((*it)[1]);
        return hrefs;
    }

    // Writes head, nDepth opening tags (N numbers them), middle, nDepth closing tags and tail.
    void WriteSite(const std::string& strName, const std::string& strHead, const std::string& strOpen, size_t nDepth,
                   const std::string& strMiddle, const std::string& strClose, const std::string& strTail)
    {
        std::ofstream out(m_dir / strName, std::ios::binary);
        out << strHead;
        const size_t n = strOpen.find('N'); // stands for the element's number
        for (size_t i = 0; i < nDepth; ++i)
            out << strOpen.substr(0, n) << i << strOpen.substr(n + 1);
        out << strMiddle;
        for (size_t i = 0; i < nDepth; ++i)
            out << strClose;
        out << strTail;
    }
};

TEST_F(HostSite, LinksToPagesAndPageActions)
{
    Write("site.xml", R"(<?xml version="1.0"?>
<site>
  <page name="Home" url="index.html">
    <folder name="f">
      <page name="About" url="about/about.html"/>
      <page name="Contact"/>
      <page name="Now" current_page="TRUE"><folder name="g"/><page name="Kid" url="kid.html"/></page>
      <folder name="between"/>
      <page name="After" url="after.html"/>
    </folder>
  </page>
  <page name="Ext" url="https://example.com/x"/>
  <page name="about/about.html" url="second.html"/>
  <page name="HOME" url="home2.html"/>
  <page name="Late" url="Contact"/>
  <Page name="Upper" url="upper.html"/>
  <folder name="Folder" url="folder.html"/>
</site>)");
    const std::pair<const char*, const char*> cases[] = {
        {"about", "./about/about.html"},         // by name, in any case
        {"CONTACT#top", "./Contact.html#top"},   // a page without a url, with a bookmark
        {"index.html", "./index.html"},          // by url
        {"home", "./index.html"},                // of two pages with one name, the first
        {"about/about.html", "./about/about.html"}, // an earlier page's url before a later page's name
        {"Contact", "./Contact.html"},           // an earlier page's name before a later page's url
        {"Ext", "https://example.com/x"},        // a page elsewhere
        {"upper", "./upper.html"},               // element names in any case
        {"Folder", "Folder"},                    // folders are not pages
        {"folder.html", "folder.html"},
        {"nosuch", "nosuch"},
        {"mailto:a@b.c", "mailto:a@b.c"},
        {"smartlink://parent", "./index.html"},  // the nearest enclosing page, past the folder
        {"smartlink://child", "./kid.html"},     // the first child page, past the folder
        {"smartlink://previous", "./Contact.html"},
        {"smartlink://next", "./after.html"},    // past the folder between
        {"smartlink://back", "javascript:history.back()"},
    };
    std::vector<std::string> links, expected;
    for (const auto& [pszLink, pszHref] : cases)
    {
        links.push_back(pszLink);
        expected.push_back(pszHref);
    }
    EXPECT_EQ(PublishedLinks(links, "site.xml"), expected);
}

TEST_F(HostSite, NeighboursAtTheEdges)
{
    // The current page first among its siblings, at the top, without children.
    Write("site.xml", R"(<site><page name="Now" url="now.html" current_page="true"/><page name="Next"/></site>)");
    EXPECT_EQ(PublishedLinks({"smartlink://parent", "smartlink://child", "smartlink://previous", "smartlink://next"},
                             "site.xml"),
              (std::vector<std::string>{"smartlink://parent", "smartlink://child", "smartlink://previous",
                                        "./Next.html"}));
    // No current page: the page actions stay as they are.
    Write("none.xml", R"(<site><page name="A"/><page name="B"/></site>)");
    EXPECT_EQ(PublishedLinks({"smartlink://next", "b"}, "none.xml"),
              (std::vector<std::string>{"smartlink://next", "./B.html"}));
}

TEST_F(HostSite, DeepSitesPublish)
{
    // A million nested folders around the current page, and a chain of 200,000 pages, each the
    // parent of the next, with the current page at its end.
    WriteSite("folders.xml", "<site>", "<folder name=\"fN\">", 1000000,
              R"(<page name="Leaf" url="leaf.html" current_page="true"/>)", "</folder>", "</site>");
    WriteSite("chain.xml", "<site>", "<page name=\"pN\">", 200000, R"(<page name="Now" current_page="true"/>)",
              "</page>", "</site>");
    EXPECT_EQ(PublishedLinks({"LEAF#b", "smartlink://parent", "f999999"}, "folders.xml"),
              (std::vector<std::string>{"./leaf.html#b", "smartlink://parent", "f999999"}));
    EXPECT_EQ(PublishedLinks({"p0", "smartlink://parent", "p199999", "now"}, "chain.xml"),
              (std::vector<std::string>{"./p0.html", "./p199999.html", "./p199999.html", "./Now.html"}));
}

TEST_F(HostSite, NamesAsTheFileSpellsThem)
{
    // References decoded, and a site in UTF-16 read as the text it holds, names outside ASCII too.
    Write("refs.xml", R"(<site><page name="A&amp;B" url="a&#x2F;b.html"/><page name="&#220;ber"/></site>)");
    std::string utf16 = "\xFF\xFE"; // little-endian, with its byte order mark
    for (const char16_t c : std::u16string(u"<site><page name=\"Zo\u00EB\" url=\"z.html\"/><page name=\"x\"/></site>"))
        utf16 += {char(c & 0xFF), char(c >> 8)};
    Write("utf16.xml", utf16);
    EXPECT_EQ(PublishedLinks({"a&b", "\xC3\x9C" "ber"}, "refs.xml"),
              (std::vector<std::string>{"./a/b.html", "./\xC3\x9C" "ber.html"}));
    // Only ASCII letters match in any case.
    EXPECT_EQ(PublishedLinks({"ZO\xC3\xAB", "ZO\xC3\x8B", "X"}, "utf16.xml"),
              (std::vector<std::string>{"./z.html", "ZO\xC3\x8B", "./x.html"}));
}

TEST_F(HostSite, BrokenSiteGivesOneLine)
{
    Write("w.json", "{}");
    Write("bad.xml", "<site><page name=\"a\"></site>");
    fs::create_directory(m_dir / "folder.xml");
    // The site is named first, also when the widget cannot be loaded either.
    for (const char* pszWidget : {"w.json", "missing.json"})
        for (const char* pszSite : {"bad.xml", "missing.xml", "folder.xml"})
        {
            const Result r = Run(std::string("publish ") + pszWidget + " --out site --site-structure " + pszSite);
            EXPECT_EQ(r.nStatus, 1) << pszSite;
            EXPECT_TRUE(IsOneLine(r.strErr)) << r.strErr;
            EXPECT_NE(r.strErr.find(pszSite), std::string::npos) << r.strErr;
        }
    EXPECT_FALSE(Exists("site"));
}
} // namespace
