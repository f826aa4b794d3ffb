#include "check/ParseArena.h"

#include <new>

#include <sys/mman.h>

namespace check
{
void* CParseArena::Allocate(void* pArena, size_t nSize)
{
    return static_cast<CParseArena*>(pArena)->Take(nSize);
}

// Small pieces stay until the arena goes; a large one (a long text's buffer, grown by doubling) is
// given back at once, so that a page of one huge text holds no more than the heap would.
void CParseArena::Deallocate(void* pArena, void* p)
{
    auto& large = static_cast<CParseArena*>(pArena)->m_large;
    if (const auto it = large.find(p); it != large.end())
    {
        munmap(it->first, it->second);
        large.erase(it);
    }
}

void* CParseArena::Take(size_t nSize)
{
    nSize = (nSize + 15) & ~size_t(15);
    if (nSize > kBlock / 8)
    {
        void* p = Map(nSize);
        m_large.emplace(p, nSize);
        return p;
    }
    if (m_nLeft < nSize)
    {
        m_pNext = static_cast<char*>(Map(kBlock));
        m_blocks.push_back({m_pNext, kBlock});
        m_nLeft = kBlock;
    }
    void* p = m_pNext;
    m_pNext += nSize;
    m_nLeft -= nSize;
    return p;
}

void* CParseArena::Map(size_t nSize)
{
    void* p = mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    madvise(p, nSize, MADV_HUGEPAGE); // advice only: without huge pages the arena still works
    return p;
}

CParseArena::~CParseArena()
{
    for (const auto& [p, n] : m_blocks)
        munmap(p, n);
    for (const auto& [p, n] : m_large)
        munmap(p, n);
}
} // namespace check
