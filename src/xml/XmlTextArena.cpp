#include "XmlTextArena.h"

#include <algorithm>

namespace
{
constexpr size_t kFirstChunk = 1024; // characters
constexpr size_t kLargestChunk = size_t(1) << 20;
} // namespace

wchar_t* CXmlTextArena::AllocateInNewChunk(size_t nCharacters)
{
    if (!m_chunks.empty() && m_nChunk + 1 < m_chunks.size())
    {
        if (m_chunks[m_nChunk + 1].nSize >= nCharacters)
        {
            // A chunk kept from the previous tree.
            ++m_nChunk;
            m_pChunk = m_chunks[m_nChunk].p.get();
            m_nChunkSize = m_chunks[m_nChunk].nSize;
            m_nUsed = nCharacters;
            return m_pChunk;
        }
        m_chunks.resize(m_nChunk + 1);
    }
    // A piece larger than the next chunk gets a chunk of its own size. Nothing changes until both the
    // chunk and its place in the list are there.
    const size_t nNext = m_chunks.empty() ? kFirstChunk : std::min(m_chunks.back().nSize * 2, kLargestChunk);
    const size_t nSize = std::max(nNext, nCharacters);
    m_chunks.push_back(CChunk{std::make_unique_for_overwrite<wchar_t[]>(nSize), nSize});
    m_nChunk = m_chunks.size() - 1;
    m_pChunk = m_chunks.back().p.get();
    m_nChunkSize = nSize;
    m_nUsed = nCharacters;
    return m_pChunk;
}

void CXmlTextArena::Release()
{
    m_chunks.clear();
    m_nChunk = 0;
    m_pChunk = nullptr;
    m_nChunkSize = 0;
    m_nUsed = 0;
}

void CXmlTextArena::Recycle()
{
    m_nChunk = 0;
    m_pChunk = m_chunks.empty() ? nullptr : m_chunks[0].p.get();
    m_nChunkSize = m_chunks.empty() ? 0 : m_chunks[0].nSize;
    m_nUsed = 0;
}

void CXmlTextArena::ReleaseSpare()
{
    if (m_chunks.empty())
        return;
    m_chunks.resize(m_nChunk + 1);
}
