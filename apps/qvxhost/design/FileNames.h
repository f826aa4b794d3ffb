#pragma once
// File names and file problems as the designer's dialogs and messages need them.

#include <QString>

namespace filenames
{
// The file dialogs' filter: both widget forms, then each on its own.
extern const char kWidgetFilter[];

// The path with the extension of the chosen filter when it has neither widget extension:
// "menu" with "JSON descriptions (*.json)" gives "menu.json"; with both forms offered, ".qvx".
QString WithWidgetExtension(const QString& strPath, const QString& strChosenFilter);

// A reader's message in plain words: "menu.json: line 3, column 5: a string was expected"
// instead of the JSON library's exception text.
QString PlainProblem(const QString& strMessage);
} // namespace filenames
