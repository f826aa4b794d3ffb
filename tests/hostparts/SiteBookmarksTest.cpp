// Bookmarks of the site structure: a bookmark belongs to the page it stands in directly, by its
// exact name, however many pages share that name.

#include "site/SiteStructure.h"

#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each file is read whole, and in runs of the subtrees below its first element of several elements,
// as a large one is.
constexpr size_t kReadings[] = {size_t(-1), 0};

TEST(SiteBookmarks, ABookmarkBelongsToItsOwnPageByItsExactName)
{
    const CTempFile file(R"(<?xml version="1.0" encoding="utf-8"?>
<site>
 <folder name="Docs">
  <page name="Guide" url="guide.html">
   <bookmark name="intro"/>
   <bookmark name="Setup"/>
   <page name="Details" url="details.html"><bookmark name="deep"/></page>
  </page>
  <page name="Faq" url="faq.html"><bookmark name="intro"/></page>
  <page name="Empty" url="empty.html"/>
  <bookmark name="loose"/>
 </folder>
</site>)");
    for (const size_t nMinSplit : kReadings)
    {
        CSiteStructure site;
        site.Load(file.Path(), nMinSplit);
        const CSiteNode* pGuide = site.FindPage("guide.html");
        const CSiteNode* pDetails = site.FindPage("details.html");
        const CSiteNode* pFaq = site.FindPage("faq.html");
        const CSiteNode* pEmpty = site.FindPage("empty.html");
        ASSERT_TRUE(pGuide && pDetails && pFaq && pEmpty);

        const struct
        {
            const CSiteNode* pPage;
            const char* pszName;
            bool bFound;
        } cases[] = {
            {pGuide, "intro", true},    {pGuide, "Setup", true},   {pGuide, "setup", false}, // exact case
            {pGuide, "deep", false},    {pDetails, "deep", true},  {pDetails, "intro", false}, // not a child's
            {pFaq, "intro", true},      {pFaq, "Setup", false},    {pEmpty, "intro", false},
            {pGuide, "loose", false},   {pGuide, "", false},       {pGuide, "intro ", false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(site.HasBookmark(*c.pPage, c.pszName), c.bFound) << c.pPage->strName << "#" << c.pszName;
    }
}

TEST(SiteBookmarks, ASiteInUtf16KeepsItsNamesAndBookmarks)
{
    // Converted by the parser, its texts live outside the file's bytes.
    const std::u16string xml = u"\uFEFF<site><page name=\"\u00DCber uns\" url=\"about.html\"><bookmark name=\"t\u00EAte\"/>"
                               u"</page></site>";
    std::string bytes;
    for (char16_t c : xml)
        bytes += {char(c & 0xFF), char(c >> 8)};
    const CTempFile file(bytes);
    CSiteStructure site;
    site.Load(file.Path());
    std::vector<std::string> churn(1000, std::string(200, 'x')); // memory given back is reused
    const CSiteNode* pPage = site.FindPage("about.html");
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->strName, "\xC3\x9C" "ber uns");
    EXPECT_EQ(site.FindPage("\xC3\x9C" "BER UNS"), pPage);
    EXPECT_TRUE(site.HasBookmark(*pPage, "t\xC3\xAA" "te"));
}

TEST(SiteBookmarks, ManyPagesWithTheSameNamesKeepTheirOwn)
{
    // Page n holds "top" and "part-1" to "part-<n % 4 + 1>".
    std::string xml = "<site>";
    const int kPages = 5000;
    for (int n = 0; n < kPages; ++n)
    {
        xml += "<page name=\"P" + std::to_string(n) + "\"><bookmark name=\"top\"/>";
        for (int b = 1; b <= n % 4 + 1; ++b)
            xml += "<bookmark name=\"part-" + std::to_string(b) + "\"/>";
        xml += "</page>";
    }
    xml += "</site>";
    const CTempFile file(xml);
    for (const size_t nMinSplit : kReadings)
    {
        CSiteStructure site;
        site.Load(file.Path(), nMinSplit);
        int nWrong = 0;
        for (int n = 0; n < kPages; ++n)
        {
            const CSiteNode* pPage = site.FindPage(std::string("p") + std::to_string(n));
            ASSERT_NE(pPage, nullptr) << n;
            nWrong += !site.HasBookmark(*pPage, "top");
            for (int b = 1; b <= 5; ++b)
                nWrong += site.HasBookmark(*pPage, "part-" + std::to_string(b)) != (b <= n % 4 + 1);
        }
        EXPECT_EQ(nWrong, 0);
    }
}
} // namespace
