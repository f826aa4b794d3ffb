#pragma once
// The designer's recent files, kept in its settings, newest first; files that are gone are dropped.

#include <QStringList>
#include <functional>

class QMenu;

class CRecentFiles
{
public:
    static constexpr int kMax = 8;

    // The files that still exist; the list kept is pruned to them.
    QStringList Files() const;
    void Add(const QString& strPath);
    // Fills the menu with the files; choosing one calls open with its path.
    void Fill(QMenu* pMenu, const std::function<void(const QString&)>& open) const;
};
