// A widget description's objects as parsed: a repeated key keeps the place of its first
// appearance and takes the last value, in small objects and in objects large enough to be looked
// up through an index, also across the index's growth.

#include "widget/WidgetJson.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Members = std::vector<std::pair<std::string, std::string>>;

Members MembersOf(const nlohmann::ordered_json& object)
{
    Members members;
    for (const auto& [key, value] : object.items())
        members.emplace_back(key, value.get<std::string>());
    return members;
}

TEST(WidgetJsonParse, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLastValue)
{
    struct Case
    {
        const char* pszName;
        std::string json;
        Members expected;
    };
    // 200 distinct keys "k0".."k199" with value "v<n>", then repeats written out below.
    std::string many = R"({"k0":"v0")";
    Members manyExpected{{"k0", "v0"}};
    for (int n = 1; n < 200; ++n)
    {
        many += ",\"k" + std::to_string(n) + "\":\"v" + std::to_string(n) + "\"";
        manyExpected.emplace_back("k" + std::to_string(n), "v" + std::to_string(n));
    }
    const std::string manyRepeated = many + R"(,"k0":"first again","k150":"late","new":"n","k3":"x","k3":"y"})";
    Members manyRepeatedExpected = manyExpected;
    manyRepeatedExpected[0].second = "first again";
    manyRepeatedExpected[150].second = "late";
    manyRepeatedExpected[3].second = "y";
    manyRepeatedExpected.emplace_back("new", "n");

    const Case cases[] = {
        {"small", R"({"a":"1","b":"2","a":"3"})", {{"a", "3"}, {"b", "2"}}},
        // The eighth key builds the index from the members before it, and itself.
        {"at the index", R"({"a":"1","b":"2","c":"3","d":"4","e":"5","f":"6","g":"7","h":"8","b":"9","h":"10"})",
         {{"a", "1"}, {"b", "9"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}, {"g", "7"}, {"h", "10"}}},
        {"large", manyRepeated, manyRepeatedExpected},
        {"empty key", R"({"":"1","a":"2","b":"3","c":"4","d":"5","e":"6","f":"7","g":"8","":"9"})",
         {{"", "9"}, {"a", "2"}, {"b", "3"}, {"c", "4"}, {"d", "5"}, {"e", "6"}, {"f", "7"}, {"g", "8"}}},
    };
    for (const Case& c : cases)
    {
        const nlohmann::ordered_json parsed = widgetjson::Parse(R"({"m_BreakpointData":)" + c.json + "}", "w.json");
        EXPECT_EQ(MembersOf(parsed.at("m_BreakpointData")), c.expected) << c.pszName;
    }
}
} // namespace
