/*
 * Keeps text either as a heap copy or as a borrowed arena piece, told apart by the ownership flag.
 * Assign, Empty and ReferSlow drop the old text through Free, which deletes only heap copies.
 */
#include "XmlText.h"

#include "platform/Exceptions.h"

#include <algorithm>

void CXmlText::Free()
{
    if (m_bOwned)
        delete[] m_p;
    m_p = nullptr;
    m_nLength = 0;
    m_bOwned = false;
}

void CXmlText::Empty()
{
    Free();
}

void CXmlText::Assign(std::wstring_view text, CXmlTextArena* pArena)
{
    // Lengths are kept in 32 bits, as the attribute maps keep theirs.
    if (text.size() > UINT32_MAX)
        throw CMemoryException();
    wchar_t* p = nullptr;
    bool bOwned = false;
    if (!text.empty())
    {
        if (pArena)
            p = pArena->Allocate(text.size());
        else
        {
            p = new wchar_t[text.size()];
            bOwned = true;
        }
        std::copy(text.begin(), text.end(), p);
    }
    // Freed only after the copy, so text may view this object's own characters and a failed
    // allocation keeps the old text.
    Free();
    m_p = p;
    m_nLength = uint32_t(text.size());
    m_bOwned = bOwned;
}

void CXmlText::ReferSlow(const wchar_t* p, size_t nLength)
{
    if (nLength > UINT32_MAX)
        throw CMemoryException();
    Free();
    m_p = const_cast<wchar_t*>(p);
    m_nLength = uint32_t(nLength);
}

int CXmlText::CompareNoCase(const wchar_t* psz) const
{
    const wchar_t* b = psz ? psz : L"";
    for (uint32_t i = 0;; ++i, ++b)
    {
        // No terminator is stored, so the end reads as NUL: "ab" against "abc" gives -1.
        const wchar_t ca = text::FoldCase(i < m_nLength ? m_p[i] : L'\0');
        const wchar_t cb = text::FoldCase(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CXmlText& CXmlText::MakeLower()
{
    CString strLower(View());
    strLower.MakeLower();
    // Bounded by the old length, so an arena neighbour is never overwritten.
    std::copy_n(strLower.Str().begin(), std::min<size_t>(strLower.Str().size(), m_nLength), m_p);
    return *this;
}
