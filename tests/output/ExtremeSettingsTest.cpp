// Stored settings can hold any 32-bit value: the stylesheet and the preview compute with them
// as 32-bit integers that wrap, never with an overflow (found by fuzzing a whole publish).

#include "host/QuorvexExtension.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

TEST(ExtremeSettings, ButtonOffsetsWrapLike32BitIntegers)
{
    CQuorvexExtension ext;
    const RECT rc{0, 0, 40, 40};
    ext.Move(&rc);
    ext.m_nBorderWidth = 0x40000000; // twice the border no longer fits in an int
    const CString css = ext.GetCSS();
    EXPECT_NE(css.Find(L"   left: -1073741816px;\r\n"), -1);
    EXPECT_NE(css.Find(L"   border: 1073741824px solid #424242;\r\n"), -1);

    ext.m_rcPosition = RECT{-2147483647 - 1, 0, 2147483647, 40}; // width overflows
    EXPECT_NE(ext.GetCSS().Find(L"   left: "), -1);
}

TEST(ExtremeSettings, PreviewOfHugeSettingsStaysInsideItsBuffer)
{
    CQuorvexExtension ext;
    ext.m_nBorderWidth = 2000000000;
    ext.m_nBorderRadius = 2000000000;
    ext.m_nIconSize = -2147483647 - 1;
    CBitmap bitmap(32, 32, 0x123456);
    CDeviceContext dc(&bitmap);
    const RECT rc{0, 0, 32, 32};
    ext.Draw(&dc, &rc);
    // With wrapping sums the second bar runs from y -1932735280 to 1932735280: it covers the button.
    for (COLORREF cr : bitmap.Pixels())
        ASSERT_EQ(cr, 0xFFFFFFu);
    std::fill(bitmap.Pixels().begin(), bitmap.Pixels().end(), COLORREF(0x123456));

    ext.m_nIconSize = 2147483647;
    ext.m_nBorderWidth = -5;
    ext.Draw(&dc, &rc);
    // Bars far wider and higher than the button: the middle one covers all of it.
    for (COLORREF cr : bitmap.Pixels())
        ASSERT_EQ(cr, 0xFFFFFFu);
}
