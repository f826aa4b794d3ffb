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

    wchar_t* Allocate(size_t nCharacters);
    // Every piece handed out becomes invalid: Rewind keeps the chunks for the next tree, TrimUnused
    // then gives back those that the next tree did not need, Release gives back all.
    void Rewind();
    void TrimUnused();
    void Release();

private:
    std::vector<std::unique_ptr<wchar_t[]>> m_chunks;
    std::vector<size_t> m_chunkSizes;
    std::vector<std::unique_ptr<wchar_t[]>> m_large;
    size_t m_nChunk = 0; // chunk that pieces are taken from
    size_t m_nUsed = 0;  // characters used in it
};
