/*
 * Finds the web engine's plugin in a list of folders and calls its two entry points, one to
 * register the page scheme and one to create the engine. Both search alike, so they must get the
 * same folders to reach the same library.
 */
#include "design/PageEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace
{
QString PluginIn(const QStringList& folders)
{
    for (const QString& strFolder : folders)
    {
        // The first folder that has the file wins, even if that file then fails to load.
        const QString strPath = QDir(strFolder).filePath(QString::fromUtf8(kPageEnginePlugin));
        if (QFileInfo::exists(strPath))
            return strPath;
    }
    return {};
}
} // namespace

bool RegisterPageScheme(const QStringList& folders)
{
    const QString strPath = PluginIn(folders);
    if (strPath.isEmpty())
        return false;
    // The library stays loaded: the engine created from it later is the one the scheme is known to.
    QLibrary library(strPath);
    // resolve loads the library on demand and gives null when either the loading or the lookup
    // fails; destroying a QLibrary does not unload it.
    auto pfnRegister = reinterpret_cast<PFN_RegisterPageScheme>(library.resolve(kPageSchemeEntry));
    if (!pfnRegister)
        return false;
    pfnRegister();
    return true;
}

IPageEngine* LoadPageEngine(const QStringList& folders, QWidget* pParent, QString& strProblem)
{
    const QString strPath = PluginIn(folders);
    if (strPath.isEmpty())
    {
        strProblem = QStringLiteral("no %1 in %2").arg(QString::fromUtf8(kPageEnginePlugin), folders.join(QStringLiteral(", ")));
        return nullptr;
    }
    QLibrary library(strPath);
    auto pfnCreate = reinterpret_cast<PFN_CreatePageEngine>(library.resolve(kPageEngineEntry));
    if (!pfnCreate)
    {
        strProblem = QStringLiteral("%1 does not load: %2").arg(strPath, library.errorString());
        return nullptr;
    }
    if (IPageEngine* pEngine = pfnCreate(pParent))
        return pEngine;
    strProblem = QStringLiteral("Qt WebEngine did not start (its page scheme was not registered at start-up)");
    return nullptr;
}
