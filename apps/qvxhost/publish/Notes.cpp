/*
 * Sends a note to standard error or to the thread's current deferring object, whose link to the
 * outer one makes nested deferrals a stack.
 */
#include "publish/Notes.h"

#include <cstdio>

namespace publish
{
namespace
{
thread_local CDeferredNotes* t_pDeferring = nullptr;

void Print(const std::string& strLine)
{
    std::fprintf(stderr, "qvxhost: publish: %s\n", strLine.c_str());
}
} // namespace

void Note(const std::string& strLine)
{
    if (t_pDeferring)
        t_pDeferring->Keep(strLine);
    else
        Print(strLine);
}

CDeferredNotes::CDeferredNotes() : m_pOuter(t_pDeferring)
{
    t_pDeferring = this;
}

CDeferredNotes::~CDeferredNotes()
{
    if (t_pDeferring == this)
        t_pDeferring = m_pOuter;
}

void CDeferredNotes::Say()
{
    // Unhooked before printing, so that later notes go to the outer object or print at once.
    if (t_pDeferring == this)
        t_pDeferring = m_pOuter;
    for (const std::string& strLine : m_lines)
        Print(strLine);
    m_lines.clear();
}
} // namespace publish
