/*
 * Copies a module bitmap into a Qt image pixel by pixel and has Qt encode it as the PNG file named
 * by --png.
 */
#include "commands/Png.h"

#include <QImage>
#include <cstdio>

QImage ToImage(const CBitmap& bitmap)
{
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
        {
            // COLORREF keeps red in its lowest byte, Qt in the third, so the channels are rebuilt:
            // 0x000000FF becomes 0xFFFF0000.
            const COLORREF c = bitmap.GetPixel(x, y);
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return image;
}

std::string PngPath(const HostContext& ctx, const char* pszCommand)
{
    const auto value = ctx.Options().Value("--png");
    // An empty path is refused like a missing one.
    if (!value || value->empty())
        throw HostError(std::string(pszCommand) + ": --png OUT.png is required");
    return *value;
}

void WritePng(const CBitmap& bitmap, const std::string& strPath)
{
    if (!ToImage(bitmap).save(QString::fromStdString(strPath), "PNG"))
        throw HostError(strPath + ": cannot write the PNG file");
    std::printf("%s\n", strPath.c_str());
}
