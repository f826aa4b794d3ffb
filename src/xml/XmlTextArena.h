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
    // Gives every chunk back; all pieces handed out become invalid.
    void Release();

private:
    std::vector<std::unique_ptr<wchar_t[]>> m_chunks;
    size_t m_nChunkSize = 0; // of the newest chunk
    size_t m_nUsed = 0;      // characters used in it
};
