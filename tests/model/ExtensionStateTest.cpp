// A new widget's settings, its project record, and the font sizes kept per breakpoint.

#include "host/QuorvexExtension.h"
#include "support/Records.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<BYTE>;

CString Value(const CMapStringToString& map, const wchar_t* key)
{
    CString value;
    return map.Lookup(key, value) ? value : CString(L"<none>");
}

TEST(ExtensionDefaults, NewObjectHoldsTheSampleMenuAndDefaultSettings)
{
    CQuorvexExtension ext;
    ASSERT_EQ(ext.m_Items.GetSize(), 4);
    const struct
    {
        const wchar_t* pszText;
        // COLORREF holds red in its lowest byte: 0xFFE5CC is red CC, green E5, blue FF.
        COLORREF crColor;
        int nSubItems;
    } expected[] = {{L"HOME", 0xFFE5CC, 0}, {L"BLOG", 0xDAEDD4, 4}, {L"WORK", 0xDAD7F8, 3}, {L"ABOUT", 0xCDF3FF, 0}};
    for (int i = 0; i < 4; ++i)
    {
        const CMenuItem& item = ext.m_Items[i];
        EXPECT_EQ(item.m_strText, CString(expected[i].pszText));
        EXPECT_EQ(item.m_crColor, expected[i].crColor);
        EXPECT_EQ(item.m_SubItems.GetSize(), expected[i].nSubItems);
        EXPECT_TRUE(item.m_strURL.IsEmpty() && item.m_strIcon.IsEmpty() && item.m_strTextCopy.IsEmpty());
        // Sub-items start with -1, the value that stands for no colour, unlike the four top items.
        for (const CMenuItem& sub : item.m_SubItems)
            EXPECT_EQ(sub.m_crColor, COLORREF(-1));
    }
    EXPECT_EQ(ext.m_Items[2].m_SubItems[0].m_strText, CString(L"Web Design"));

    // The single entry belongs to breakpoint -1, which is also the current one, and holds the main
    // and sub font sizes separated by '|'.
    EXPECT_EQ(ext.m_BreakpointData.GetCount(), 1);
    EXPECT_EQ(Value(ext.m_BreakpointData, L"-1"), CString(L"28|22"));
    EXPECT_EQ(ext.m_crText, 0x413D38u);
    EXPECT_EQ(ext.m_crBorder, 0x424242u);
    EXPECT_EQ(ext.m_crBackground, 0x424242u);
    EXPECT_EQ(ext.m_crIcon, 0xFFFFFFu);
    EXPECT_EQ(ext.m_nCurrentBreakpoint, -1);
    EXPECT_EQ(ext.m_strIconFont, CString(L"Font Awesome"));
    EXPECT_FALSE(ext.m_bInlineSVG);
    EXPECT_EQ(ext.m_strBreakpoint, CString(L"768"));
    EXPECT_EQ(ext.m_rcPosition.right - ext.m_rcPosition.left, 0);
}

// Compares raw bytes instead of loading the record again, because a layout change made to both
// storing and loading would pass a round trip yet no longer fit existing records.
TEST(ProjectRecord, BeginsWithVersionIdAndTheFirstItem)
{
    CQuorvexExtension ext;
    const Bytes bytes = testsupport::StoreRecord(ext);
    // Numbers are little-endian and the item count takes two bytes. A string is FF FE FF, its
    // length in characters, then two bytes per character, so "HOME" has length 4 and eight bytes
    // of text.
    const Bytes head = {0x64, 0, 0, 0,  0, 0, 0, 0,  4, 0,                                // 100, id 0, 4 items
                        0xFF, 0xFE, 0xFF, 4, 'H', 0, 'O', 0, 'M', 0, 'E', 0,               // "HOME"
                        0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFE, 0xFF, 0,
                        0xCC, 0xE5, 0xFF, 0x00, 0, 0};                                      // colour, no sub-items
    // Stops here on a short record, since the range built below would otherwise run past its end.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(head.size())), head);
    // The record ends with the breakpoint map, the icon font and the inline flag.
    const Bytes tail = {0xFF, 0xFE, 0xFF, 12, 'F', 0, 'o', 0, 'n', 0, 't', 0, ' ', 0, 'A', 0, 'w', 0, 'e', 0,
                        's', 0, 'o', 0, 'm', 0, 'e', 0, 0, 0, 0, 0};
    // Compared from the back, because the fields between head and tail are not spelled out here.
    // The last four zero bytes are the inline flag, a BOOL set to FALSE.
    EXPECT_EQ(Bytes(bytes.end() - long(tail.size()), bytes.end()), tail);
}

TEST(ProjectRecord, EveryStoredFieldSurvivesInItsOwnPlace)
{
    CQuorvexExtension source;
    // Distinct values everywhere, so that two fields read in swapped order cannot go unnoticed.
    int nValue = 1000;
    // The fields receive 1000, 1001 and so on in list order, which gives m_nReserved8 1011 and
    // m_nEasing 1014. A new stored integer should join this list.
    for (int* p : {&source.m_nID, &source.m_nFontSizeMain, &source.m_nFontSizeSub, &source.m_nReserved1,
                   &source.m_nFontStyle, &source.m_nReserved2, &source.m_nReserved3, &source.m_nReserved4,
                   &source.m_nReserved5, &source.m_nReserved6, &source.m_nReserved7, &source.m_nReserved8,
                   &source.m_nAnimation, &source.m_nDuration, &source.m_nEasing, &source.m_nIconSize,
                   &source.m_nBorderRadius, &source.m_nBorderWidth})
        *p = nValue++;
    source.m_crText = 0x010203;
    source.m_crIcon = 0x040506;
    source.m_crBorder = 0x070809;
    // The top byte is set as well, so a colour cut down to three bytes would be noticed.
    source.m_crBackground = 0xFF0A0B0C;
    source.m_strFontName = L"Times New Roman";
    source.m_strBreakpoint = L"600";
    source.m_strIconFont = L"Material Icons";
    source.m_bInlineSVG = TRUE;
    source.m_BreakpointData.SetAt(L"480", L"20|16");
    source.m_Items[1].m_SubItems[2].m_strURL = L"file://C:\\docs\\a.pdf";
    source.m_Items[1].m_SubItems[2].m_SubItems.SetSize(1);
    // This character lies beyond U+FFFF and takes two UTF-16 units, D83D DE00, so the string also
    // tests lengths and conversion outside the basic range.
    source.m_Items[1].m_SubItems[2].m_SubItems[0].m_strIcon = L"\U0001F600";

    CQuorvexExtension target;
    // Five items beforehand show that loading replaces the list: four must remain, not nine.
    target.m_Items.SetSize(5);
    target.m_nCurrentBreakpoint = 480;
    target.m_GlyphCache.SetAt(L"Font Awesome|home", L"x");
    testsupport::LoadRecord(target, testsupport::StoreRecord(source));

    EXPECT_EQ(testsupport::StoreRecord(target), testsupport::StoreRecord(source));
    EXPECT_EQ(target.m_Items.GetSize(), 4);
    // Equal records alone would also result if storing left a field out, so some members are
    // compared directly.
    EXPECT_EQ(target.m_nEasing, source.m_nEasing);
    EXPECT_EQ(target.m_nReserved8, source.m_nReserved8);
    EXPECT_EQ(target.m_crBackground, 0xFF0A0B0Cu);
    EXPECT_EQ(target.m_Items[1].m_SubItems[2].m_SubItems[0].m_strIcon, CString(L"\U0001F600"));
    // What is not stored stays as it was.
    EXPECT_EQ(target.m_nCurrentBreakpoint, 480);
    EXPECT_EQ(target.m_GlyphCache.GetCount(), 1);
}

TEST(ProjectRecord, VersionIsReadButNotInterpreted)
{
    CQuorvexExtension source;
    source.m_nID = 42;
    // Storing writes version 100 whatever was loaded. The loop therefore changes only the lowest
    // version byte before loading, and puts 100 back before comparing.
    Bytes bytes = testsupport::StoreRecord(source);
    for (BYTE nVersion : {7, 200})
    {
        bytes[0] = nVersion;
        CQuorvexExtension target;
        testsupport::LoadRecord(target, bytes);
        EXPECT_EQ(target.m_nID, 42);
        bytes[0] = 100;
        EXPECT_EQ(testsupport::StoreRecord(target), bytes);
    }
}

TEST(ProjectRecord, MapEntriesMergeWithTheObjectsOwn)
{
    CQuorvexExtension source;
    // Without this the record would carry the default "-1" entry itself, and the check could not
    // show that the target kept its own.
    source.m_BreakpointData.RemoveAll();
    source.m_BreakpointData.SetAt(L"768", L"30|20");
    CQuorvexExtension target;
    testsupport::LoadRecord(target, testsupport::StoreRecord(source));
    EXPECT_EQ(target.m_BreakpointData.GetCount(), 2);
    EXPECT_EQ(Value(target.m_BreakpointData, L"-1"), CString(L"28|22"));
    EXPECT_EQ(Value(target.m_BreakpointData, L"768"), CString(L"30|20"));
}

// Each length from 0 to one byte short of the full record must throw, including a cut inside the
// final flag. Every attempt gets a new target, so nothing left by a failed load reaches the next.
TEST(ProjectRecord, TruncatedRecordRaisesAtEveryLength)
{
    CQuorvexExtension source;
    const Bytes bytes = testsupport::StoreRecord(source);
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        CQuorvexExtension target;
        EXPECT_THROW(testsupport::LoadRecord(target, Bytes(bytes.begin(), bytes.begin() + long(n))), CArchiveException) << n;
    }
}

TEST(Breakpoints, SizesFollowTheCurrentBreakpoint)
{
    CQuorvexExtension ext;
    // There is no entry for 480 yet, so the breakpoint becomes current while the main size stays
    // at 28.
    ext.LoadBreakpointData(480, 0);
    EXPECT_EQ(ext.m_nCurrentBreakpoint, 480);
    EXPECT_EQ(ext.m_nFontSizeMain, 28);
    ext.m_nFontSizeMain = 20;
    ext.m_nFontSizeSub = 16;
    // The sizes are stored under the current breakpoint, here 480. The "-1" entry must stay
    // intact, as the next load shows by bringing back 28 and 22.
    ext.StoreBreakpointData();
    EXPECT_EQ(Value(ext.m_BreakpointData, L"480"), CString(L"20|16"));
    ext.LoadBreakpointData(-1, 0);
    EXPECT_EQ(ext.m_nFontSizeMain, 28);
    EXPECT_EQ(ext.m_nFontSizeSub, 22);
    ext.LoadBreakpointData(480, 0);
    EXPECT_EQ(ext.m_nFontSizeMain, 20);

    // Loading takes a stored 0 literally, whereas GetBreakPointCSS treats it as missing and falls
    // back.
    ext.m_BreakpointData.SetAt(L"320", L"0|16");
    ext.LoadBreakpointData(320, 0);
    EXPECT_EQ(ext.m_nFontSizeMain, 0);
    EXPECT_EQ(ext.m_nFontSizeSub, 16);
}

TEST(Breakpoints, RulesUseStoredSizesAndFallBackPerField)
{
    CQuorvexExtension ext;
    // The sizes 28 and 22 appear scaled by 96/72: 37.3 is written as 37px and 29.3 as 29px. Each
    // size is used twice, for the text and for the icon width.
    const CString expectedDefault =
        L"#$ID$.open .menu-link .text-item \r\n{\r\n   font-size: 37px;\r\n}\r\n"
        L"#$ID$.open .menu-link .submenu .sub-item \r\n{\r\n   font-size: 29px;\r\n}\r\n"
        L"#$ID$.open .menu-link .text-item .fa-icon\r\n{\r\n   width: 37px;\r\n}\r\n"
        L"#$ID$.open .menu-link .submenu .sub-item .fa-icon\r\n{\r\n   width: 29px;\r\n}\r\n";
    // Breakpoint -1 has the entry "28|22", equal to the current sizes, so the stored and the
    // fallback path must give the same text.
    EXPECT_EQ(ext.GetBreakPointCSS(0, 0, -1, 0), expectedDefault);
    EXPECT_EQ(ext.GetBreakPointCSS(9, 9, 1234, 9), expectedDefault); // no entry: current sizes

    ext.m_BreakpointData.SetAt(L"320", L"0|16"); // main 0 falls back, sub 16 is 21px
    const CString rules = ext.GetBreakPointCSS(0, 0, 320, 0);
    EXPECT_NE(rules.Find(L"   font-size: 37px;"), -1);
    EXPECT_NE(rules.Find(L"   font-size: 21px;"), -1);

    ext.m_BreakpointData.SetAt(L"300", L"30"); // no separator: sub falls back to 22 (29px)
    const CString single = ext.GetBreakPointCSS(0, 0, 300, 0);
    EXPECT_NE(single.Find(L"   font-size: 43px;"), -1);
    EXPECT_NE(single.Find(L"   width: 29px;"), -1);

    // The number 480 is looked up as "480", which does not match "0480", so the current sizes
    // apply instead of 10.
    ext.m_BreakpointData.SetAt(L"0480", L"10|10"); // keys compare as text
    EXPECT_EQ(ext.GetBreakPointCSS(0, 0, 480, 0), expectedDefault);
}

TEST(Breakpoints, AnimationSettingsOnlyChangeTheRecord)
{
    CQuorvexExtension a, b;
    b.m_nAnimation = 0;
    b.m_nDuration = 999;
    b.m_nEasing = 3;
    EXPECT_EQ(a.GetBreakPointCSS(0, 0, -1, 0), b.GetBreakPointCSS(0, 0, -1, 0));
    EXPECT_EQ(a.GetCSS(), b.GetCSS());
    EXPECT_EQ(a.GetHtml(L""), b.GetHtml(L""));
    // Proves that the two objects really differ, without which the equal output above would mean
    // little.
    EXPECT_NE(testsupport::StoreRecord(a), testsupport::StoreRecord(b));
}
} // namespace
