/*
 * Walks the folders in order and turns the first plugin file found into a page engine, or says in
 * strProblem why there is none.
 */
#include "design/PageEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

IPageEngine* LoadPageEngine(const QStringList& folders, QWidget* pParent, QString& strProblem)
{
    for (const QString& strFolder : folders)
    {
        const QString strPath = QDir(strFolder).filePath(QString::fromUtf8(kPageEnginePlugin));
        if (!QFileInfo::exists(strPath))
            continue;
        // Destroying a QLibrary does not unload the library, so the engine's code stays mapped
        // after this returns.
        QLibrary library(strPath);
        auto pfnCreate = reinterpret_cast<PFN_CreatePageEngine>(library.resolve(kPageEngineEntry));
        if (!pfnCreate)
        {
            // A plugin that is found but fails ends the search; later folders are not tried.
            strProblem = QStringLiteral("%1 does not load: %2").arg(strPath, library.errorString());
            return nullptr;
        }
        if (IPageEngine* pEngine = pfnCreate(pParent))
            return pEngine;
        strProblem = QStringLiteral("Qt WebEngine did not start");
        return nullptr;
    }
    strProblem = QStringLiteral("no %1 in %2").arg(QString::fromUtf8(kPageEnginePlugin), folders.join(QStringLiteral(", ")));
    return nullptr;
}
