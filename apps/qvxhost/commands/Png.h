#pragma once
// Pictures the commands write: a bitmap of the module saved as a PNG file.

#include "Commands.h"

#include "platform/BitmapImage.h"
#include "platform/DeviceContext.h"

// The path of --png, or a HostError naming the command that needs it.
std::string PngPath(const HostContext& ctx, const char* pszCommand);
// Writes the bitmap as a PNG file and prints the path.
void WritePng(const CBitmap& bitmap, const std::string& strPath);
