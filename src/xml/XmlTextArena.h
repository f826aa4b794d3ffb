#pragma once
// Text storage that lives as long as one tree: pieces are handed out from large chunks and given back
// all at once. The attribute maps of a document keep their names and values here.

#include <cstddef>
#include <memory>
#include <vector>

class CXmlTextArena
{
public:
    CXmlTextArena() = default;
    CXmlTextArena(const CXmlTextArena&) = delete;
    CXmlTextArena& operator=(const CXmlTextArena&) = delete;

    wchar_t* Allocate(size_t nCharacters)
    {
        if (nCharacters == 0)
            return nullptr;
        if (m_nChunkSize - m_nUsed < nCharacters)
            return AllocateInNewChunk(nCharacters);
        wchar_t* p = m_pChunk + m_nUsed;
        m_nUsed += nCharacters;
        return p;
    }
    // Gives every chunk back; all pieces handed out become invalid.
    void Release();
    // All pieces become invalid, but the chunks stay for the pieces to come; ReleaseSpare gives back
    // those that were not needed again.
    void Recycle();
    void ReleaseSpare();

private:
    wchar_t* AllocateInNewChunk(size_t nCharacters);

    // A chunk and its size together, so that a failed allocation cannot leave one without the other.
    struct CChunk
    {
        std::unique_ptr<wchar_t[]> p;
        size_t nSize;
    };

    wchar_t* m_pChunk = nullptr; // the chunk that pieces come from
    std::vector<CChunk> m_chunks;
    size_t m_nChunk = 0;     // the chunk that pieces come from
    size_t m_nChunkSize = 0; // its size
    size_t m_nUsed = 0;      // characters used in it
};
