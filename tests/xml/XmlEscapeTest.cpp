#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace
{
TEST(XmlEscape, EscapeText)
{
    const struct
    {
        const wchar_t* pszText;
        BOOL bQuotes;
        const wchar_t* pszExpected;
    } cases[] = {
        {L"\u00e9<\"", FALSE, L"&#233;&lt;\""},
        {L"a&b>c'", FALSE, L"a&amp;b&gt;c'"},
        {L"\"'", TRUE, L"&quot;&apos;"},
        {L"\u007f\u0080\uffff", FALSE, L"\u007f&#128;&#65535;"},
        {L"\U0001F600", FALSE, L"&#128512;"}, // one wide character here, so one reference
        {L"", TRUE, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CXmlDocument::EscapeText(c.pszText, c.bQuotes), c.pszExpected);
    EXPECT_EQ(CXmlDocument::EscapeText(nullptr, TRUE), L"");
}

TEST(XmlEscape, UnescapeText)
{
    const struct
    {
        const wchar_t* pszText;
        std::wstring expected;
    } cases[] = {
        {L"AT&T", L"AT&T"},
        {L"a&", L"a"},
        {L"&#65;&#x41;", L"A"},
        {L"&LT;&Gt;&AMP;&quot;&Apos;&nbsp;", L"<>&\"' "},
        {L"&amp", L"&amp"},
        {L"&&amp;", L"&&"},
        {L"x&#", L"x"},
        {L"&#;y", L"y"},
        {L"&#65", L"A"},          // no ';': the rest is consumed
        {L"&#66x;z", L"Bz"},      // up to the next ';'
        {L"&#abc;z", L"z"},       // no number: nothing, ';' still consumed
        {L"&# 67;", L"C"},        // blanks before the number, as "%lu" skips them
        {L"&#+68;", L"D"},
        {L"&#65601;", L"A"},      // 0x10041: the low 16 bits
        {L"&#-1;", L"\uffff"},    // a negative number wraps as an unsigned conversion does
        {L"&#123456789012345678901234567890;", std::wstring(1, wchar_t(0x0AD2))}, // the number mod 65536
        {L"&#0;", std::wstring(1, L'\0')},
        {L"&#233;t&#233;", L"\u00e9t\u00e9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CXmlDocument::UnescapeText(c.pszText).Str(), c.expected) << text::ToUtf8(c.pszText);
    EXPECT_EQ(CXmlDocument::UnescapeText(nullptr), L"");
}

TEST(XmlEscape, RoundTripOfTextBelowTheSupplementaryPlanes)
{
    const wchar_t* pszText = L"Caf\u00e9 <b> & \"quotes\" 'apos' \u20ac\uffff";
    for (const BOOL bQuotes : {FALSE, TRUE})
        EXPECT_EQ(CXmlDocument::UnescapeText(CXmlDocument::EscapeText(pszText, bQuotes)), pszText);
}
} // namespace
