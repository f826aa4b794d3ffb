#pragma once
// What the web view needs before the application object exists.

#include <QStringList>

// Shares OpenGL contexts for the web view, runs its renderer without Chromium's sandbox when the
// program runs as root, where that sandbox cannot start, and registers the live page's scheme from
// the engine plugin found in engineFolders (none: the designer shows no live page).
void PrepareWebEngine(const QStringList& engineFolders);
