// Value formatting helpers: each row is a case that a careless implementation gets wrong.

#include "util/Format.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

TEST(FormatHelpers, Numbers)
{
    EXPECT_EQ(IntToString(-7), CString(L"-7"));
    const struct
    {
        float fValue;
        int nDecimals;
        const wchar_t* pszText;
    } floats[] = {{1.5f, 2, L"1.5"}, {2.0f, 2, L"2"}, {0.125f, 3, L"0.125"}, {3.0f, 1, L"3"},
                  {0.5f, 2, L"0.5"}, {10.0f, 0, L"10"}, {-0.25f, 2, L"-0.25"}};
    for (const auto& c : floats)
        EXPECT_EQ(FloatToString(c.fValue, c.nDecimals), CString(c.pszText)) << c.fValue;

    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.49), 2);
    EXPECT_EQ(RoundToInt(0.0), 0);
    EXPECT_EQ(StringToInt(L"28|22"), 28);
    EXPECT_EQ(StringToInt(L"x"), 0);
    EXPECT_EQ(StringToInt(L" -5"), -5);
}

TEST(FormatHelpers, ColoursAndFontSizes)
{
    EXPECT_EQ(ColorToHtml(0x413D38), CString(L"#383D41"));
    EXPECT_EQ(ColorToHtml(COLORREF(-1)), CString(L"#FFFFFF"));
    const std::pair<int, const wchar_t*> sizes[] = {{28, L"37"}, {17, L"24"}, {97, L"12"}, {0, L"8"}, {-5, L"8"},
                                                    {7, L"9.3"}, {96, L"128"}, {6, L"8"},  {29, L"43"}};
    for (const auto& [nSize, pszPixels] : sizes)
        EXPECT_EQ(FontSizeToPixels(nSize), CString(pszPixels)) << nSize;
}

TEST(FormatHelpers, TextFields)
{
    EXPECT_EQ(ExtractSubString(L"pdf|files", 1, L'|'), CString(L"files"));
    EXPECT_EQ(ExtractSubString(L"pdf|files", 2, L'|'), CString());
    EXPECT_EQ(ExtractSubString(L"pdf|files", 0, L'|'), CString(L"pdf"));
    EXPECT_EQ(ExtractSubString(L"a||b", 1, L'|'), CString());
    EXPECT_EQ(ExtractSubString(L"a||b", 2, L'|'), CString(L"b"));

    CStringArray list;
    list.Add(L"arial");
    AddUniqueString(list, L"Arial");
    AddUniqueString(list, L"Arial");
    EXPECT_EQ(list.GetSize(), 2);

    EXPECT_TRUE(IsFontAwesome(CString(L"FontAwesome")));
    EXPECT_TRUE(IsFontAwesome(CString(L"Font Awesome")));
    EXPECT_FALSE(IsFontAwesome(CString(L"font awesome")));
    EXPECT_TRUE(IsMaterialIcons(CString(L"Material Icons")));
    EXPECT_FALSE(IsMaterialIcons(CString(L"Material icons")));
    EXPECT_EQ(SpacesToDashes(L"account circle"), CString(L"account-circle"));
    EXPECT_EQ(SpacesToDashes(L"fa.home"), CString(L"fa-home"));
}

TEST(FormatHelpers, PathsTakeBothSeparators)
{
    EXPECT_EQ(GetFileTitleFromPath(L"C:\\docs\\a.pdf"), CString(L"a.pdf"));
    EXPECT_EQ(GetFileTitleFromPath(L"a.pdf"), CString(L"a.pdf"));
    EXPECT_EQ(GetFileTitleFromPath(L"/home/user/a.pdf"), CString(L"a.pdf"));

    const auto root = std::filesystem::temp_directory_path() / ("tiervane-mkdir-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const CString path = text::FromUtf8(root.string()) + L"\\one\\two/three";
    EXPECT_TRUE(CreateFolderPath(path));
    EXPECT_TRUE(std::filesystem::is_directory(root / "one" / "two" / "three"));
    EXPECT_FALSE(CreateFolderPath(path)); // the last creation fails: it exists already
    std::filesystem::remove_all(root);
}

TEST(FormatHelpers, DirectWritersMatchThePrintfForms)
{
    for (int n : {0, 7, -7, 600, 1800, 123456789, INT_MAX, INT_MIN})
    {
        CString expected;
        expected.Format(L"%d", n);
        EXPECT_EQ(IntToString(n), expected) << n;
    }
    for (COLORREF cr : {COLORREF(0), COLORREF(0x413D38), COLORREF(0xFFE5CC), COLORREF(-1), COLORREF(0xAB0A0B0C)})
    {
        CString expected;
        expected.Format(L"#%02X%02X%02X", GetRValue(cr), GetGValue(cr), GetBValue(cr));
        EXPECT_EQ(ColorToHtml(cr), expected) << cr;
    }
}
