// A large site structure is read in runs at once and indexed in groups at once: every page, name,
// bookmark and neighbour comes out as the file has them, in document order, as when it is read
// whole.

#include "site/SiteStructure.h"

#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int kFolders = 700;
constexpr int kPerFolder = 100;
constexpr int kCurrent = 45250;       // the first current page, in the middle of a folder
constexpr int kLaterCurrent = 60000;  // one more, which is not the current page
constexpr int kDuplicates = 10;       // pages at the end named as the first ones

std::string Url(int n)
{
    return "s" + std::to_string(n / kPerFolder) + "/p" + std::to_string(n) + ".html";
}

// Page n holds bookmarks "part-1" to "part-<n % 4 + 1>"; the current page holds a page of its own.
std::string LargeSite()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<site>\n <page name=\"Home\" url=\"home.html\">\n";
    for (int f = 0; f < kFolders; ++f)
    {
        xml += "  <folder name=\"F" + std::to_string(f) + "\">\n";
        for (int n = f * kPerFolder; n < (f + 1) * kPerFolder; ++n)
        {
            xml += "   <page name=\"P" + std::to_string(n) + "\" url=\"" + Url(n) + "\" title=\"Page " + std::to_string(n) + "\"";
            xml += n == kCurrent || n == kLaterCurrent ? " current_page=\"true\">" : ">";
            for (int b = 1; b <= n % 4 + 1; ++b)
                xml += "<bookmark name=\"part-" + std::to_string(b) + "\"/>";
            if (n == kCurrent)
                xml += "<page name=\"Child\" url=\"child.html\"/>";
            xml += "</page>\n";
        }
        xml += "  </folder>\n";
    }
    xml += "  <folder name=\"Again\">";
    for (int n = 0; n < kDuplicates; ++n)
        xml += "<page name=\"P" + std::to_string(n) + "\" url=\"dup" + std::to_string(n) + ".html\"/>";
    xml += "</folder>\n </page>\n</site>\n";
    return xml;
}

TEST(SiteInRuns, ALargeSiteReadsAsTheFileHasIt)
{
    const CTempFile file(LargeSite());
    for (const size_t nMinSplit : {size_t(1) << 20, size_t(-1)})
    {
        SCOPED_TRACE(nMinSplit == size_t(-1) ? "read whole" : "read in runs");
        CSiteStructure site;
        site.Load(file.Path(), nMinSplit);
        const auto urlOf = [](const CSiteNode* p) { return p ? std::string(p->strUrl) : std::string("(none)"); };
        EXPECT_EQ(urlOf(site.Current()), Url(kCurrent));
        EXPECT_EQ(urlOf(site.Parent()), "home.html");
        EXPECT_EQ(urlOf(site.Previous()), Url(kCurrent - 1));
        EXPECT_EQ(urlOf(site.Next()), Url(kCurrent + 1));
        EXPECT_EQ(urlOf(site.FirstChild()), "child.html");

        int nWrong = 0;
        for (int n = 0; n < kFolders * kPerFolder; ++n)
        {
            const std::string strName = "P" + std::to_string(n);
            const CSiteNode* pPage = site.FindPage(Url(n));
            if (!pPage || pPage->strName != strName)
            {
                ADD_FAILURE() << Url(n) << " finds " << urlOf(pPage);
                break;
            }
            // By its name in any case: the first page of the name, before the duplicates.
            nWrong += site.FindPage("p" + std::to_string(n)) != pPage;
            for (int b = 1; b <= 5; ++b)
                nWrong += site.HasBookmark(*pPage, "part-" + std::to_string(b)) != (b <= n % 4 + 1);
        }
        EXPECT_EQ(nWrong, 0);
        for (int n = 0; n < kDuplicates; ++n)
        {
            const CSiteNode* pDuplicate = site.FindPage("dup" + std::to_string(n) + ".html");
            ASSERT_NE(pDuplicate, nullptr);
            EXPECT_EQ(pDuplicate->strName, "P" + std::to_string(n));
            EXPECT_FALSE(site.HasBookmark(*pDuplicate, "part-1"));
        }
        EXPECT_EQ(site.FindPage("P70000"), nullptr);
        EXPECT_EQ(site.FindPage("s0/p1.htm"), nullptr);
    }
}
} // namespace
