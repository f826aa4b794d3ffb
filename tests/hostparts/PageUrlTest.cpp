// A page's url as the published page links it: a url that is normal already is taken as it is, and
// any other becomes what the standard library makes of its path, root dropped, made normal.

#include "compose/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
TEST(PageUrl, IsThePathOfTheUrlMadeNormalBelowThePage)
{
    const struct
    {
        const char* pszUrl;
        const char* pszLinked;
    } cases[] = {
        {"section0/page0.html", "./section0/page0.html"},
        {"page.html", "./page.html"},
        {".html", "./.html"},
        {"..html", "./..html"},
        {"a/b/", "./a/b/"},
        {"/abs/x.html", "./abs/x.html"},
        {"//abs/x.html", "./abs/x.html"},
        {"a//b.html", "./a/b.html"},
        {"a/./b.html", "./a/b.html"},
        {"./b.html", "./b.html"},
        {"a/../b.html", "./b.html"},
        {"../b.html", "./../b.html"},
        {"a/..", "./."},
        {"a/.", "./a/"},
        {".", "./."},
        {"a\\b.html", "./a\\b.html"},
        {"caf\xc3\xa9 menu/%20x.html?q=1", "./caf\xc3\xa9 menu/%20x.html?q=1"},
    };
    for (const auto& c : cases)
    {
        const std::string strStandard =
            "./" + std::filesystem::path(c.pszUrl).relative_path().lexically_normal().generic_string();
        EXPECT_EQ(strStandard, c.pszLinked) << c.pszUrl << ": the table disagrees with the standard library";
        EXPECT_EQ(compose::PageRelativeUrl(c.pszUrl), c.pszLinked) << c.pszUrl;
    }
}
} // namespace
