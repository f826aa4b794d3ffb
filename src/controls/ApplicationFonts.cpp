/*
 * Loads font files into Qt's application font database once per path and keeps the resulting
 * family names in two function-local tables, so a family is recognised only after
 * FamilyOfIconFontFile has loaded a file that brings it.
 */
#include "ApplicationFonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>
#include <set>

namespace
{
// The family each loaded file brought, by path.
std::map<QString, QString>& LoadedFiles()
{
    static std::map<QString, QString> s_files;
    return s_files;
}

std::set<QString>& LoadedFamilies()
{
    static std::set<QString> s_families;
    return s_families;
}
} // namespace

QString FamilyOfIconFontFile(const QString& strPath)
{
    auto& files = LoadedFiles();
    if (const auto found = files.find(strPath); found != files.end())
        return found->second;
    QString strFamily;
    const int nId = QFontDatabase::addApplicationFont(strPath);
    if (nId >= 0)
    {
        const QStringList families = QFontDatabase::applicationFontFamilies(nId);
        if (!families.isEmpty())
            strFamily = families.first();
        // A file may bring several families: all become known, though only the first is returned.
        for (const QString& f : families)
            LoadedFamilies().insert(f);
    }
    // A failed load is stored too, as an empty name, so that path is not tried again.
    files[strPath] = strFamily;
    return strFamily;
}

bool IsLoadedIconFontFamily(const QString& strFamily)
{
    return LoadedFamilies().count(strFamily) > 0;
}
