// The widget's stylesheet: the whole default text against a file written from the rule tables,
// then the rows that depend on settings, menu shape and widget size.

#include "OutputTestSupport.h"
#include "output/StylesheetText.h"

#include <climits>

#include <algorithm>

using namespace outputtest;

// Checks the generated stylesheet as text, with the $ID$ placeholder still in it. The full default
// output is compared once against a stored file; the other tests change a few settings or the
// menu's shape, generate again and look at the rows that should react. Several of them read rows
// by fixed zero-based position, so a row inserted early in the stylesheet shifts their indexes,
// while others find rows by their selector or count exact lines. Each test builds its own
// extension object, so settings don't carry over between tests.
TEST(Stylesheet, DefaultsMatchTheCheckedInText)
{
    CQuorvexExtension ext;
    SetRect(ext, 40, 40);
    ExpectSameLines(ext.GetCSS(), ReadData("default-40x40.css"));
}

TEST(Stylesheet, ButtonGeometryFollowsWidgetAndBorder)
{
    const struct
    {
        int nWidth, nHeight, nBorder, nIcon;
        // With integer division, a bar is a fifth of the icon high, and left is (width - 2 *
        // border - icon) / 2. The first bar's top is (height - icon) / 2 - border, and the next
        // two follow at steps of twice the bar height. For 40x30 with border 2 and icon 10: left
        // 26 / 2 = 13, height 2, tops 10 - 2 = 8, then 12 and 16. The last value is half the icon,
        // 5.
        const wchar_t *pszLeft, *pszHeight, *pszTop, *pszMiddle, *pszBottom, *pszHalf;
    } cases[] = {
        {40, 40, 0, 24, L"   left: 8px;", L"   height: 4px;", L"   top: 8px;", L"   top: 16px;", L"   top: 24px;", L"   top: 12px;"},
        {41, 41, 1, 24, L"   left: 7px;", L"   height: 4px;", L"   top: 7px;", L"   top: 15px;", L"   top: 23px;", L"   top: 12px;"},
        // -1 / 2 truncates to 0 for the left edge, while the top takes the border off after halving.
        {25, 25, 1, 24, L"   left: 0px;", L"   height: 4px;", L"   top: -1px;", L"   top: 7px;", L"   top: 15px;", L"   top: 12px;"},
        {16, 16, 0, 24, L"   left: -4px;", L"   height: 4px;", L"   top: -4px;", L"   top: 4px;", L"   top: 12px;", L"   top: 12px;"},
        // Below five pixels the bars have no height and share one top.
        {40, 40, 0, 4, L"   left: 18px;", L"   height: 0px;", L"   top: 18px;", L"   top: 18px;", L"   top: 18px;", L"   top: 2px;"},
        {40, 30, 2, 10, L"   left: 13px;", L"   height: 2px;", L"   top: 8px;", L"   top: 12px;", L"   top: 16px;", L"   top: 5px;"},
    };
    for (const auto& c : cases)
    {
        CQuorvexExtension ext;
        SetRect(ext, c.nWidth, c.nHeight);
        ext.m_nBorderWidth = c.nBorder;
        ext.m_nIconSize = c.nIcon;
        const auto lines = Lines(ext.GetCSS());
        SCOPED_TRACE(testing::Message() << c.nWidth << "x" << c.nHeight << " border " << c.nBorder << " icon " << c.nIcon);
        ASSERT_GT(lines.size(), 57u);
        // Rows 41-43 size the bars, 47, 52 and 56 place them.
        EXPECT_EQ(lines[40], CString(c.pszLeft));
        EXPECT_EQ(lines[41], L"   width: " + IntToString(c.nIcon) + L"px;");
        EXPECT_EQ(lines[42], CString(c.pszHeight));
        EXPECT_EQ(lines[46], CString(c.pszTop));
        EXPECT_EQ(lines[51], CString(c.pszMiddle));
        EXPECT_EQ(lines[55], CString(c.pszBottom));
        EXPECT_EQ(lines[88], CString(c.pszHalf));
    }
}

TEST(Stylesheet, SettingsInsertedIntoButtonAndFontRules)
{
    CQuorvexExtension ext;
    SetRect(ext, 40, 40);
    // At 500 the radius turns into the percentage 50%; one below, it is still written in pixels.
    ext.m_nBorderRadius = 500;
    EXPECT_EQ(Lines(ext.GetCSS())[4], CString(L"   border-radius: 50%;"));
    ext.m_nBorderRadius = 499;
    EXPECT_EQ(Lines(ext.GetCSS())[4], CString(L"   border-radius: 499px;"));

    // Colours hold red in the lowest byte, so the hex digits come out in reverse byte order:
    // 0x123456 has red 56, green 34 and blue 12, which gives #563412.
    ext.m_crBackground = 0x00123456;
    ext.m_crBorder = 0xFF0000FF; // the top byte plays no part
    ext.m_nBorderWidth = 3;
    ext.m_strFontName = L"Times New Roman";
    const auto lines = Lines(ext.GetCSS());
    EXPECT_EQ(lines[2], CString(L"   background: #563412;"));
    EXPECT_EQ(lines[3], CString(L"   border: 3px solid #FF0000;"));
    EXPECT_EQ(lines[116], CString(L"   font-family: Times New Roman;"));

    // The style works as two independent bits: 1 adds italic, 2 adds bold, and 3 sets both.
    const struct
    {
        int nStyle;
        const wchar_t *pszWeight, *pszStyle;
    } styles[] = {{0, L"   font-weight: normal;", L"   font-style: normal;"},
                  {1, L"   font-weight: normal;", L"   font-style: italic;"},
                  {2, L"   font-weight: bold;", L"   font-style: normal;"},
                  {3, L"   font-weight: bold;", L"   font-style: italic;"}};
    for (const auto& s : styles)
    {
        ext.m_nFontStyle = s.nStyle;
        const auto styled = Lines(ext.GetCSS());
        EXPECT_EQ(styled[117], CString(s.pszWeight)) << s.nStyle;
        EXPECT_EQ(styled[118], CString(s.pszStyle)) << s.nStyle;
    }
}

TEST(Stylesheet, ItemShareWrittenWithFiveDecimals)
{
    // Each share is 100 divided by the number of items, rounded to at most five decimals with
    // trailing zeros dropped: 100 / 6 gives 16.66667, and 100 / 8 gives 12.5 rather than 12.50000.
    const std::pair<int, const wchar_t*> shares[] = {{1, L"100"},     {3, L"33.33333"}, {4, L"25"},
                                                     {6, L"16.66667"}, {7, L"14.28571"}, {8, L"12.5"}};
    for (const auto& [nItems, pszShare] : shares)
    {
        CQuorvexExtension ext;
        ext.m_Items.RemoveAll();
        ext.m_Items.SetSize(nItems);
        const CString css = ext.GetCSS();
        const auto lines = Lines(css);
        // The selector occurs in two forms that differ only in indentation: the plain rule shares
        // out the width, the indented one the height. The trailing space belongs to the generated
        // line and must stay for the exact match.
        const auto column = std::find(lines.begin(), lines.end(), CString(L"#$ID$.open .menu-link "));
        const auto row = std::find(lines.begin(), lines.end(), CString(L"   #$ID$.open .menu-link "));
        ASSERT_TRUE(column != lines.end() && row != lines.end());
        EXPECT_EQ(column[2], L"   width: " + CString(pszShare) + L"%;") << nItems;
        EXPECT_EQ(row[3], L"      height: " + CString(pszShare) + L"%;") << nItems;
        // One numbered rule per item: the rule for the last item is there once, and none exists
        // beyond it.
        EXPECT_EQ(CountLine(css, L"#$ID$.open .menu-link:nth-child(" + IntToString(nItems) + L") "), 1);
        EXPECT_EQ(CountLine(css, L"#$ID$.open .menu-link:nth-child(" + IntToString(nItems + 1) + L") "), 0);
    }
}

TEST(Stylesheet, MenuShapeDecidesRepeatedAndOptionalRows)
{
    CQuorvexExtension ext;
    SetRect(ext, 40, 40);
    const CString strFull = ext.GetCSS();

    // No items: the share rows and both repeated groups go; nothing else changes.
    ext.m_Items.RemoveAll();
    const CString strEmpty = ext.GetCSS();
    std::vector<CString> expected;
    const auto full = Lines(strFull);
    // Builds the expected text by cutting the item-dependent rows out of the full one. An item's
    // rule takes five lines and a sub-item's four; the loop's own increment skips one of them,
    // hence the jumps of 4 and 3. The 25% rows are the shares of the four default items.
    for (size_t i = 0; i < full.size(); ++i)
    {
        if (full[i].Find(L".menu-link:nth-child(") >= 0)
            i += 4;
        else if (full[i].Find(L".sub-item:nth-child(") >= 0)
            i += 3;
        else if (full[i] != L"   width: 25%;" && full[i] != L"      height: 25%;")
            expected.push_back(full[i]);
    }
    // Guards the filter itself: 2 share rows, 4 item rules of 5 lines and 4 sub-item rules of 4
    // lines make 38 lines fewer.
    EXPECT_EQ(expected.size(), full.size() - 2 - 4 * 5 - 4 * 4);
    EXPECT_EQ(Lines(strEmpty), expected);
    EXPECT_EQ(CountLine(strEmpty, L"   animation-duration: 600ms;"), 0);
    EXPECT_EQ(CountLine(strEmpty, L"   animation-duration: 1000ms;"), 0);
    EXPECT_EQ(Lines(strEmpty).back(), CString(L"}"));
    EXPECT_TRUE(strEmpty.Right(60).Find(L"   width: 29px;\r\n}\r\n") >= 0);

    // The sub-item rules follow the longest panel, not the total: 2 and 5 give five.
    ext.m_Items.SetSize(2);
    ext.m_Items[0].m_SubItems.SetSize(2);
    ext.m_Items[1].m_SubItems.SetSize(5);
    const CString css = ext.GetCSS();
    EXPECT_EQ(CountLine(css, L"#$ID$.open .menu-link:hover.active .submenu .sub-item:nth-child(5)"), 1);
    EXPECT_EQ(CountLine(css, L"#$ID$.open .menu-link:hover.active .submenu .sub-item:nth-child(6)"), 0);
    EXPECT_EQ(CountLine(css, L"   animation-duration: 1800ms;"), 1);
    // An item without a colour shows white.
    EXPECT_EQ(CountLine(css, L"   background-color: #FFFFFF;"), 2);

    // Items without sub-items only: no per-sub-item rules at all.
    ext.m_Items[0].m_SubItems.RemoveAll();
    ext.m_Items[1].m_SubItems.RemoveAll();
    // With the longest panel at zero, the repeated group is left out entirely.
    EXPECT_EQ(ext.GetCSS().Find(L".sub-item:nth-child("), -1);
}

TEST(Stylesheet, BreakpointAndTextColourGoInUnchecked)
{
    CQuorvexExtension ext;
    ext.m_strBreakpoint = L"";
    ext.m_crText = 0x000000;
    ext.m_nFontSizeMain = 7;
    ext.m_nFontSizeSub = 97;
    const CString css = ext.GetCSS();
    // An empty breakpoint is inserted as it is, which leaves "max-width: px". The two counts cover
    // lines with and without a trailing space, which the exact comparison keeps apart.
    EXPECT_EQ(CountLine(css, L"@media screen and (max-width: px) "), 5);
    EXPECT_EQ(CountLine(css, L"@media screen and (max-width: px)"), 4);
    // Inside the embedded SVG the colour's # has to be written as %23, because a bare # would
    // start a URL fragment.
    EXPECT_GE(css.Find(L"fill='%23000000' viewBox="), 0);
    EXPECT_EQ(CountLine(css, L"   font-size: 9.3px;"), 1);
    EXPECT_EQ(CountLine(css, L"   font-size: 12px;"), 1);
    EXPECT_EQ(CountLine(css, L"   width: 9.3px;"), 1);
}

TEST(Stylesheet, IconRulesForBothPublishedLevels)
{
    // Top-level icons keep their rules exactly; sub-item icons follow, each name once.
    struct Shape
    {
        std::vector<const wchar_t*> top;                // icon of each top-level item ("" none)
        std::vector<std::vector<const wchar_t*>> subs; // icons of the sub-items of item n
        const wchar_t* pszDeep;                        // icon of a third-level item under item 0's first sub-item
        std::vector<const wchar_t*> classes;           // the :before selectors, in order
    };
    // Top-level names come first, then those of the sub-items in menu order, and a name already
    // seen is skipped. Names are compared with case, so "Home" and "home" both stay. In "3d
    // rotation" the space becomes a hyphen, and the leading digit is escaped because a CSS class
    // name can't start with one: \33 is the code of "3", and the space after it ends the escape.
    const Shape cases[] = {
        {{L"home", L"", L"star", L"home"}, {}, L"", {L"home", L"star"}},
        {{L"home"}, {{L"star", L"home", L"3d rotation", L"star"}}, L"", {L"home", L"star", L"\\33 d-rotation"}},
        {{L"", L"cloud"}, {{L"star"}, {L"moon", L"cloud"}}, L"", {L"cloud", L"star", L"moon"}},
        {{L""}, {{L"star"}}, L"", {L"star"}},
        {{L"Home", L"home"}, {}, L"", {L"Home", L"home"}},
        // The third level is never published, so its icon gets no rule either.
        {{L""}, {{L""}}, L"ghost", {}},
    };
    for (const auto& c : cases)
    {
        CQuorvexExtension ext;
        SetRect(ext, 40, 40);
        ext.m_strIconFont = L"Material Icons";
        ext.m_Items.RemoveAll();
        for (size_t n = 0; n < c.top.size(); ++n)
        {
            CMenuItem item;
            item.m_strIcon = c.top[n];
            // The list of sub-items may be shorter than the menu; items past its end get none.
            if (n < c.subs.size())
                for (const wchar_t* pszIcon : c.subs[n])
                {
                    CMenuItem sub;
                    sub.m_strIcon = pszIcon;
                    item.m_SubItems.Add(sub);
                }
            ext.m_Items.Add(item);
        }
        // A case with a third-level icon must give item 0 at least one sub-item, since the code
        // below indexes it directly.
        if (*c.pszDeep)
        {
            CMenuItem deep;
            deep.m_strIcon = c.pszDeep;
            ext.m_Items[0].m_SubItems[0].m_SubItems.Add(deep);
        }
        std::vector<CString> classes;
        // Prefix and suffix are seven characters each, so dropping 14 leaves the bare class name:
        // "#$ID$ .home:before" gives "home".
        for (const CString& line : Lines(ext.GetCSS()))
            if (line.Left(7) == L"#$ID$ ." && line.Right(7) == L":before")
                classes.push_back(line.Mid(7, line.GetLength() - 14));
        std::vector<CString> expected(c.classes.begin(), c.classes.end());
        EXPECT_EQ(classes, expected) << text::ToUtf8(c.top.front());
        // No icon on the published levels: not even the sizing rule.
        EXPECT_EQ(CountLine(ext.GetCSS(), L"#$ID$ li i"), expected.empty() ? 0 : 1);
    }
}

TEST(Stylesheet, TopLevelIconsAloneKeepTheirText)
{
    // A sub-item icon adds its rules after all those of the top-level icons.
    CQuorvexExtension ext;
    SetRect(ext, 40, 40);
    const CString strPlain = ext.GetCSS();
    ext.m_Items[0].m_strIcon = L"home";
    // The same icon on two items, yet the sizing rule below is expected only once. With the
    // default icon font no :before rule accompanies it.
    ext.m_Items[3].m_strIcon = L"home";
    const CString css = ext.GetCSS();
    // Icon rules are appended at the very end, so the stylesheet without icons must be an
    // unchanged prefix of the one with them.
    EXPECT_EQ(css.Left(strPlain.GetLength()), strPlain);
    const CString strSizing(L"#$ID$ li i\r\n{\r\n   font-size: 37px;\r\n   width: 39px;\r\n}\r\n");
    EXPECT_EQ(css.Mid(strPlain.GetLength()), strSizing);

    ext.m_strIconFont = L"Material Icons";
    // Taken again after the font change, because this font adds a :before rule for each icon name
    // and the earlier text is no longer a valid baseline.
    const CString strTopOnly = ext.GetCSS();
    ext.m_Items[1].m_SubItems[2].m_strIcon = L"star";
    // "home" already has its rule from the top level, so "star" alone adds text.
    ext.m_Items[2].m_SubItems[0].m_strIcon = L"home";
    const CString strWithSubs = ext.GetCSS();
    EXPECT_EQ(strWithSubs.Left(strTopOnly.GetLength()), strTopOnly);
    EXPECT_EQ(strWithSubs.Mid(strTopOnly.GetLength()), CString(L"#$ID$ .star:before\r\n{\r\n   content: \"\\e838\";\r\n}\r\n"));
}
