#pragma once
// A name or raw attribute text of an element. Inside a document it is a piece of the document's text
// arena, so reading a tree makes no heap string per element; assigned on its own (an element made
// outside a document, a test) it keeps a heap copy of its own. Reads like the CString it stands for.

#include "platform/String.h"
#include "xml/XmlTextArena.h"

#include <cstdint>
#include <string_view>

class CXmlText
{
public:
    CXmlText() = default;
    CXmlText(const CXmlText&) = delete;
    CXmlText& operator=(const CXmlText&) = delete;
    ~CXmlText() { Free(); }

    // A copy of the text in the arena (on the heap without one); the previous text is dropped.
    void Assign(std::wstring_view text, CXmlTextArena* pArena);
    // The text becomes a piece of storage that outlives it (a document's arena); nothing is copied.
    void Refer(const wchar_t* p, size_t nLength)
    {
        if (m_bOwned || nLength > UINT32_MAX)
            return ReferSlow(p, nLength);
        m_p = const_cast<wchar_t*>(p);
        m_nLength = uint32_t(nLength);
    }
    CXmlText& operator=(std::wstring_view text)
    {
        Assign(text, nullptr);
        return *this;
    }
    CXmlText& operator=(const wchar_t* psz) { return *this = std::wstring_view(psz ? psz : L""); }
    CXmlText& operator=(const CString& s) { return *this = std::wstring_view(s.Str()); }

    std::wstring_view View() const { return std::wstring_view(m_p, m_nLength); }
    std::wstring_view Str() const { return View(); } // read only, where CString's Str() is read
    operator CString() const { return CString(View()); }
    int GetLength() const { return int(m_nLength); }
    BOOL IsEmpty() const { return m_nLength == 0; }
    bool IsOwned() const { return m_bOwned; }
    void Empty();

    // As CString's: compared without regard to case up to the first NUL of either text.
    int CompareNoCase(const wchar_t* psz) const;
    // In place, character by character as CString does it.
    CXmlText& MakeLower();

    friend bool operator==(const CXmlText& a, std::wstring_view b) { return a.View() == b; }
    friend bool operator==(const CXmlText& a, const wchar_t* b) { return a.View() == std::wstring_view(b ? b : L""); }
    friend bool operator==(const CXmlText& a, const CString& b) { return a.View() == std::wstring_view(b.Str()); }
    friend bool operator==(const CXmlText& a, const CXmlText& b) { return a.View() == b.View(); }
    friend bool operator==(const wchar_t* a, const CXmlText& b) { return b == a; }
    friend bool operator==(const CString& a, const CXmlText& b) { return b == a; }
    friend bool operator!=(const CXmlText& a, const wchar_t* b) { return !(a == b); }
    friend bool operator!=(const CXmlText& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CXmlText& a, const CXmlText& b) { return !(a == b); }
    friend CString operator+(const CString& a, const CXmlText& b) { return CString(a.Str() + std::wstring(b.View())); }
    friend CString operator+(const wchar_t* a, const CXmlText& b) { return CString(a) + b; }
    friend CString operator+(const CXmlText& a, const CString& b) { return CString(std::wstring(a.View()) + b.Str()); }
    friend CString operator+(const CXmlText& a, const wchar_t* b) { return a + CString(b); }

private:
    void Free();
    void ReferSlow(const wchar_t* p, size_t nLength);

    wchar_t* m_p = nullptr;
    uint32_t m_nLength = 0;
    bool m_bOwned = false; // m_p came from new[], not from an arena
};
