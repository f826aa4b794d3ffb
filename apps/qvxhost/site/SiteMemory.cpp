#include "site/SiteMemory.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define SITE_MEMORY_FROM_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SITE_MEMORY_FROM_MALLOC 1
#endif
#endif

// Each allocation goes into a chunk aligned to the chunk size, which starts with a count of the
// allocations it holds: a pointer finds its chunk by rounding down, and the last one freed unmaps
// it. An allocation larger than half a chunk gets a mapping of its own, made the same way, so its
// start lies in the mapping's first chunk too. Checked builds take the C library's memory instead,
// which the address checker watches.
namespace
{
constexpr size_t kMaxRequest = size_t(1) << 60;
#ifndef SITE_MEMORY_FROM_MALLOC
constexpr size_t kChunk = size_t(8) << 20;
constexpr size_t kAlign = 16;

size_t RoundUp(size_t n, size_t nTo)
{
    return (n + nTo - 1) / nTo * nTo;
}

struct CChunk
{
    size_t nMapped; // bytes of the mapping, header included
    size_t nUsed;   // bytes handed out, header included
    size_t nLive;   // allocations not yet freed
};
constexpr size_t kHeader = (sizeof(CChunk) + kAlign - 1) / kAlign * kAlign;

std::mutex g_mutex;
CChunk* g_pOpen = nullptr; // the chunk new allocations go into

// A mapping of whole chunks, aligned to a chunk: mapped a chunk larger and trimmed.
CChunk* MapChunks(size_t nBytes)
{
    const size_t nMapped = RoundUp(nBytes, kChunk);
    void* p = ::mmap(nullptr, nMapped + kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const uintptr_t nStart = reinterpret_cast<uintptr_t>(p);
    const uintptr_t nAligned = RoundUp(nStart, kChunk);
    if (nAligned > nStart)
        ::munmap(p, nAligned - nStart);
    if (const uintptr_t nTail = nStart + kChunk - nAligned; nTail > 0)
        ::munmap(reinterpret_cast<void*>(nAligned + nMapped), nTail);
    void* pChunk = reinterpret_cast<void*>(nAligned);
    ::madvise(pChunk, nMapped, MADV_HUGEPAGE); // advice only: small pages when refused
    return new (pChunk) CChunk{nMapped, kHeader, 0};
}

void* Take(CChunk* pChunk, size_t nBytes)
{
    void* p = reinterpret_cast<char*>(pChunk) + pChunk->nUsed;
    pChunk->nUsed += nBytes;
    ++pChunk->nLive;
    return p;
}
#endif
} // namespace

void* AllocateSiteMemory(size_t nBytes)
{
    if (nBytes > kMaxRequest)
        return nullptr;
#ifdef SITE_MEMORY_FROM_MALLOC
    return std::malloc(nBytes ? nBytes : 1);
#else
    nBytes = RoundUp(nBytes ? nBytes : 1, kAlign);
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (kHeader + nBytes > kChunk / 2)
    {
        CChunk* pOwn = MapChunks(kHeader + nBytes);
        return pOwn ? Take(pOwn, nBytes) : nullptr;
    }
    // A full chunk is left to its allocations; the last one freed unmaps it.
    if (!g_pOpen || g_pOpen->nUsed + nBytes > kChunk)
    {
        CChunk* pNew = MapChunks(kChunk);
        if (!pNew)
            return nullptr;
        g_pOpen = pNew;
    }
    return Take(g_pOpen, nBytes);
#endif
}

void FreeSiteMemory(void* p)
{
#ifdef SITE_MEMORY_FROM_MALLOC
    std::free(p);
#else
    if (!p)
        return;
    CChunk* pChunk = reinterpret_cast<CChunk*>(reinterpret_cast<uintptr_t>(p) / kChunk * kChunk);
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (--pChunk->nLive > 0)
        return;
    if (pChunk == g_pOpen)
        g_pOpen = nullptr;
    ::munmap(pChunk, pChunk->nMapped);
#endif
}

void UseSiteMemory()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { pugi::set_memory_management_functions(AllocateSiteMemory, FreeSiteMemory); });
}
