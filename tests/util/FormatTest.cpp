// Value formatting helpers: each row is a case that a careless implementation gets wrong.

#include "util/Format.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

TEST(FormatHelpers, Numbers)
{
    EXPECT_EQ(IntToString(-7), CString(L"-7"));
    // Zeros at the end of the fraction are dropped, and the point with them: 2.0 with two decimals
    // is "2". Zeros before the point must stay, so 10.0 with no decimals is "10" and not "1".
    const struct
    {
        float fValue;
        int nDecimals;
        const wchar_t* pszText;
    } floats[] = {{1.5f, 2, L"1.5"}, {2.0f, 2, L"2"}, {0.125f, 3, L"0.125"}, {3.0f, 1, L"3"},
                  {0.5f, 2, L"0.5"}, {10.0f, 0, L"10"}, {-0.25f, 2, L"-0.25"}};
    for (const auto& c : floats)
        EXPECT_EQ(FloatToString(c.fValue, c.nDecimals), CString(c.pszText)) << c.fValue;

    // Halves go away from zero. Adding 0.5 and rounding down would turn -2.5 into -2, which the
    // second row catches.
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.49), 2);
    EXPECT_EQ(RoundToInt(0.0), 0);
}

// The desktop runtime's atoi: blanks, one sign, digits; beyond the int range it saturates.
TEST(FormatHelpers, LeadingDecimalConversionSaturates)
{
    // Reading stops at the first character that is no digit, so "28|22" gives 28 and "+-3" gives
    // 0, because only one sign is taken. 4294967324 is 2^32 + 28, which a 32-bit sum would wrap to
    // 28. The magnitude of INT_MIN doesn't fit an int, so it can't be collected as a positive int
    // and negated afterwards.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"28|22", 28},
        {L"x", 0},
        {L"", 0},
        {L" -5", -5},
        {L"\t\r\n\v\f +7px", 7},
        {L"+-3", 0},
        {L"- 3", 0},
        {L"0009", 9},
        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX},
        {L"4294967324", INT_MAX}, // wrapped to 28 once
        {L"99999999999999999999999999999", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"-2147483649", INT_MIN},
        {L"-4294967324", INT_MIN},
        {L"-99999999999999999999999999999|5", INT_MIN},
        {L"\u00a05", 0},  // no-break space is no blank
        {L"\u0665", 0},   // nor is an Arabic-Indic digit a digit
    };
    for (const auto& [pszText, nValue] : cases)
        EXPECT_EQ(StringToInt(pszText), nValue) << text::ToUtf8(pszText);
    // A null pointer reads as 0, just as the empty string does.
    EXPECT_EQ(StringToInt(nullptr), 0);
}

TEST(FormatHelpers, FloatDecimalsOutsideTheUsualRange)
{
    // The smallest float is 2^-149 and its decimals end after 149 places; asking for 200 must
    // neither cut it short nor leave zeros behind. The largest row has 39 digits before the point,
    // so length can't be judged from the decimals alone. Negative zero keeps its sign after its
    // decimals are dropped.
    const struct
    {
        float fValue;
        int nDecimals;
        const wchar_t* pszText;
    } cases[] = {
        {2.5f, -1, L"2"},         // no decimals below zero; halves to even as "%.0f" rounds them
        {3.5f, 0, L"4"},
        {1.0f / 3, 12, L"0.333333343267"},
        {1e-45f, 200, L"0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158203125"},
        {3.4e38f, 2, L"339999995214436424907732413799364296704"}, // the float's exact digits
        {-0.0f, 3, L"-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::ToUtf8(FloatToString(c.fValue, c.nDecimals)), text::ToUtf8(c.pszText))
            << c.fValue << " " << c.nDecimals;
}

TEST(FormatHelpers, SizeSumsSaturate)
{
    // SIZE_MAX - 1 plus 1 just fits, and plus 2 would wrap to 0. Twice SIZE_MAX would wrap to
    // SIZE_MAX - 1, still large enough to look plausible.
    const struct
    {
        size_t nA, nB, nSum;
    } sums[] = {{1, 2, 3}, {SIZE_MAX - 1, 1, SIZE_MAX}, {SIZE_MAX - 1, 2, SIZE_MAX}, {SIZE_MAX, SIZE_MAX, SIZE_MAX}};
    for (const auto& c : sums)
        EXPECT_EQ(AddSizes(c.nA, c.nB), c.nSum) << c.nA << "+" << c.nB;
    EXPECT_EQ(SizeToInt(size_t(INT_MAX)), INT_MAX);
    // One past INT_MAX is held at INT_MAX instead of turning negative in the conversion.
    EXPECT_EQ(SizeToInt(size_t(INT_MAX) + 1), INT_MAX);
    EXPECT_EQ(SizeToInt(7), 7);
}

TEST(FormatHelpers, ColoursAndFontSizes)
{
    // Red is the lowest byte and is written first, so the byte order is reversed in the text. The
    // top byte of COLORREF(-1) is ignored.
    EXPECT_EQ(ColorToHtml(0x413D38), CString(L"#383D41"));
    EXPECT_EQ(ColorToHtml(COLORREF(-1)), CString(L"#FFFFFF"));
    // The results follow four thirds of the size: 28 gives 37.33, written as 37, and 7 gives 9.3.
    // In-between sizes move up a step: 17 gives 24 as 18 would, and 29 gives 43 as 32 would
    // (42.67). Zero and negative sizes give 8, the result for 6, while 97, above 96, gives 12.
    const std::pair<int, const wchar_t*> sizes[] = {{28, L"37"}, {17, L"24"}, {97, L"12"}, {0, L"8"}, {-5, L"8"},
                                                    {7, L"9.3"}, {96, L"128"}, {6, L"8"},  {29, L"43"}};
    for (const auto& [nSize, pszPixels] : sizes)
        EXPECT_EQ(FontSizeToPixels(nSize), CString(pszPixels)) << nSize;
}

TEST(FormatHelpers, TextFields)
{
    // Fields count from zero, and an index past the last gives an empty string. An empty field
    // still counts, so in "a||b" the b is field 2.
    EXPECT_EQ(ExtractSubString(L"pdf|files", 1, L'|'), CString(L"files"));
    EXPECT_EQ(ExtractSubString(L"pdf|files", 2, L'|'), CString());
    EXPECT_EQ(ExtractSubString(L"pdf|files", 0, L'|'), CString(L"pdf"));
    EXPECT_EQ(ExtractSubString(L"a||b", 1, L'|'), CString());
    EXPECT_EQ(ExtractSubString(L"a||b", 2, L'|'), CString(L"b"));

    CStringArray list;
    list.Add(L"arial");
    AddUniqueString(list, L"Arial");
    AddUniqueString(list, L"Arial");
    // The comparison respects case: "arial" and "Arial" both stay, and only the second "Arial" is
    // dropped.
    EXPECT_EQ(list.GetSize(), 2);

    EXPECT_TRUE(IsFontAwesome(CString(L"FontAwesome")));
    EXPECT_TRUE(IsFontAwesome(CString(L"Font Awesome")));
    EXPECT_FALSE(IsFontAwesome(CString(L"font awesome")));
    EXPECT_TRUE(IsMaterialIcons(CString(L"Material Icons")));
    EXPECT_FALSE(IsMaterialIcons(CString(L"Material icons")));
    EXPECT_EQ(SpacesToDashes(L"account circle"), CString(L"account-circle"));
    // Dots become dashes as well as spaces.
    EXPECT_EQ(SpacesToDashes(L"fa.home"), CString(L"fa-home"));
}

TEST(FormatHelpers, PathsTakeBothSeparators)
{
    EXPECT_EQ(GetFileTitleFromPath(L"C:\\docs\\a.pdf"), CString(L"a.pdf"));
    EXPECT_EQ(GetFileTitleFromPath(L"a.pdf"), CString(L"a.pdf"));
    EXPECT_EQ(GetFileTitleFromPath(L"/home/user/a.pdf"), CString(L"a.pdf"));

    // The process id keeps parallel runs apart, and a folder left by an earlier run with the same
    // id is removed first.
    const auto root = std::filesystem::temp_directory_path() / ("tiervane-mkdir-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // Both separators in one path. Where a backslash is legal in a file name, a missed one would
    // give a single oddly named folder, so the nested folders are checked on disk below.
    const CString path = text::FromUtf8(root.string()) + L"\\one\\two/three";
    EXPECT_TRUE(CreateFolderPath(path));
    EXPECT_TRUE(std::filesystem::is_directory(root / "one" / "two" / "three"));
    EXPECT_FALSE(CreateFolderPath(path)); // the last creation fails: it exists already
    std::filesystem::remove_all(root);
}

TEST(FormatHelpers, DirectWritersMatchThePrintfForms)
{
    // The printf form serves as the reference. INT_MIN is included because it has no positive
    // counterpart to take digits from.
    for (int n : {0, 7, -7, 600, 1800, 123456789, INT_MAX, INT_MIN})
    {
        CString expected;
        expected.Format(L"%d", n);
        EXPECT_EQ(IntToString(n), expected) << n;
    }
    // The last colour has a top byte to ignore and three bytes below 0x10 that need a leading
    // zero: the text is #0C0B0A.
    for (COLORREF cr : {COLORREF(0), COLORREF(0x413D38), COLORREF(0xFFE5CC), COLORREF(-1), COLORREF(0xAB0A0B0C)})
    {
        CString expected;
        expected.Format(L"#%02X%02X%02X", GetRValue(cr), GetGValue(cr), GetBValue(cr));
        EXPECT_EQ(ColorToHtml(cr), expected) << cr;
    }
}
