// The stylesheet's parts as written in their text files: lines end with CR LF, keys take the given
// values once, and a part, a key or a file that does not fit is an error rather than wrong text.

#include "output/CssParts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
const char kText[] = "/* the file's own comment, not a part */\n"
                     "%% first\n"
                     "a {{x}} b {{y}}{{x}} \n"
                     "\n"
                     "%% second\n"
                     "plain\n";

TEST(CssParts, PartsAppendWithTheirValuesAndCrLf)
{
    const css::CCssParts parts(kText);
    const CString x(L"{{y}}"), y(L"1");
    CString out(L"before\r\n");
    parts.Append(out, L"first", {{L"x", x}, {L"y", y}});
    parts.Append(out, L"second", {});
    // A value that looks like a key goes in as it is; the blank line belongs to the first part.
    EXPECT_EQ(out, CString(L"before\r\na {{y}} b 1{{y}} \r\n\r\nplain\r\n"));
}

TEST(CssParts, WhatDoesNotFitIsAnError)
{
    const css::CCssParts parts(kText);
    const CString x(L"x");
    CString out;
    EXPECT_THROW(parts.Append(out, L"third", {}), std::out_of_range);
    EXPECT_THROW(parts.Append(out, L"first", {{L"x", x}}), std::out_of_range) << "y has no value";
    EXPECT_THROW(css::CCssParts("%% a\nopen {{key\n"), std::invalid_argument);
    EXPECT_THROW(css::CCssParts("%% a\n\xC3\xA9\n"), std::invalid_argument);
}
} // namespace
