/*
 * Keeps the recent files as one string list in the settings, read afresh on each call, so separate
 * CRecentFiles objects see the same list. Add and Fill both go through Files, which drops paths
 * that no longer exist.
 */
#include "design/RecentFiles.h"

#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace
{
QSettings Settings()
{
    return QSettings(QStringLiteral("Tiervane"), QStringLiteral("designer"));
}

const QString kKey = QStringLiteral("recentFiles");
} // namespace

QStringList CRecentFiles::Files() const
{
    QSettings settings = Settings();
    const QStringList kept = settings.value(kKey).toStringList();
    QStringList files;
    for (const QString& strFile : kept)
        if (QFileInfo::exists(strFile))
            files << strFile;
    // Written back only when a path was dropped, so plain reading leaves the settings alone.
    if (files != kept)
        settings.setValue(kKey, files);
    return files;
}

void CRecentFiles::Add(const QString& strPath)
{
    QStringList files = Files();
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    // Removing first moves a known file to the front instead of listing it twice; a ninth file
    // pushes out the oldest.
    files.removeAll(strAbsolute);
    files.prepend(strAbsolute);
    while (files.size() > kMax)
        files.removeLast();
    Settings().setValue(kKey, files);
}

void CRecentFiles::Fill(QMenu* pMenu, const std::function<void(const QString&)>& open) const
{
    pMenu->clear();
    const QStringList files = Files();
    for (const QString& strFile : files)
        QObject::connect(pMenu->addAction(strFile), &QAction::triggered, pMenu, [open, strFile] { open(strFile); });
    pMenu->setEnabled(!files.isEmpty());
}
