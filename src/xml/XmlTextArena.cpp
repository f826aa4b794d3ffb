#include "XmlTextArena.h"

#include <algorithm>

namespace
{
constexpr size_t kFirstChunk = 1024; // characters
constexpr size_t kLargestChunk = size_t(1) << 20;
} // namespace

wchar_t* CXmlTextArena::Allocate(size_t nCharacters)
{
    if (nCharacters == 0)
        return nullptr;
    if (m_chunks.empty() || m_nChunkSize - m_nUsed < nCharacters)
    {
        // A piece larger than the next chunk gets a chunk of its own size.
        const size_t nNext = m_chunks.empty() ? kFirstChunk : std::min(m_nChunkSize * 2, kLargestChunk);
        m_nChunkSize = std::max(nNext, nCharacters);
        m_chunks.push_back(std::make_unique_for_overwrite<wchar_t[]>(m_nChunkSize));
        m_nUsed = 0;
    }
    wchar_t* p = m_chunks.back().get() + m_nUsed;
    m_nUsed += nCharacters;
    return p;
}

void CXmlTextArena::Release()
{
    m_chunks.clear();
    m_nChunkSize = 0;
    m_nUsed = 0;
}
