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

// The fastest of three substitutions of a text of nCount "$WIDTH$", checked for its result.
std::chrono::steady_clock::duration SubstituteWidths(size_t nCount)
{
    std::string text;
    text.reserve(nCount * 7);
    for (size_t i = 0; i < nCount; ++i)
        text += "$WIDTH$";
    auto best = std::chrono::steady_clock::duration::max();
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        std::string out;
        const auto start = std::chrono::steady_clock::now();
        compose::AppendSubstituted(out, text, kValues);
        best = std::min(best, std::chrono::steady_clock::now() - start);
        EXPECT_EQ(out.size(), nCount * 3);
        EXPECT_EQ(out.find_first_not_of("300"), std::string::npos);
        EXPECT_EQ(out.compare(0, 9, "300300300"), 0);
    }
    return best;
}

TEST(Placeholders, ALongTextOfPlaceholdersTakesOnePass)
{
    // 4 MB of "$WIDTH$" becomes "300" over and over: replacing in place one at a time moved the
    // rest of the text at each of the 600,000 steps and took a minute. Sixteen times the text
    // takes sixteen times as long in one pass and 256 times as long that way; the bound sits
    // between, and holds on a slow or busy machine because both sizes run on it.
    const size_t nLarge = (size_t(4) << 20) / 7;
    const auto small = SubstituteWidths(nLarge / 16);
    const auto large = SubstituteWidths(nLarge);
    EXPECT_LT(large, small * 64) << "1/16 of the text: "
                                 << std::chrono::duration_cast<std::chrono::microseconds>(small).count()
                                 << " us, the whole text: "
                                 << std::chrono::duration_cast<std::chrono::microseconds>(large).count()
                                 << " us";
}
} // namespace
