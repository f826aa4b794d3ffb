#pragma once
// Icon font files loaded for the application. Each file is loaded once per process; the font list
// leaves the families they brought out, as they hold pictures rather than letters.

#include <QString>

// The family that the font file at strPath brings, loading it on first use; empty when Qt cannot.
QString FamilyOfIconFontFile(const QString& strPath);
// TRUE for a family that one of those files brought.
bool IsLoadedIconFontFamily(const QString& strFamily);
