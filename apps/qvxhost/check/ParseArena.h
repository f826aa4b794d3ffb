#pragma once
// The memory of one parse of a page: taken from large blocks in huge pages and given back all at
// once with the tree, rather than asked of the heap node by node and freed node by node. A large
// page's parse makes millions of small allocations; their page faults and frees were a third of it.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace check
{
class CParseArena
{
public:
    CParseArena() = default;
    CParseArena(const CParseArena&) = delete;
    CParseArena& operator=(const CParseArena&) = delete;
    ~CParseArena();

    // For GumboOptions: pArena is the arena.
    static void* Allocate(void* pArena, size_t nSize);
    static void Deallocate(void* pArena, void* p);

private:
    static constexpr size_t kBlock = size_t(32) << 20;
    void* Take(size_t nSize);
    void* Map(size_t nSize);

    std::vector<std::pair<void*, size_t>> m_blocks;
    std::unordered_map<void*, size_t> m_large; // each in a mapping of its own, given back when freed
    char* m_pNext = nullptr;
    size_t m_nLeft = 0;
};
} // namespace check
