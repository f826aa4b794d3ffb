#include "XmlElementPool.h"

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Blocks that no element owns are poisoned, so the address checker still sees any use after free.
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace
{
// Chunks start small, as most documents (icon maps, font files) are small, and grow with the tree.
constexpr size_t kFirstChunkBlocks = 32;
constexpr size_t kLargestChunkBlocks = 8192;
} // namespace

CXmlElementPool::CXmlElementPool(size_t nBlockSize)
    : m_nBlockSize((std::max(nBlockSize, sizeof(CFreeBlock)) + alignof(std::max_align_t) - 1) /
                   alignof(std::max_align_t) * alignof(std::max_align_t))
{
}

CXmlElementPool::~CXmlElementPool()
{
    Release();
}

void* CXmlElementPool::Allocate()
{
    // Counted once the block is there: a chunk that cannot be had leaves the count as it was.
    if (m_pFree)
    {
        CFreeBlock* p = m_pFree;
        POOL_UNPOISON(p, sizeof(CFreeBlock));
        m_pFree = p->pNext;
        POOL_UNPOISON(p, m_nBlockSize);
        ++m_nLive;
        return p;
    }
    if (m_chunks.empty() || m_nUsedInChunk == m_chunks[m_nChunk].nBlocks)
    {
        if (!m_chunks.empty() && m_nChunk + 1 < m_chunks.size())
            ++m_nChunk; // kept from the previous tree
        else
        {
            const size_t nBlocks =
                m_chunks.empty() ? kFirstChunkBlocks : std::min(m_chunks.back().nBlocks * 2, kLargestChunkBlocks);
            m_chunks.push_back(CChunk{std::make_unique_for_overwrite<std::byte[]>(nBlocks * m_nBlockSize), nBlocks});
            POOL_POISON(m_chunks.back().p.get(), nBlocks * m_nBlockSize);
            m_nChunk = m_chunks.size() - 1;
        }
        m_nUsedInChunk = 0;
    }
    std::byte* p = m_chunks[m_nChunk].p.get() + m_nBlockSize * m_nUsedInChunk++;
    POOL_UNPOISON(p, m_nBlockSize);
    ++m_nLive;
    return p;
}

void CXmlElementPool::Free(void* p)
{
    if (m_bDiscard)
    {
        --m_nLive;
        return;
    }
    auto* pBlock = static_cast<CFreeBlock*>(p);
    pBlock->pNext = m_pFree;
    m_pFree = pBlock;
    POOL_POISON(p, m_nBlockSize);
    --m_nLive;
}

void CXmlElementPool::ReleaseIfUnused()
{
    m_bDiscard = false;
    if (m_nLive == 0)
        Release();
}

void CXmlElementPool::RecycleIfUnused()
{
    m_bDiscard = false;
    if (m_nLive != 0)
        return;
    for (const CChunk& chunk : m_chunks)
        POOL_POISON(chunk.p.get(), chunk.nBlocks * m_nBlockSize);
    m_nChunk = 0;
    m_nUsedInChunk = 0;
    m_pFree = nullptr;
}

void CXmlElementPool::ReleaseSpare()
{
    if (m_chunks.empty())
        return;
    for (size_t i = m_nChunk + 1; i < m_chunks.size(); ++i)
        POOL_UNPOISON(m_chunks[i].p.get(), m_chunks[i].nBlocks * m_nBlockSize);
    m_chunks.resize(m_nChunk + 1);
}

void CXmlElementPool::Release()
{
    for (const CChunk& chunk : m_chunks)
        POOL_UNPOISON(chunk.p.get(), chunk.nBlocks * m_nBlockSize);
    m_chunks.clear();
    m_nChunk = 0;
    m_nUsedInChunk = 0;
    m_pFree = nullptr;
}
