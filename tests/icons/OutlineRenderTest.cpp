// The inline SVG of an icon, drawn by an SVG renderer, must cover the same pixels as the glyph drawn
// from the font by FreeType's own rasteriser: an outline that is upside down, mirrored, without its
// holes or with wrong curves fails here. Each pair is also written as a picture into the build folder
// (icon-outlines/), SVG on the left, font in the middle, their difference on the right.

#include "IconTestSupport.h"
#include "icons/IconTables.h"
#include "util/Format.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace
{
struct CMask
{
    int nWidth = 0, nHeight = 0;
    std::vector<unsigned char> bits;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < nWidth && y < nHeight && bits[size_t(y * nWidth + x)]; }
    bool Empty() const { return std::find(bits.begin(), bits.end(), 1) == bits.end(); }
};

// The part of a mask inside its bounding box.
CMask Crop(const CMask& mask)
{
    int left = mask.nWidth, top = mask.nHeight, right = -1, bottom = -1;
    for (int y = 0; y < mask.nHeight; ++y)
        for (int x = 0; x < mask.nWidth; ++x)
            if (mask.At(x, y))
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    CMask out;
    if (right < 0)
        return out;
    out.nWidth = right - left + 1;
    out.nHeight = bottom - top + 1;
    out.bits.resize(size_t(out.nWidth * out.nHeight));
    for (int y = 0; y < out.nHeight; ++y)
        for (int x = 0; x < out.nWidth; ++x)
            out.bits[size_t(y * out.nWidth + x)] = mask.At(left + x, top + y);
    return out;
}

CMask MirroredLeftRight(const CMask& mask)
{
    CMask out = mask;
    for (int y = 0; y < mask.nHeight; ++y)
        for (int x = 0; x < mask.nWidth; ++x)
            out.bits[size_t(y * mask.nWidth + x)] = mask.At(mask.nWidth - 1 - x, y);
    return out;
}

// Intersection over union of two cropped masks laid on each other at their top left corners.
double IntersectionOverUnion(const CMask& a, const CMask& b)
{
    long nBoth = 0, nAny = 0;
    for (int y = 0; y < std::max(a.nHeight, b.nHeight); ++y)
        for (int x = 0; x < std::max(a.nWidth, b.nWidth); ++x)
        {
            const bool bA = a.At(x, y), bB = b.At(x, y);
            nBoth += bA && bB;
            nAny += bA || bB;
        }
    return nAny ? double(nBoth) / double(nAny) : 0.0;
}

// The SVG drawn into a canvas with room around the box, in case an outline leaves it.
CMask RenderSvg(const CString& strSvg, int nEm)
{
    QSvgRenderer renderer(QByteArray::fromStdString(text::ToUtf8(strSvg)));
    const int nSize = 2 * nEm;
    QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        painter.setClipping(false);
        renderer.render(&painter, QRectF(nEm / 2.0, nEm / 2.0, nEm, nEm));
    }
    CMask mask{nSize, nSize, std::vector<unsigned char>(size_t(nSize * nSize))};
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
            mask.bits[size_t(y * nSize + x)] = qAlpha(image.pixel(x, y)) >= 128;
    return mask;
}

// The glyph as FreeType rasterises it at the same pixel size, without hinting.
CMask RenderGlyph(const std::filesystem::path& font, unsigned nCode, int nEm)
{
    CMask mask;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return mask;
    if (FT_New_Face(library, font.c_str(), 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, FT_UInt(nEm)) == 0 &&
        FT_Load_Char(face, nCode, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) == 0)
    {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        mask.nWidth = int(bitmap.width);
        mask.nHeight = int(bitmap.rows);
        mask.bits.resize(size_t(mask.nWidth * mask.nHeight));
        for (int y = 0; y < mask.nHeight; ++y)
            for (int x = 0; x < mask.nWidth; ++x)
                mask.bits[size_t(y * mask.nWidth + x)] = bitmap.buffer[y * bitmap.pitch + x] >= 128;
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return mask;
}

void WritePicture(const CMask& svg, const CMask& glyph, const std::string& strName)
{
    const int w = std::max(svg.nWidth, glyph.nWidth), h = std::max(svg.nHeight, glyph.nHeight), gap = 8;
    QImage image(3 * w + 2 * gap, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool bSvg = svg.At(x, y), bGlyph = glyph.At(x, y);
            if (bSvg)
                image.setPixel(x, y, qRgb(0, 0, 0));
            if (bGlyph)
                image.setPixel(w + gap + x, y, qRgb(0, 0, 0));
            const QRgb diff = bSvg && bGlyph ? qRgb(160, 160, 160) : bSvg ? qRgb(220, 0, 0) : bGlyph ? qRgb(0, 0, 220) : qRgb(255, 255, 255);
            image.setPixel(2 * (w + gap) + x, y, diff);
        }
    const std::filesystem::path folder = icontest::BuildDir() / "icon-outlines";
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / (strName + ".png")).string()));
}
} // namespace

TEST(OutlineRender, InlineSvgCoversTheGlyphOfTheFont)
{
    REQUIRE_FONT_LIBRARY();
    const std::filesystem::path awesome = icontest::AwesomeDir() / "fontawesome-webfont.ttf";
    const std::filesystem::path material = icontest::LibraryDir() / "Material Icons" / "MaterialIcons-Regular.ttf";
    const struct
    {
        const wchar_t* pszFont;
        const wchar_t* pszIcon;
        bool bAsymmetric;  // a mirrored outline would not pass
    } kIcons[] = {
        {L"Font Awesome", L"home", false},         {L"Font Awesome", L"heart", false},
        {L"Font Awesome", L"cog", false},          {L"Font Awesome", L"twitter", true},
        {L"Font Awesome", L"search", true},        {L"Material Icons", L"account circle", false},
        {L"Material Icons", L"zoom out map", false}, {L"Material Icons", L"3d rotation", true},
    };
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    const int nEm = 370;
    for (const auto& icon : kIcons)
    {
        const std::string strName = text::ToUtf8(icon.pszFont) + " - " + text::ToUtf8(icon.pszIcon);
        SCOPED_TRACE(strName);
        ext.m_strIconFont = icon.pszFont;
        const bool bAwesome = IsFontAwesome(ext.m_strIconFont);
        const unsigned nCode = bAwesome ? unsigned(GetFontAwesomeGlyph(icon.pszIcon)[0]) : unsigned(GetMaterialIconCode(icon.pszIcon));

        const CMask svg = Crop(RenderSvg(ext.GetIconSVG(icon.pszIcon, L"icon"), nEm));
        const CMask glyph = Crop(RenderGlyph(bAwesome ? awesome : material, nCode, nEm));
        ASSERT_FALSE(svg.Empty());
        ASSERT_FALSE(glyph.Empty());
        WritePicture(svg, glyph, strName);

        EXPECT_NEAR(svg.nWidth, glyph.nWidth, 3);
        EXPECT_NEAR(svg.nHeight, glyph.nHeight, 3);
        const double dIou = IntersectionOverUnion(svg, glyph);
        EXPECT_GE(dIou, 0.95);
        if (icon.bAsymmetric)
        {
            EXPECT_LT(IntersectionOverUnion(svg, MirroredLeftRight(glyph)), 0.9) << "the comparison tells mirror images apart";
        }
        std::printf("[ outline  ] %-32s IoU %.4f\n", strName.c_str(), dIou);
    }
}
