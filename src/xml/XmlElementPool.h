#pragma once
// Storage for the elements of one document. A site structure has hundreds of thousands of elements,
// all made by one read and all destroyed by the next; taking them from large blocks instead of one
// heap allocation each makes building and tearing down a tree several times cheaper.

#include <cstddef>
#include <memory>
#include <vector>

class CXmlElementPool
{
public:
    explicit CXmlElementPool(size_t nBlockSize);
    CXmlElementPool(const CXmlElementPool&) = delete;
    CXmlElementPool& operator=(const CXmlElementPool&) = delete;
    ~CXmlElementPool();

    void* Allocate();
    void Free(void* p);
    // Gives all chunks back once no element lives in them.
    void ReleaseIfUnused();

private:
    void Release();

    struct CFreeBlock
    {
        CFreeBlock* pNext;
    };

    size_t m_nBlockSize;
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::vector<size_t> m_chunkBlocks; // blocks in each chunk
    size_t m_nUsedInChunk = 0;         // blocks of the newest chunk handed out at least once
    CFreeBlock* m_pFree = nullptr;
    size_t m_nLive = 0;
};
