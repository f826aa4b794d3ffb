/*
 * Declares a wide string class that wraps one std::wstring, with counts and positions as int, and
 * the functions that convert it to and from bytes. Short members are defined here and forward to
 * the wrapped string, while searching, trimming, case mapping and formatting are implemented in
 * String.cpp. Constructors, assignment, joining and comparison read a null pointer as empty text,
 * so callers can pass one without a check.
 */
#pragma once
// Wide text with the familiar CString members; value semantics over std::wstring.

#include "Types.h"

#include <string>
#include <string_view>

class CString
{
public:
    CString() = default;
    CString(const wchar_t* psz) : m_str(psz ? psz : L"") {}
    // Takes exactly nLength characters, NULs included. A null pointer or a negative length gives
    // empty text.
    CString(const wchar_t* pch, int nLength) : m_str(pch ? std::wstring(pch, size_t(nLength < 0 ? 0 : nLength)) : std::wstring()) {}
    CString(wchar_t ch, int nRepeat = 1) : m_str(size_t(nRepeat < 0 ? 0 : nRepeat), ch) {}
    CString(std::wstring str) : m_str(std::move(str)) {}
    CString(std::wstring_view sv) : m_str(sv) {}

    // Length and access
    int GetLength() const { return int(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // Checked access: at() throws std::out_of_range for the length itself and beyond, and for a
    // negative index, which turns into a huge size_t.
    wchar_t GetAt(int nIndex) const { return m_str.at(size_t(nIndex)); }
    void SetAt(int nIndex, wchar_t ch) { m_str.at(size_t(nIndex)) = ch; }
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    // The pointer belongs to this object and is valid until the text is changed or destroyed.
    // Readers of it stop at the first NUL.
    operator const wchar_t*() const { return m_str.c_str(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    const std::wstring& Str() const { return m_str; }
    // Gives direct write access to the wrapped string; there is no cached state to keep in step.
    std::wstring& Str() { return m_str; }

    // Assignment and concatenation
    CString& operator=(const wchar_t* psz)
    {
        m_str = psz ? psz : L"";
        return *this;
    }
    CString& operator=(wchar_t ch)
    {
        m_str.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(const wchar_t* psz)
    {
        if (psz)
            m_str += psz;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        m_str += ch;
        return *this;
    }
    // Passes its arguments on unchecked, unlike the constructor: pch must point to nLength
    // characters and nLength must not be negative.
    void Append(const wchar_t* pch, int nLength) { m_str.append(pch, size_t(nLength)); }
    // Reserves capacity only; the length and the text stay the same.
    void Preallocate(int nLength) { m_str.reserve(size_t(nLength)); }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.m_str + (b ? b : L"")); }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.m_str); }
    friend CString operator+(const CString& a, wchar_t b) { return CString(a.m_str + b); }
    friend CString operator+(wchar_t a, const CString& b) { return CString(a + b.m_str); }

    // Comparison
    int CompareNoCase(const wchar_t* psz) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    // The pointer overloads make a comparison look at the text, where the implicit conversion
    // could otherwise bring in the addresses.
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_str == (b ? b : L""); }
    friend bool operator==(const wchar_t* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) { return !(b == a); }
    // Orders by character value, case included, so "Z" comes before "a".
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

    // Extraction
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;

    // Searching: -1 when not found
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(const wchar_t* psz, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;

    // Changing in place
    CString& MakeLower();
    CString& MakeUpper();
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* pszChars);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* pszChars);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* pszChars);
    // Both forms of Replace, and Remove, return how many matches they changed; Insert and Delete
    // return the new length.
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(const wchar_t* pszOld, const wchar_t* pszNew);
    int Remove(wchar_t ch);
    int Insert(int nIndex, wchar_t ch);
    int Insert(int nIndex, const wchar_t* psz);
    int Delete(int nIndex, int nCount = 1);
    void Truncate(int nLength);

    // printf-style formatting; "%s" and "%c" take wide arguments
    void Format(const wchar_t* pszFormat, ...);

private:
    // May hold NUL characters. GetLength and Str cover the whole text, whereas code working from
    // the bare pointer sees the part before the first one.
    std::wstring m_str;
};

// Narrow and wide conversions used where text meets the system.
namespace text
{
// Bytes as read from a file: UTF-8, or Latin-1 byte by byte when not valid UTF-8.
CString FromAnsi(std::string_view bytes);
// Takes a view, so the text need not end in NUL; the overloads for pointers and CString come down
// to this one.
std::string ToUtf8(std::wstring_view text);
inline std::string ToUtf8(const wchar_t* psz) { return ToUtf8(std::wstring_view(psz ? psz : L"")); }
// The whole text, embedded NUL characters included.
inline std::string ToUtf8(const CString& s) { return ToUtf8(std::wstring_view(s.Str())); }
CString FromUtf8(std::string_view utf8);
// Case folding of one character, as all case-insensitive comparisons use it.
wchar_t FoldCase(wchar_t ch);
} // namespace text
