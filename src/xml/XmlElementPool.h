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
    // Gives all chunks back once no element lives in them; Free returns blocks again afterwards.
    void ReleaseIfUnused();
    // Like ReleaseIfUnused, but the chunks stay for the next tree, which is then built on memory that
    // is already there; ReleaseSpare gives back what that tree did not use.
    void RecycleIfUnused();
    void ReleaseSpare();
    // The owner is about to destroy every element: until ReleaseIfUnused, Free only counts them,
    // since the chunks go back as a whole.
    void DiscardFrees() { m_bDiscard = true; }
    bool IsDiscarding() const { return m_bDiscard; }

private:
    void Release();

    struct CFreeBlock
    {
        CFreeBlock* pNext;
    };

    // A chunk and its number of blocks together, so that a failed allocation cannot leave one
    // without the other.
    struct CChunk
    {
        std::unique_ptr<std::byte[]> p;
        size_t nBlocks;
    };

    size_t m_nBlockSize;
    std::vector<CChunk> m_chunks;
    size_t m_nChunk = 0;               // the chunk that new blocks come from
    size_t m_nUsedInChunk = 0;         // blocks of that chunk handed out at least once
    CFreeBlock* m_pFree = nullptr;
    size_t m_nLive = 0;
    bool m_bDiscard = false;
};
