// The page parsed before its fields are traced: its tree is judged only when it was parsed from the
// very text the traced page holds; any other text, or none, has the traced text parsed again, and
// the findings are those of the traced text either way.

#include "check/TracedPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using check::CPageFinding;
using check::EKind;

const std::string kBefore = "<!DOCTYPE html>\r\n<html><head><title>t</title></head><body><p>";
const std::string kField = "Home<img src=x onerror=alert(1)>";
const std::string kAfter = "</p></body></html>\r\n";

check::CTracedPage Traced()
{
    check::CTracedPage page;
    page.text = kBefore + kField + kAfter;
    page.spans = {{kBefore.size(), kBefore.size() + kField.size(), 0}};
    page.fields = {{0, "m_Items[0].m_strText", kField}};
    return page;
}

std::vector<std::string> Lines(const std::vector<CPageFinding>& findings)
{
    std::vector<std::string> out;
    for (const CPageFinding& f : findings)
        out.push_back(std::to_string(f.nField) + " " + std::to_string(int(f.kind)) + " " + f.strWhat);
    return out;
}

TEST(EarlyParse, JudgesTheEarlyTreeOnlyWhenItsTextIsTheTracedText)
{
    const std::vector<std::string> kExpected = {
        "0 " + std::to_string(int(EKind::Markup)) + " a <img> element, which label markup does not allow,",
        "0 " + std::to_string(int(EKind::Handler)) + " an event handler onerror= on <img>"};
    const check::CTracedPage traced = Traced();
    struct
    {
        const char* pszName;
        bool bEarly;
        std::string early;
        bool bParsedAgain;
    } const cases[] = {
        {"the same text", true, traced.text, false},
        // The early page lacks the field's markup: judging its tree would find nothing.
        {"another text", true, kBefore + "Home" + kAfter, true},
        {"one byte more", true, traced.text + " ", true},
        {"one byte less", true, traced.text.substr(0, traced.text.size() - 1), true},
        {"no early parse", false, std::string(), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const auto pEarly = c.bEarly ? check::ParsePage(c.early) : nullptr;
        const check::CJudgedPage judged = check::JudgeTraced(pEarly.get(), traced);
        EXPECT_EQ(judged.bParsedAgain, c.bParsedAgain);
        EXPECT_EQ(Lines(judged.findings), kExpected);
    }
}
} // namespace
