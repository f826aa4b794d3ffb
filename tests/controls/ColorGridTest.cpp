// The colour popup's geometry and navigation, without a window.

#include "controls/ColorGrid.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Checks the arithmetic of CColorGrid and its colour table on plain numbers, so no application
// object or window is needed. A grid is built from a resolution, an edge width, a text width and a
// text height, and its rectangles follow from these. Cells are numbered left to right, 14 to a
// row, from 0 to 139, and kMore stands for the custom row below them. Colour lookup, hit testing
// and arrow keys answer in these same numbers, so a change to the numbering shows up in several
// tests at once.
constexpr int kMore = CColorGrid::kMoreColors;
}

TEST(ColorGridTest, TableHoldsOneCellPerColour)
{
    // A set drops duplicates, so its size matches kNamedColorCount only while no two entries share
    // a colour.
    std::set<COLORREF> values;
    for (const CNamedColor& c : NamedColorTable)
        values.insert(c.crColor);
    EXPECT_EQ(values.size(), size_t(kNamedColorCount));
    struct Row
    {
        int nCell;
        const wchar_t* pszName;
        COLORREF cr;
    };
    // Fuchsia and Magenta, like Aqua and Cyan, differ by one step in each lit channel (0xFE
    // against 0xFF). With equal values FindColor could not return both 40 and 54.
    const Row rows[] = {{0, L"Black", RGB(0, 0, 0)},
                        {14, L"Dark Slate Gray", RGB(0x4F, 0x4F, 0x4F)},
                        {40, L"Fuchsia", RGB(0xFE, 0x00, 0xFE)},
                        {54, L"Magenta", RGB(0xFF, 0x00, 0xFF)},
                        {123, L"Aqua", RGB(0x00, 0xFE, 0xFE)},
                        {137, L"Cyan", RGB(0x00, 0xFF, 0xFF)},
                        {139, L"Sea Shell", RGB(0xFF, 0xF5, 0xEE)}};
    for (const Row& r : rows)
    {
        EXPECT_STREQ(NamedColorTable[r.nCell].pszName, r.pszName);
        EXPECT_EQ(NamedColorTable[r.nCell].crColor, r.cr) << r.nCell;
        EXPECT_EQ(CColorGrid::FindColor(r.cr), r.nCell);
    }
    EXPECT_EQ(CColorGrid::FindColor(RGB(1, 2, 3)), kMore);
    EXPECT_EQ(CColorGrid::kRows, 10);
}

TEST(ColorGridTest, ScalingStartsAboveTenPercent)
{
    // 105 is 9.4 percent above 96 and leaves 18 alone, although 18 * 105 / 96 is 19.7. 106 is 10.4
    // percent above, so 19.9 becomes 20. At 120 the exact 22.5 rounds up to 23, and 72 does not
    // shrink the box.
    const std::pair<int, int> cases[] = {{96, 18}, {100, 18}, {105, 18}, {106, 20}, {120, 23}, {144, 27}, {192, 36}, {72, 18}};
    for (auto [nDpi, nBox] : cases)
    {
        EXPECT_EQ(CColorGrid::Scale(18, nDpi), nBox) << nDpi;
        EXPECT_EQ(CColorGrid(nDpi, 2, 60, 13).GetBoxSize(), nBox) << nDpi;
    }
    EXPECT_EQ(CColorGrid(120, 2, 60, 13).GetMargin(), 3); // 2.5 rounds up
}

TEST(ColorGridTest, LayoutAtNinetySixDotsPerInch)
{
    const CColorGrid grid(96, 2, 70, 13);
    EXPECT_EQ(grid.GetBoxSize(), 18);
    EXPECT_EQ(grid.GetMargin(), 2);
    EXPECT_EQ(grid.GetCellRect(0), QRect(2, 2, 18, 18));
    EXPECT_EQ(grid.GetCellRect(15), QRect(20, 20, 18, 18));
    // 139 = 9 * 14 + 13, the last column of the last row.
    EXPECT_EQ(grid.GetCellRect(139), QRect(13 * 18 + 2, 9 * 18 + 2, 18, 18));
    // Grid 256 x 184; the row is 13 + 8 + 2 = 23 high below a margin, and the window adds two margins.
    EXPECT_EQ(grid.GetMoreRect(), QRect(2, 184, 252, 25));
    EXPECT_EQ(grid.GetWindowSize(), QSize(256, 184 + 4 + 25));
    // A text wider than the grid widens the window.
    EXPECT_EQ(CColorGrid(96, 2, 300, 13).GetWindowSize().width(), 304);
    // Edges so wide that no swatch would remain make the cells larger.
    EXPECT_EQ(CColorGrid(96, 6, 70, 13).GetBoxSize(), 5 + 2 + 12);
}

TEST(ColorGridTest, HitTestsFindCellsAndTheCustomRow)
{
    const CColorGrid grid(96, 2, 70, 13);
    // Cell 0 covers 2 to 19 both ways, so 19 still hits it and 20 belongs to the next cell. The
    // window is 256 x 213, which puts x = 258 and y = 300 outside.
    const std::pair<QPoint, int> cases[] = {
        {{2, 2}, 0},     {{19, 19}, 0},    {{20, 2}, 1},        {{255 - 2, 2}, 13}, {{2, 20}, 14},
        {{100, 190}, kMore},              {{0, 0}, 0}, // the margin counts to the cell beside it
        {{258, 10}, CColorGrid::kUnchanged}, {{10, 300}, CColorGrid::kUnchanged}, {{-30, 5}, CColorGrid::kUnchanged},
        {{13 * 18 + 5, 9 * 18 + 5}, 139},
    };
    for (auto [pt, nCell] : cases)
        EXPECT_EQ(grid.HitTest(pt), nCell) << pt.x() << "," << pt.y();
}

TEST(ColorGridTest, ArrowKeysWalkTheGridAndTheCustomRow)
{
    struct Case
    {
        int nFrom;
        int nKey;
        int nTo;
    };
    // Up and Down step by 14: 125 reaches 139, but 126 would reach 140 and goes to the custom row
    // instead. Leaving that row wraps to cell 0 or 139. From -1, no cell, each arrow lands on the
    // custom row, and a key that is no arrow changes nothing.
    const Case cases[] = {
        {0, Qt::Key_Down, 14},       {125, Qt::Key_Down, 139},    {126, Qt::Key_Down, kMore}, {kMore, Qt::Key_Down, 0},
        {-1, Qt::Key_Down, kMore},   {14, Qt::Key_Up, 0},         {3, Qt::Key_Up, kMore},     {kMore, Qt::Key_Up, 139},
        {-1, Qt::Key_Up, kMore},     {13, Qt::Key_Right, 14},     {139, Qt::Key_Right, kMore}, {kMore, Qt::Key_Right, 0},
        {-1, Qt::Key_Right, kMore},  {14, Qt::Key_Left, 13},      {0, Qt::Key_Left, kMore},   {kMore, Qt::Key_Left, 139},
        {-1, Qt::Key_Left, kMore},   {5, Qt::Key_Home, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColorGrid::Move(c.nFrom, c.nKey), c.nTo) << c.nFrom << " key " << c.nKey;
}

TEST(ColorGridTest, PopupIsKeptOnTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    const int nPicker = 20;
    struct Case
    {
        QRect rc;
        QRect expected;
    };
    // Of the last case: 500 + 213 passes 600, so the popup's top becomes 500 - 213 - 20 = 267. It
    // then ends at 480, where a picker 20 high with its bottom at 500 begins.
    const Case cases[] = {
        {{100, 100, 256, 213}, {100, 100, 256, 213}},
        {{700, 100, 256, 213}, {800 - 256, 100, 256, 213}},       // past the right edge: moved left
        {{-40, 100, 256, 213}, {0, 100, 256, 213}},               // left of the screen: moved right
        {{100, 500, 256, 213}, {100, 500 - 213 - 20, 256, 213}},  // past the bottom: above the picker
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColorGrid::KeepOnScreen(c.rc, screen, nPicker), c.expected) << c.rc.x() << "," << c.rc.y();
}
