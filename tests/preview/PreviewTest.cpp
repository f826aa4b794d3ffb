// The design-time picture of the trigger button, checked pixel by pixel on the context's buffer.

#include "host/QuorvexExtension.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// Draws the extension into an in-memory device context and compares single pixels with positions
// worked out by hand. CPicture does the drawing in its constructor, so a test must set the
// extension's fields before it builds the picture. The paper colour fills the context first, which
// makes untouched pixels recognisable. One test checks the context's own pen and rectangle rules
// without the extension, and the last one runs the host program on a JSON widget and reads back
// the PNG files it writes.
constexpr COLORREF kPaper = RGB(1, 2, 3); // the host's background, never a widget colour

struct CPicture
{
    CDeviceContext dc;
    CPicture(CQuorvexExtension& ext, RECT rc, int nWidth, int nHeight) : dc(nWidth, nHeight, kPaper)
    {
        ext.Draw(&dc, &rc);
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
};

// Rows of the picture as characters: '.' paper, 'b' background, 'o' outline, 'i' bars.
std::string Row(const CPicture& pic, int y, const CQuorvexExtension& ext)
{
    std::string row;
    for (int x = 0; x < pic.dc.GetWidth(); ++x)
    {
        const COLORREF c = pic.At(x, y);
        // The first match wins, so where two colours are equal the earlier letter is reported:
        // with the default colours the background would read as 'o'. Tests that use rows therefore
        // set distinct colours. A '?' means a colour that belongs to none of the parts, such as a
        // blended edge.
        row += c == kPaper ? '.' : c == ext.m_crIcon ? 'i' : c == ext.m_crBorder ? 'o' : c == ext.m_crBackground ? 'b' : '?';
    }
    return row;
}
} // namespace

TEST(PreviewTest, DefaultsFillTheSquareAndDrawThreeBars)
{
    CQuorvexExtension ext;
    ASSERT_EQ(ext.m_crBackground, ext.m_crBorder); // defaults: the outline shares the background
    CPicture pic(ext, RECT{0, 0, 32, 32}, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // The 24 pixel icon is centred in 32, so it starts at (32 - 24) / 2 = 4 on both axes.
            // A bar is a fifth of the icon high, 4.8 cut down to 4, and the gaps are as high as
            // the bars, which puts the tops at 4, 12 and 20.
            const bool bBar = x >= 4 && x < 28 && ((y >= 4 && y < 8) || (y >= 12 && y < 16) || (y >= 20 && y < 24));
            ASSERT_EQ(pic.At(x, y), bBar ? COLORREF(0xFFFFFF) : COLORREF(0x424242)) << x << "," << y;
        }
}

TEST(PreviewTest, InsideFrameBorderIsDrawnInTheBorderColour)
{
    CQuorvexExtension ext;
    ext.m_nBorderWidth = 3;
    ext.m_crBorder = RGB(200, 0, 0);
    ext.m_crBackground = RGB(0, 0, 200);
    // The context is 4 pixels larger than the rectangle each way, so drawing past the right or
    // bottom edge would show up as missing paper. With a width of 3 the border must fill rows 0 to
    // 2 and 37 to 39, entirely inside the rectangle.
    CPicture pic(ext, RECT{0, 0, 40, 40}, 44, 44);
    EXPECT_EQ(Row(pic, 0, ext), std::string(40, 'o') + "....");
    EXPECT_EQ(Row(pic, 2, ext), std::string(40, 'o') + "....");
    EXPECT_EQ(Row(pic, 3, ext), "ooo" + std::string(34, 'b') + "ooo....");
    EXPECT_EQ(Row(pic, 39, ext), std::string(40, 'o') + "....");
    EXPECT_EQ(Row(pic, 40, ext), std::string(44, '.')); // the bottom edge is exclusive
    EXPECT_EQ(Row(pic, 37, ext), std::string(40, 'o') + "....");
    EXPECT_EQ(Row(pic, 36, ext), "ooo" + std::string(34, 'b') + "ooo....");
}

TEST(PreviewTest, BorderRadiusRoundsTheCornersWithSixteenPixelEllipses)
{
    CQuorvexExtension ext;
    ext.m_nBorderRadius = 8;
    ext.m_nBorderWidth = 1;
    ext.m_crBorder = RGB(200, 0, 0);
    CPicture pic(ext, RECT{0, 0, 40, 40}, 40, 40);
    // The corner ellipse spans 16 pixels: the straight edges start 8 pixels from each corner.
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {39, 0}, {0, 39}, {39, 39}, {38, 38}, {3, 0}, {0, 3}})
        EXPECT_EQ(pic.At(x, y), kPaper) << x << "," << y;
    for (auto [x, y] : {std::pair{8, 0}, {31, 0}, {0, 8}, {39, 31}, {20, 39}, {2, 2}, {37, 37}})
        EXPECT_EQ(pic.At(x, y), ext.m_crBorder) << x << "," << y;
    EXPECT_EQ(pic.At(4, 4), ext.m_crBackground);
    // A square corner would have covered the pixels the ellipse leaves out.
    int nLeftOut = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            nLeftOut += pic.At(x, y) == kPaper;
    // A quarter circle of radius 8 leaves about 64 - 50 = 14 of the 64 corner pixels uncovered.
    // The limits allow for different rasterising but still reject a square corner, which leaves
    // out none.
    EXPECT_GT(nLeftOut, 8);
    EXPECT_LT(nLeftOut, 20);
}

TEST(PreviewTest, BarsFollowIconSizeAndCentreInOffsetRectangles)
{
    struct Case
    {
        int nIconSize;
        RECT rc;
        int nBarLeft, nBarRight; // exclusive right
        int nBarHeight, nFirstTop;
    };
    // 25 x 0.2 is 5 and 10 x 0.2 is 2 in single precision; narrow rectangles let the bars
    // overhang, the odd pixel going to the right.
    const Case cases[] = {
        {24, {0, 0, 32, 32}, 4, 28, 4, 4},
        {25, {0, 0, 33, 33}, 4, 29, 5, 4},
        {10, {10, 20, 30, 40}, 15, 25, 2, 25},
        {24, {0, 0, 20, 32}, -2, 22, 4, 4},
        {24, {5, 0, 26, 32}, 4, 28, 4, 4},
    };
    // The context is 48 pixels square so that it holds every rectangle in the table. In the last
    // case the width is 21 and the icon 24: half of -3 is cut to -1, so the bars run from 5 - 1 =
    // 4 to 28, one pixel over on the left and two on the right.
    for (const Case& c : cases)
    {
        CQuorvexExtension ext;
        ext.m_nIconSize = c.nIconSize;
        ext.m_crIcon = RGB(255, 255, 0);
        CPicture pic(ext, c.rc, 48, 48);
        for (int bar = 0; bar < 3; ++bar)
        {
            // Bars and gaps are equally high, so tops lie two bar heights apart: 25, 29 and 33 for
            // the icon size 10.
            const int top = c.nFirstTop + bar * 2 * c.nBarHeight;
            // Runs one pixel past each end of the bar, so a bar that is too wide fails as well as
            // one that is too narrow.
            for (int x = c.nBarLeft - 1; x <= c.nBarRight; ++x)
            {
                // A bar that overhangs on the left starts at -2, and those columns do not exist in
                // the picture.
                if (x < 0)
                    continue;
                const bool bInside = x >= c.nBarLeft && x < c.nBarRight;
                EXPECT_EQ(pic.At(x, top) == ext.m_crIcon, bInside) << c.nIconSize << " x " << x << " bar " << bar;
                EXPECT_EQ(pic.At(x, top + c.nBarHeight - 1) == ext.m_crIcon, bInside);
            }
            EXPECT_NE(pic.At(c.nBarLeft + 1, top - 1), ext.m_crIcon) << c.nIconSize << " bar " << bar;
            EXPECT_NE(pic.At(c.nBarLeft + 1, top + c.nBarHeight), ext.m_crIcon) << c.nIconSize << " bar " << bar;
        }
    }
}

TEST(PreviewTest, ContextGetsItsOwnPenAndBrushBackAndObjectIsUnchanged)
{
    CQuorvexExtension ext;
    ext.m_nBorderWidth = 2;
    CDeviceContext dc(32, 32);
    // The pointers are compared, not the colours or widths: Draw has to select the very same
    // objects back into the context before it returns.
    CPen* pPen = dc.GetCurrentPen();
    CBrush* pBrush = dc.GetCurrentBrush();
    const RECT rc{0, 0, 32, 32};
    ext.Draw(&dc, &rc);
    EXPECT_EQ(dc.GetCurrentPen(), pPen);
    EXPECT_EQ(dc.GetCurrentBrush(), pBrush);
    EXPECT_EQ(ext.m_nBorderWidth, 2);
    EXPECT_EQ(ext.m_nIconSize, 24);
}

TEST(DeviceContextTest, SolidWidePenIsCentredOnTheOutline)
{
    CDeviceContext dc(20, 20, kPaper);
    CPen pen(PS_SOLID, 3, RGB(9, 9, 9));
    CBrush brush(RGB(7, 7, 7));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    // The outline runs through pixels 5 and 14, because the right and bottom edges are exclusive.
    // A pen 3 wide adds one pixel on either side of it, covering 4 to 6 and 13 to 15, and the
    // brush fills what is left, 7 to 12.
    dc.Rectangle(5, 5, 15, 15);
    EXPECT_EQ(dc.GetPixel(3, 10), kPaper);
    EXPECT_EQ(dc.GetPixel(4, 10), RGB(9, 9, 9));   // one pixel outside the rectangle
    EXPECT_EQ(dc.GetPixel(6, 10), RGB(9, 9, 9));
    EXPECT_EQ(dc.GetPixel(7, 10), RGB(7, 7, 7));
    EXPECT_EQ(dc.GetPixel(15, 10), RGB(9, 9, 9));  // and one beyond the exclusive right edge
    EXPECT_EQ(dc.GetPixel(16, 10), kPaper);
}

namespace
{
std::string TempPath(const char* pszName)
{
    // The process id keeps test runs that share the temporary directory from overwriting each
    // other's files.
    return (std::filesystem::temp_directory_path() / (std::string("tiervane-preview-") + std::to_string(::getpid()) + "-" + pszName)).string();
}

int Host(const std::string& strArgs)
{
    // Gives the raw status from std::system, so callers compare it only with 0. The host's path is
    // quoted here, but paths inside the arguments must be quoted by the caller.
    return std::system((std::string("\"") + TIERVANE_HOST_PATH + "\" " + strArgs + " >/dev/null 2>&1").c_str());
}
} // namespace

TEST(PreviewHostTest, HostWritesThePreviewAndTheToolbarAsPng)
{
    const std::string strWidget = TempPath("widget.json"), strPng = TempPath("preview.png"), strBar = TempPath("bar.png");
    {
        // The inner block closes the stream, so the file is complete on disk before the host opens
        // it.
        std::ofstream out(strWidget);
        out << R"({"m_nBorderWidth": 2, "m_crBorder": 255, "m_nIconSize": 10})";
    }
    ASSERT_EQ(Host("preview \"" + strWidget + "\" --rect 30x20 --png \"" + strPng + "\""), 0);
    const QImage image(QString::fromStdString(strPng));
    ASSERT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));       // the border, COLORREF 255 is red
    EXPECT_EQ(image.pixel(1, 10), qRgb(255, 0, 0));
    // The JSON names three fields only; the background keeps its default grey.
    EXPECT_EQ(image.pixel(2, 10), qRgb(0x42, 0x42, 0x42));
    // The icon of 10 is centred in 30 x 20, giving left (30 - 10) / 2 = 10 and top (20 - 10) / 2 =
    // 5, with bars 10 x 0.2 = 2 high.
    EXPECT_EQ(image.pixel(10, 5), qRgb(255, 255, 255));  // first bar: x 10..19, y 5..6
    EXPECT_EQ(image.pixel(19, 6), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 6), qRgb(0x42, 0x42, 0x42));
    EXPECT_EQ(image.pixel(10, 7), qRgb(0x42, 0x42, 0x42));

    ASSERT_EQ(Host("toolbar --png \"" + strBar + "\""), 0);
    EXPECT_EQ(QImage(QString::fromStdString(strBar)).size(), QSize(16, 16));

    EXPECT_NE(Host("preview \"" + strWidget + "\""), 0); // no --png
    EXPECT_NE(Host("preview /nonexistent.qvx --png \"" + strPng + "\""), 0);
    for (const std::string& s : {strWidget, strPng, strBar})
        std::remove(s.c_str());
}
