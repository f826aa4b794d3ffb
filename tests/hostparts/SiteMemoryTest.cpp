// The site structure's memory: allocations that never overlap, large ones beside small ones, and
// every chunk given back once its allocations are freed.

#include "site/SiteMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
struct CBlock
{
    unsigned char* p;
    size_t n;
    unsigned char fill;
};

// Bytes of address space the process has mapped.
size_t MappedBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

bool Intact(const CBlock& b)
{
    return std::all_of(b.p, b.p + b.n, [&b](unsigned char c) { return c == b.fill; });
}

TEST(SiteMemory, AllocationsKeepTheirBytesAndGoBack)
{
    [[maybe_unused]] const size_t nBefore = MappedBytes(); // unread where the C library gives the memory
    std::mt19937 random(7);
    // Small ones over several chunks, some larger than half a chunk, and empty ones.
    std::vector<CBlock> blocks;
    for (int i = 0; i < 4000; ++i)
    {
        const size_t n = i % 500 == 499 ? (size_t(5) << 20) + random() % 4096 : i % 97 == 0 ? 0 : random() % 20000;
        auto* p = static_cast<unsigned char*>(AllocateSiteMemory(n));
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << n;
        const unsigned char fill = static_cast<unsigned char>(i % 251 + 1);
        std::memset(p, fill, n);
        blocks.push_back({p, n, fill});
    }
#if !defined(__SANITIZE_ADDRESS__) // there from the C library's memory, which keeps what it had
    EXPECT_GT(MappedBytes(), nBefore + (size_t(70) << 20));
#endif
    // Half freed in a random order, the rest still whole, then allocated over again.
    std::shuffle(blocks.begin(), blocks.end(), random);
    for (size_t i = 0; i < blocks.size() / 2; ++i)
        FreeSiteMemory(blocks[i].p);
    blocks.erase(blocks.begin(), blocks.begin() + std::ptrdiff_t(blocks.size() / 2));
    for (const CBlock& b : blocks)
        ASSERT_TRUE(Intact(b)) << b.n;
    for (int i = 0; i < 1000; ++i)
    {
        const size_t n = random() % 30000;
        auto* p = static_cast<unsigned char*>(AllocateSiteMemory(n));
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xEE, n);
        blocks.push_back({p, n, 0xEE});
    }
    for (const CBlock& b : blocks)
        ASSERT_TRUE(Intact(b)) << b.n;
    for (const CBlock& b : blocks)
        FreeSiteMemory(b.p);
#if !defined(__SANITIZE_ADDRESS__)
    // Chunks are unmapped, not kept: the address space is back within a chunk of where it was.
    EXPECT_LT(MappedBytes(), nBefore + (size_t(8) << 20));
#endif
}

TEST(SiteMemory, RequestsTooLargeAreRefused)
{
    EXPECT_EQ(AllocateSiteMemory(size_t(-1) / 2), nullptr);
    std::vector<int, CSiteAllocator<int>> v;
    EXPECT_THROW(v.reserve(size_t(-1) / 8), std::exception);
    v.assign(3'000'000, 5); // larger than a chunk: a mapping of its own
    v.resize(100);
    v.shrink_to_fit();
    EXPECT_EQ(std::count(v.begin(), v.end(), 5), 100);
}
} // namespace
