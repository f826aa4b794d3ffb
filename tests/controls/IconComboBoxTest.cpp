// The icon list with its glyphs and the font list of installed families.

#include "QtTestApp.h"
#include "controls/ApplicationFonts.h"
#include "controls/FontComboBox.h"
#include "ui/IconComboBox.h"
#include "host/QuorvexExtension.h"
#include "icons/IconTables.h"
#include "controls/DialogBuilder.h"
#include "util/Format.h"

#include <QDialog>

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
// The library lies next to the folder of the test program: a program in build/bin gives
// build/fontlib/. filePath() adds no slash at the end, so it is appended here.
CString FontLibrary()
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return CString((dir.filePath("fontlib") + "/").toStdWString());
}

// Pixels of the image inside rc that differ from the colour at its top-left corner.
int InkIn(const QImage& image, const QRect& rc)
{
    // The corner pixel stands for the background, so the count works on any plain row colour, but
    // only while nothing is drawn on that corner. rc must lie inside the image; its right and
    // bottom are inclusive, hence the <= in the loops.
    const QRgb back = image.pixel(rc.topLeft());
    int n = 0;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x)
            n += image.pixel(x, y) != back;
    return n;
}

class IconComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { TestApp(); }
};
} // namespace

TEST(IconComboLayoutTest, EntriesScaleAboveTenPercent)
{
    struct Case
    {
        int nDpi, nHeight, nGlyphLeft, nGlyphWidth, nTextLeft;
    };
    // 100 dpi is only about 4 percent above 96, so it keeps the unscaled values. 120 dpi is 25
    // percent above: 24 becomes 30, the left edge 2.5 rounds to 3 and the width 22.5 to 23.
    const Case cases[] = {{96, 24, 2, 18, 24}, {100, 24, 2, 18, 24}, {120, 30, 3, 23, 30}, {144, 36, 3, 27, 36}};
    // The row stays 24 high in each case, so the scaled glyph widths must come from the dpi and
    // not from the rectangle.
    const QRect rcItem(0, 0, 200, 24);
    for (const Case& c : cases)
    {
        EXPECT_EQ(CIconComboBox::ItemHeight(c.nDpi), c.nHeight) << c.nDpi;
        const QRect rcGlyph = CIconComboBox::GlyphRect(rcItem, c.nDpi);
        EXPECT_EQ(rcGlyph.left(), c.nGlyphLeft) << c.nDpi;
        EXPECT_EQ(rcGlyph.width(), c.nGlyphWidth) << c.nDpi;
        EXPECT_EQ(CIconComboBox::TextRect(rcItem, c.nDpi).left(), c.nTextLeft) << c.nDpi;
    }
}

TEST_F(IconComboBoxTest, GlyphsComeFromTheTablesOrTheFontsMap)
{
    CIconComboBox box;
    box.m_strFontLibraryFolder = FontLibrary();
    box.m_strIconFont = L"Font Awesome";
    EXPECT_EQ(box.GetGlyph(L"adjust"), CString(L"\xF042"));
    EXPECT_TRUE(box.GetGlyph(L"no such icon").IsEmpty());
    box.m_strIconFont = L"Material Icons";
    EXPECT_EQ(box.GetGlyph(L"3d rotation"), CString(L"\xE84D"));
    // For an unknown name this font falls back to a glyph, while the other two fonts tested here
    // give an empty string.
    EXPECT_EQ(box.GetGlyph(L"no such icon"), CString(L"\xE88A")); // the home glyph
    box.m_strIconFont = L"Material Library"; // a library font with an .ijmap map
    EXPECT_EQ(box.GetGlyph(L"Access Alarm"), CString(L"\xE190"));
    EXPECT_EQ(box.GetGlyph(L"access alarm"), CString(L"\xE190"));
    EXPECT_TRUE(box.GetGlyph(L"no such icon").IsEmpty());

    // The control's shared lookups answer exactly as a fresh object does, for every name of the
    // map, in other letter cases too, and for names the map does not have.
    CStringArray arrMap;
    {
        CQuorvexExtension ext;
        ext.m_strFontLibraryFolder = box.m_strFontLibraryFolder;
        ext.GetIconFontMap(L"Material Library", arrMap);
    }
    // With an empty map the loops below would compare nothing and still pass.
    ASSERT_GT(arrMap.GetSize(), 900);
    CIconComboBox unshared;
    // This box looks names up without the shared tables, to show that sharing changes no answer.
    unshared.SetSharedGlyphLookup(false);
    unshared.m_strFontLibraryFolder = box.m_strFontLibraryFolder;
    unshared.m_strIconFont = box.m_strIconFont;
    const auto expectSame = [&](const CString& strName) {
        // A new object for each name holds nothing from an earlier lookup, so its answer is a fair
        // measure for the box's.
        CQuorvexExtension fresh;
        fresh.m_strFontLibraryFolder = box.m_strFontLibraryFolder;
        EXPECT_EQ(box.GetGlyph(strName), fresh.GetIconFontGlyph(L"Material Library", strName)) << text::ToUtf8(strName);
    };
    // A map entry starts with the icon's name, and the first '|' ends it.
    for (int i = 0; i < arrMap.GetSize(); ++i)
        expectSame(ExtractSubString(arrMap[i], 0, L'|'));
    for (const wchar_t* psz : {L"ACCESS ALARM", L"3D ROTATION", L"zoom out MAP", L"nothing like it", L""})
        expectSame(psz);
    // A sample is enough here: with more than 900 entries, steps of 97 still reach at least ten
    // names (0, 97, up to 873).
    for (int i = 0; i < arrMap.GetSize(); i += 97)
        EXPECT_EQ(unshared.GetGlyph(ExtractSubString(arrMap[i], 0, L'|')), box.GetGlyph(ExtractSubString(arrMap[i], 0, L'|')));
    // Another folder is another library: no answer from the first one's cache.
    box.m_strFontLibraryFolder = L"/nonexistent/";
    EXPECT_NE(box.GetGlyph(L"Access Alarm"), CString(L"\xE190"));
}

TEST_F(IconComboBoxTest, ListDrawsGlyphsInTheFontLoadedFromItsFile)
{
    CIconComboBox box;
    box.m_strFontLibraryFolder = FontLibrary();
    box.m_strIconFont = L"Material Icons";
    box.addItem("(none)");
    // Takes every seventh name, table indexes 0 to 77, for rows 1 to 12. Row 0 has no icon and row
    // 13 an unknown name; the checks below rely on these positions.
    for (int i = 0; i < 12; ++i)
        box.addItem(QString::fromWCharArray(MaterialIconTable[i * 7].pszName));
    box.addItem("not an icon name");
    box.resize(220, 30);

    const QFont font = box.GetGlyphFont();
    // The glyphs are private-use characters, which an ordinary text font does not draw as icons,
    // so the family must be the one loaded from the library.
    EXPECT_TRUE(IsLoadedIconFontFamily(font.family())) << font.family().toStdString();
    EXPECT_EQ(font.pointSize(), 12);

    // Each entry as the list draws it, stacked.
    const int nHeight = CIconComboBox::ItemHeight(box.m_nDPI);
    QImage image(220, nHeight * box.count(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before drawing and counting.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved and its pixels are read.
        QPainter painter(&image);
        for (int i = 0; i < box.count(); ++i)
            box.DrawEntry(painter, QRect(0, i * nHeight, 220, nHeight), i, i == 2);
    }
    EXPECT_TRUE(image.save(GrabPath("icon_list.png")));
    // Repeats the row rectangle given to DrawEntry, so the ink is counted where that entry's glyph
    // belongs.
    const auto glyphBox = [&](int i) { return CIconComboBox::GlyphRect(QRect(0, i * nHeight, 220, nHeight), box.m_nDPI); };
    EXPECT_EQ(InkIn(image, glyphBox(0)), 0); // "(none)": text only
    for (int i = 1; i <= 12; ++i)
        EXPECT_GT(InkIn(image, glyphBox(i)), 15) << i;
    // An unknown name still gets the "home" glyph in this font.
    EXPECT_GT(InkIn(image, glyphBox(13)), 15);

    // The list itself, opened.
    box.show();
    box.showPopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.view()->grab().save(GrabPath("icon_list_popup.png")));
    // Rows in the opened list must be as high as the rows stacked by hand above.
    EXPECT_EQ(box.view()->sizeHintForRow(1), nHeight);
    box.hidePopup();
}

TEST_F(IconComboBoxTest, LibraryFontWithoutTheNameDrawsAnEmptyGlyphBox)
{
    CIconComboBox box;
    box.m_strFontLibraryFolder = FontLibrary();
    box.m_strIconFont = L"Material Library";
    box.addItem("(none)");
    box.addItem("Access Alarm");
    box.addItem("not in the map");
    const int nHeight = CIconComboBox::ItemHeight(box.m_nDPI);
    QImage image(220, nHeight * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        for (int i = 0; i < 3; ++i)
            box.DrawEntry(painter, QRect(0, i * nHeight, 220, nHeight), i, false);
    }
    const auto glyphBox = [&](int i) { return CIconComboBox::GlyphRect(QRect(0, i * nHeight, 220, nHeight), box.m_nDPI); };
    EXPECT_GT(InkIn(image, glyphBox(1)), 15);
    EXPECT_EQ(InkIn(image, glyphBox(2)), 0);
    // The unknown name loses only its glyph; its text is still drawn.
    EXPECT_GT(InkIn(image, CIconComboBox::TextRect(QRect(0, 2 * nHeight, 220, nHeight), box.m_nDPI)), 15);
}

TEST_F(IconComboBoxTest, FontListHoldsInstalledTextFontsOnly)
{
    // An icon font loaded for the icon list must not turn up among the text fonts.
    CIconComboBox icons;
    icons.m_strFontLibraryFolder = FontLibrary();
    icons.m_strIconFont = L"Material Icons";
    // The icon font has to be loaded before the font list below is built, or its absence from that
    // list would prove nothing.
    const QString strIconFamily = icons.GetGlyphFont().family();
    ASSERT_TRUE(IsLoadedIconFontFamily(strIconFamily));

    CFontComboBox fonts;
    // The list is filled without a call to Fill(), and it must not be empty or the loop would
    // check nothing.
    ASSERT_GT(fonts.count(), 0);
    for (int i = 0; i < fonts.count(); ++i)
    {
        const QString strFamily = fonts.itemText(i);
        // Windows lists the vertical variants of fonts under names that start with '@'.
        EXPECT_FALSE(strFamily.startsWith('@')) << strFamily.toStdString();
        EXPECT_FALSE(QFontDatabase::writingSystems(strFamily).contains(QFontDatabase::Symbol)) << strFamily.toStdString();
        EXPECT_TRUE(QFontDatabase::isScalable(strFamily)) << strFamily.toStdString();
        EXPECT_NE(strFamily, strIconFamily);
        EXPECT_EQ(fonts.itemData(i).value<QFont>().family(), strFamily);
    }
    // The test needs this family among the fonts Qt finds on the machine.
    EXPECT_GE(fonts.findText("DejaVu Sans"), 0);
}

TEST_F(IconComboBoxTest, FontListInTheStylePageIsSorted)
{
    dlg::CDialogBuilder builder;
    // Set before CreateDialog, so that the page gets a font list in place of the control its
    // template names.
    builder.SetFactory(5043, [](const res::CDialogItem&, QWidget* pParent) { return new CFontComboBox(pParent); });
    std::unique_ptr<QDialog> pPage(builder.CreateDialog(31388));
    auto* pFonts = dlg::GetDlgItem<CFontComboBox>(pPage.get(), 5043);
    ASSERT_NE(pFonts, nullptr);
    // Fills a list that already got entries when it was made; the order must hold after that too.
    pFonts->Fill();
    ASSERT_GT(pFonts->count(), 1);
    // Compares neighbours, starting at 1 because each step looks back one entry. Names that are
    // equal apart from case may stand in either order.
    for (int i = 1; i < pFonts->count(); ++i)
        EXPECT_LE(QString::compare(pFonts->itemText(i - 1), pFonts->itemText(i), Qt::CaseInsensitive), 0);
}
