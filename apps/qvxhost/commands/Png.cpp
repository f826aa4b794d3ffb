/*
 * Takes the output path from --png and saves a module bitmap there, turning a missing path or a
 * failed save into a HostError.
 */
#include "commands/Png.h"

#include <QImage>
#include <cstdio>

std::string PngPath(const HostContext& ctx, const char* pszCommand)
{
    const auto value = ctx.Options().Value("--png");
    if (!value || value->empty())
        throw HostError(std::string(pszCommand) + ": --png OUT.png is required");
    return *value;
}

void WritePng(const CBitmap& bitmap, const std::string& strPath)
{
    // The format is named explicitly, so the path's extension does not choose it.
    if (!ToImage(bitmap).save(QString::fromStdString(strPath), "PNG"))
        throw HostError(strPath + ": cannot write the PNG file");
    std::printf("%s\n", strPath.c_str());
}
