#pragma once
// What publish says on standard error while it stages its files. The check's warnings come before
// anything else publish says, and the files are staged while the check still runs: a note made
// then waits until the warnings are out.

#include <string>
#include <vector>

namespace publish
{
// Prints "qvxhost: publish: " and the line, or keeps it for the notes that defer it.
void Note(const std::string& strLine);

// While one lives, notes made on this thread wait for Say; those not said are dropped with it.
class CDeferredNotes
{
public:
    CDeferredNotes();
    ~CDeferredNotes();
    CDeferredNotes(const CDeferredNotes&) = delete;
    CDeferredNotes& operator=(const CDeferredNotes&) = delete;

    void Keep(std::string strLine) { m_lines.push_back(std::move(strLine)); }
    // Prints the notes kept so far, in order; later ones print at once.
    void Say();

private:
    std::vector<std::string> m_lines;
    CDeferredNotes* m_pOuter;
};
} // namespace publish
