// The text class: the members whose behaviour callers depend on in ways that are easy to get wrong.

#include "platform/Platform.h"

#include <gtest/gtest.h>

// These tests pin down the text class and the conversions between wide text and bytes by exact
// results at the edges: formatting, searching, trimming, comparing, decoding and encoding. Format
// takes %s and %c as wide text, where standard wide formatting would expect narrow.
TEST(CStringFormat, PercentSAndPercentCTakeWideText)
{
    CString s;
    s.Format(L"%s|%04x|%c|%d", L"home", 0xe88a, L'\u00E9', -3);
    EXPECT_EQ(s, CString(L"home|e88a|\u00E9|-3"));
    s.Format(L"%s", std::wstring(5000, L'a').c_str()); // longer than any first guess at the buffer
    EXPECT_EQ(s.GetLength(), 5000);
}

TEST(CStringEdit, SearchTrimAndReplace)
{
    CString s(L"  file://C:\\docs\\a.pdf  ");
    s.Trim();
    EXPECT_EQ(s.Find(L"file://"), 0);
    // Counted after the trim: the C stands at 7, and the backslashes at 9 and 14.
    EXPECT_EQ(s.ReverseFind(L'\\'), 14);
    EXPECT_EQ(s.Find(L'x', 100), -1);
    EXPECT_EQ(s.Mid(7, 2), CString(L"C:"));
    EXPECT_EQ(s.Left(-1), CString());
    EXPECT_EQ(s.Right(5), CString(L"a.pdf"));

    CString t(L"aaa");
    // Inserted text is not searched again, or this would never end.
    EXPECT_EQ(t.Replace(L"a", L"aa"), 3);
    EXPECT_EQ(t, CString(L"aaaaaa"));
    EXPECT_EQ(t.Replace(L"", L"x"), 0);

    CString fraction(L"500");
    // The argument is a set of characters, not a suffix: both zeros go and the 5 stops it.
    fraction.TrimRight(L"0.");
    EXPECT_EQ(fraction, CString(L"5"));
}

TEST(CStringCompare, NoCaseFoldsEveryCharacter)
{
    EXPECT_EQ(CString(L"Glyphicons Halflings").CompareNoCase(L"GLYPHICONS HALFLINGS"), 0);
    // Case has to be folded before ordering, since 'a' is greater than 'A' by code.
    EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
    EXPECT_NE(CString(L"abc").CompareNoCase(L"ab"), 0);
}

TEST(TextConversion, FileBytesDecodeAsUtf8OrLatin1)
{
    EXPECT_EQ(text::FromAnsi("caf\xC3\xA9"), CString(L"caf\u00E9"));
    EXPECT_EQ(text::FromAnsi("caf\xE9"), CString(L"caf\u00E9"));
    EXPECT_EQ(text::ToUtf8(CString(L"\U0001F600")), std::string("\xF0\x9F\x98\x80"));
    // The length is given because a plain literal would end at the NUL.
    const CString withNul(std::wstring(L"a\0b", 3));
    EXPECT_EQ(text::ToUtf8(withNul), std::string("a\0b", 3));
}

TEST(TextConversion, ToUtf8WritesEveryLengthOfSequence)
{
    struct Case
    {
        std::wstring wide;
        std::string utf8;
    };
    // The rows stand on both sides of each change in length: 7F and 80, 7FF and 800, FFFF and
    // 10000.
    const Case cases[] = {
        {L"", ""},
        {std::wstring(1, wchar_t(0x7F)), "\x7F"},
        {std::wstring(1, wchar_t(0x80)), "\xC2\x80"},
        {std::wstring(1, wchar_t(0x7FF)), "\xDF\xBF"},
        {std::wstring(1, wchar_t(0x800)), "\xE0\xA0\x80"},
        {std::wstring(1, wchar_t(0xD800)), "\xED\xA0\x80"}, // a lone surrogate keeps its place
        {std::wstring(1, wchar_t(0xFFFF)), "\xEF\xBF\xBF"},
        {std::wstring(1, wchar_t(0x10000)), "\xF0\x90\x80\x80"},
        {std::wstring(1, wchar_t(0x10FFFF)), "\xF4\x8F\xBF\xBF"},
        {std::wstring(1, wchar_t(0x110000)), "\xEF\xBF\xBD"}, // beyond Unicode: the replacement character
        {L"a\u00E9\u20AC\U0001F600z", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::ToUtf8(std::wstring_view(c.wide)), c.utf8) << c.utf8;
}
