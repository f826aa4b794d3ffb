#include "XmlTextArena.h"

#include <algorithm>

namespace
{
constexpr size_t kFirstChunk = 1024; // characters
constexpr size_t kLargestChunk = size_t(1) << 20;
constexpr size_t kLargePiece = kLargestChunk / 8; // gets a chunk of its own
} // namespace

wchar_t* CXmlTextArena::Allocate(size_t nCharacters)
{
    if (nCharacters == 0)
        return nullptr;
    if (nCharacters >= kLargePiece)
    {
        m_large.push_back(std::make_unique_for_overwrite<wchar_t[]>(nCharacters));
        return m_large.back().get();
    }
    if (m_chunks.empty() || m_chunkSizes[m_nChunk] - m_nUsed < nCharacters)
    {
        // On to the next kept chunk with room, or a new one.
        size_t i = m_chunks.empty() ? 0 : m_nChunk + 1;
        while (i < m_chunks.size() && m_chunkSizes[i] < nCharacters)
            ++i;
        if (i == m_chunks.size())
        {
            const size_t nSize = std::max(m_chunks.empty() ? kFirstChunk : std::min(m_chunkSizes.back() * 2, kLargestChunk),
                                          nCharacters);
            m_chunks.push_back(std::make_unique_for_overwrite<wchar_t[]>(nSize));
            m_chunkSizes.push_back(nSize);
        }
        m_nChunk = i;
        m_nUsed = 0;
    }
    wchar_t* p = m_chunks[m_nChunk].get() + m_nUsed;
    m_nUsed += nCharacters;
    return p;
}

void CXmlTextArena::Rewind()
{
    m_large.clear();
    m_nChunk = 0;
    m_nUsed = 0;
}

void CXmlTextArena::TrimUnused()
{
    if (m_nChunk + 1 < m_chunks.size())
    {
        m_chunks.resize(m_nChunk + 1);
        m_chunkSizes.resize(m_nChunk + 1);
    }
}

void CXmlTextArena::Release()
{
    m_chunks.clear();
    m_chunkSizes.clear();
    m_large.clear();
    m_nChunk = 0;
    m_nUsed = 0;
}
