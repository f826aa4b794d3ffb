// Placeholder substitution of the published page: each placeholder where it stands, overlapping
// ones taken from the left, values never searched again, and a long text in one pass.

#include "compose/Placeholders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace
{
const compose::CPlaceholders kValues{"menu", "300", "-40"};

struct CCase
{
    const char* pszText;
    const char* pszExpected;
};

TEST(Placeholders, EachIsReplacedWhereItStands)
{
    const CCase cases[] = {
        {"", ""},
        {"no placeholder", "no placeholder"},
        {"#$ID$.open", "#menu.open"},
        {"width: $WIDTH$px; height: $HEIGHT$px;", "width: 300px; height: -40px;"},
        {"$ID$$WIDTH$$HEIGHT$", "menu300-40"},           // adjacent
        {"$WIDTH$ID$", "300ID$"},                         // overlapping: the first one wins
        {"$ID$ID$", "menuID$"},
        {"$$ID$$", "$menu$"},                             // lone dollars stay
        {"$id$ $Width$ $WIDTH $ID", "$id$ $Width$ $WIDTH $ID"}, // only exact names
        {"$HEIGHT", "$HEIGHT"},                           // cut off at the end
        {"$", "$"},
        {"a$ID$b$ID$c", "amenubmenuc"},
    };
    for (const CCase& c : cases)
    {
        std::string out = "head:";
        compose::AppendSubstituted(out, c.pszText, kValues);
        EXPECT_EQ(out, std::string("head:") + c.pszExpected) << c.pszText;
    }
}

TEST(Placeholders, AValueHoldingAPlaceholderStaysAsItIs)
{
    const compose::CPlaceholders values{"$WIDTH$", "$ID$", "$HEIGHT$"};
    std::string out;
    compose::AppendSubstituted(out, "$ID$|$WIDTH$|$HEIGHT$", values);
    EXPECT_EQ(out, "$WIDTH$|$ID$|$HEIGHT$");
}

// The fastest of three substitutions of a text of nCount times strPiece, checked against its
// expected result, nCount times strExpected.
std::chrono::steady_clock::duration TimeSubstitution(size_t nCount, const std::string& strPiece,
                                                     const std::string& strExpected)
{
    std::string text, expected;
    text.reserve(nCount * strPiece.size());
    expected.reserve(nCount * strExpected.size());
    for (size_t i = 0; i < nCount; ++i)
    {
        text += strPiece;
        expected += strExpected;
    }
    auto best = std::chrono::steady_clock::duration::max();
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        std::string out;
        const auto start = std::chrono::steady_clock::now();
        compose::AppendSubstituted(out, text, kValues);
        best = std::min(best, std::chrono::steady_clock::now() - start);
        EXPECT_TRUE(out == expected) << strPiece << ": " << out.size() << " bytes, " << expected.size() << " expected";
    }
    return best;
}

TEST(Placeholders, ALongTextOfPlaceholdersTakesOnePass)
{
    // 4 MB of "$WIDTH$" becomes "300" over and over: replacing in place one at a time moved the
    // rest of the text at each of the 600,000 steps and took a minute. The baseline is as long and
    // stops at as many dollars, but names nothing: in one pass both take about as long, the old
    // way hundreds of times longer. Both run on the same machine at the same sizes, so a slow or
    // busy one moves both.
    const size_t nCount = (size_t(4) << 20) / 7;
    const auto none = TimeSubstitution(nCount, "$WIDTHx", "$WIDTHx");
    const auto all = TimeSubstitution(nCount, "$WIDTH$", "300");
    EXPECT_LT(all, none * 8) << "no placeholder: "
                             << std::chrono::duration_cast<std::chrono::microseconds>(none).count()
                             << " us, all placeholders: "
                             << std::chrono::duration_cast<std::chrono::microseconds>(all).count() << " us";
}
} // namespace
