// publish as a visitor's browser reads the result: local files linked where their copies are, and
// the page's head (its language, its description, no icon to ask the server for).

#include "HostRun.h"

#include <regex>

namespace
{
using namespace hosttest;

// The links of the published markup in order, the menu button's and the top-level item's left out.
std::vector<std::string> Hrefs(const std::string& html)
{
    std::vector<std::string> hrefs;
    static const std::regex kHref("href=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kHref); it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "#menu" && (*it)[1] != "#" && (*it)[1] != "data:," && (*it)[1].str().find(".css") == std::string::npos)
            hrefs.push_back((*it)[1]);
    return hrefs;
}

TEST_F(HostCommandLine, LocalFileLinksPointAtTheirCopies)
{
    Write("x.pdf", "x");
    Write("docs/y.pdf", "y");
    Write("docs/notes.txt", "notes");
    const std::string strAbsolute = (m_dir / "docs" / "notes.txt").string();
    const struct
    {
        std::string strLink, strHref, strCopy; // the copy's place in the site folder
    } cases[] = {
        {"file://x.pdf", "./files/x.pdf", "files/x.pdf"},         // no folder in the link
        {"file://docs/y.pdf", "./files/y.pdf", "files/y.pdf"},    // a relative folder
        {"file://docs\\y.pdf", "./files/y.pdf", "files/y.pdf"},   // a Windows separator
        {"file://" + strAbsolute, "./notes.txt", "notes.txt"},    // an absolute path, no sub-folder mapped
        {"file://./x.pdf", "./files/x.pdf", "files/x.pdf"},       // already with its folder
    };
    std::string json = R"({"m_Items":[{"m_strText":"top","m_SubItems":[)";
    for (size_t i = 0; i < std::size(cases); ++i)
        json += std::string(i ? "," : "") + R"({"m_strText":"item)" + std::to_string(i) + R"(","m_strURL":")" +
                std::regex_replace(cases[i].strLink, std::regex(R"(\\)"), R"(\\)") + "\"}";
    Write("w.json", json + "]}]}");
    const Result r = Run("publish w.json --out site --publish-folder pdf=files --assets '" TIERVANE_ASSETS_DIR "'");
    ASSERT_EQ(r.nStatus, 0) << r.strErr;

    const std::vector<std::string> hrefs = Hrefs(Read("site/index.html"));
    ASSERT_EQ(hrefs.size(), std::size(cases)) << Read("site/index.html");
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(hrefs[i], cases[i].strHref) << cases[i].strLink;
        EXPECT_TRUE(Exists("site/" + cases[i].strCopy)) << cases[i].strLink;
    }
    EXPECT_EQ(Read("site/files/x.pdf"), "x");
    // The widget file keeps its links as the author wrote them.
    EXPECT_NE(Read("w.json").find(R"("m_strURL":"file://x.pdf")"), std::string::npos);
}

TEST_F(HostCommandLine, PageHeadHasLanguageDescriptionAndNoIconRequest)
{
    Write("w.json", R"({"m_Items":[{"m_strText":"Startseite"}]})");
    const std::string strAssets = " --assets '" TIERVANE_ASSETS_DIR "'";

    ASSERT_EQ(Run("publish w.json --out plain" + strAssets).nStatus, 0);
    const std::string plain = Read("plain/index.html");
    EXPECT_NE(plain.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_EQ(plain.find("name=\"description\""), std::string::npos);
    // An empty icon of the page's own: the browser asks the server for none.
    EXPECT_NE(plain.find("<link rel=\"icon\" href=\"data:,\">"), std::string::npos);

    const Result r = Run("publish w.json --out de --lang de-CH --description 'Brot & \"Brötchen\" <frisch>'" + strAssets);
    ASSERT_EQ(r.nStatus, 0) << r.strErr;
    const std::string page = Read("de/index.html");
    EXPECT_NE(page.find("<html lang=\"de-CH\">"), std::string::npos);
    EXPECT_NE(page.find("<meta name=\"description\" content=\"Brot &amp; &quot;Brötchen&quot; &lt;frisch&gt;\">"),
              std::string::npos);

    // Anything but a language tag is refused with one line, and nothing is written.
    for (const char* pszLang : {"", "en gb", "de\"><script>", "x-toolongsubtag", "1a", "de-", "-de", "de--ch"})
    {
        const Result bad = Run(std::string("publish w.json --out bad --lang '") + pszLang + "'" + strAssets);
        EXPECT_NE(bad.nStatus, 0) << pszLang;
        EXPECT_TRUE(IsOneLine(bad.strErr)) << pszLang << ": " << bad.strErr;
        EXPECT_FALSE(Exists("bad")) << pszLang;
    }
    for (const char* pszLang : {"de", "zh-Hant-TW", "es-419", "x-klingon"})
        EXPECT_EQ(Run(std::string("publish w.json --out ok --lang ") + pszLang + strAssets).nStatus, 0) << pszLang;
}
} // namespace
