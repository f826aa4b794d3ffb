#pragma once
// A set of files put into a folder together: each is written whole into a private staging folder
// inside the root first, and only when every one is there are they moved into place, one rename
// each, a chosen file (the page) last.
//
// - Until Commit, nothing below the root changes but the staging folder itself; a staging that is
//   dropped or fails is removed again, the old files untouched.
// - Commit makes every folder the files need and checks every place before it moves the first
//   file. A move that still fails puts back what was moved, the old files included.
// - The staging folder is locked while its publish runs. A publish killed at any moment leaves at
//   most its staging folder, and the next staging in the same root removes it.
// - Every name below the root is reached from the root's descriptor, as the writer reaches it:
//   a link inside the root is followed, one that leads outside is refused.

#include "platform/SafeFile.h"

#include <string>
#include <vector>

namespace safefile
{
class CStaging
{
public:
    // The names staging folders start with; nothing else in a root is ever swept.
    static constexpr const char* kPrefix = ".tiervane-staging-";

    CStaging() = default;
    CStaging(CStaging&&) = default;
    CStaging& operator=(CStaging&&) = default;
    ~CStaging() { Discard(); }

    // Removes the staging folders that killed publishes left in the root (those no running
    // publish holds), then makes and locks a new one. strShown names the root in messages.
    static CResult Begin(const CFolder& root, const std::string& strShown, CStaging& out);

    // Where the files to put in place are written, by their paths below the root.
    const CFolder& Files() const { return m_files; }
    // A private folder beside them that is never put in place.
    const CFolder& Scratch() const { return m_scratch; }

    // Moves every staged file to its place below the root, strLast (a path below the root) after
    // all the others; gives each file placed, by its path below the root, in pPlaced.
    CResult Commit(const std::string& strLast, std::vector<std::string>* pPlaced = nullptr);

    // Removes the staging folder and what is left in it.
    void Discard();

private:
    CFolder m_root, m_files, m_scratch;
    CFd m_staging; // the staging folder itself, locked
    std::string m_strName, m_strShown;
};

// Removes a folder and everything below it without following a link, walking with a stack of
// open folders rather than recursing. Gives whether the folder is gone.
bool RemoveTree(int parent, const std::string& strName);
} // namespace safefile
