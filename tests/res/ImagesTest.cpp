// The toolbar picture and the icons as the module ships them.

#include "controls/QtTestApp.h"
#include "host/QuorvexExtension.h"
#include "platform/BitmapImage.h"
#include "res/IconImages.h"
#include "res/Resources.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
int Brightness(QRgb c)
{
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}
} // namespace

TEST(ImagesTest, ToolbarBitmapShowsThreeBarsOnTheButtonGrey)
{
    TestApp();
    // The caller owns the returned bitmap, so the smart pointer deletes it even when an ASSERT
    // leaves the test early.
    std::unique_ptr<CBitmap> pBitmap(GetToolbarBitmap());
    ASSERT_TRUE(pBitmap);
    ASSERT_EQ(pBitmap->GetWidth(), 16);
    ASSERT_EQ(pBitmap->GetHeight(), 16);
    const QImage image = ToImage(*pBitmap);
    EXPECT_TRUE(image.scaled(image.size() * 8).save(GrabPath("toolbar_x8.png")));

    // Down the middle: grey, then three white runs separated by grey.
    std::string column;
    for (int y = 0; y < 16; ++y)
    {
        const int b = Brightness(image.pixel(8, y));
        // Sorts each pixel by brightness: above 230 is white, 57 to 75 is the button grey, and 77
        // to 230 is a blended edge. The grey 0x42 is 66, well inside its band.
        column += b > 230 ? 'W' : (b > 0x38 && b < 0x4C) ? 'g' : b > 0x4C && b <= 230 ? '~' : '?';
    }
    // Blended pixels are dropped and equal neighbours merged, so "gg~WW~g" becomes "gWg" and the
    // bars' exact thickness and smoothing do not matter.
    std::string runs;
    for (char c : column)
        if (c != '~' && (runs.empty() || runs.back() != c))
            runs += c;
    // Whatever lies above the first grey pixel is skipped. A '?' after it stays in the runs and
    // fails the comparison.
    EXPECT_EQ(runs.substr(runs.find('g')), "gWgWgWg") << column;
    EXPECT_EQ(pBitmap->GetPixel(2, 8), RGB(0x42, 0x42, 0x42));
}

TEST(ImagesTest, IconsComeInThreeSizesWithTransparentCorners)
{
    TestApp();
    const int ids[] = {res::IDI_MENU, res::IDI_ITEM, res::IDI_FOLDER};
    // Each row holds the three sizes with gaps of 4, starting at x = 4, 24 and 52, which makes 88
    // wide. A row is 36 high, the largest icon plus 2 above and below.
    QImage sheet(16 + 24 + 32 + 4 * 4, 3 * 36, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    for (int row = 0; row < 3; ++row)
    {
        int x = 4;
        for (int nSize : {16, 24, 32})
        {
            const QImage icon = res::LoadIconImage(ids[row], nSize);
            // A null image has no pixels to read, so the test stops here.
            ASSERT_FALSE(icon.isNull()) << ids[row] << " " << nSize;
            EXPECT_EQ(icon.size(), QSize(nSize, nSize));
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << ids[row] << " " << nSize;
            EXPECT_EQ(qAlpha(icon.pixel(nSize / 2, nSize / 2)), 255) << ids[row] << " " << nSize;
            for (int y = 0; y < nSize; ++y)
                for (int i = 0; i < nSize; ++i)
                {
                    const QRgb c = icon.pixel(i, y);
                    const int a = qAlpha(c);
                    // Blends the icon over white: alpha 0 gives 255, alpha 255 the icon's own
                    // colour, and black at alpha 128 gives 127.
                    sheet.setPixel(x + i, row * 36 + 2 + y,
                                   qRgb((qRed(c) * a + 255 * (255 - a)) / 255, (qGreen(c) * a + 255 * (255 - a)) / 255,
                                        (qBlue(c) * a + 255 * (255 - a)) / 255));
                }
            x += nSize + 4;
        }
    }
    EXPECT_TRUE(sheet.save(GrabPath("icons.png")));
    EXPECT_TRUE(sheet.scaled(sheet.size() * 4).save(GrabPath("icons_x4.png")));

    // Three different pictures.
    EXPECT_NE(res::LoadIconImage(res::IDI_MENU, 32), res::LoadIconImage(res::IDI_ITEM, 32));
    EXPECT_NE(res::LoadIconImage(res::IDI_ITEM, 32), res::LoadIconImage(res::IDI_FOLDER, 32));
}

TEST(ImagesTest, OtherSizesAreScaledAndUnknownIconsAreNull)
{
    EXPECT_EQ(res::LoadIconImage(res::IDI_FOLDER, 48).size(), QSize(48, 48));
    EXPECT_EQ(res::LoadIconImage(res::IDI_FOLDER, 20).size(), QSize(20, 20));
    EXPECT_TRUE(res::LoadIconImage(4711, 16).isNull());
    EXPECT_TRUE(res::LoadIconImage(res::IDB_TOOLBAR, 16).isNull()); // a bitmap, not an icon
}

TEST(ImagesTest, TreeIconSizeFollowsTheScreenResolution)
{
    // Only exactly 96 gives 16 here. The lower 72 and 95 give 24, just as 97 to 191 do, and 192
    // starts the 32 size.
    const std::pair<int, int> cases[] = {{96, 16}, {72, 24}, {95, 24}, {97, 24}, {120, 24}, {191, 24}, {192, 32}, {288, 32}};
    for (auto [nDpi, nSize] : cases)
        EXPECT_EQ(res::IconSizeForDpi(nDpi), nSize) << nDpi;
}
