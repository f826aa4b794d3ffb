/*
 * Implements the CString members that need more than a line, and the conversions between wide text
 * and UTF-8. Case mapping and formatting go through one fixed locale, created on first use and
 * kept for the life of the process, so results do not depend on the user's settings. Positions and
 * counts outside the text are clamped or answered with -1, and null pointers are read as empty
 * text. Decoding replaces invalid bytes instead of failing, and encoding measures the text before
 * it writes.
 */
#include "String.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <locale.h>
#include <vector>

namespace
{
// Qt switches the C library to the user's locale, but no text the module makes may follow it: a
// decimal comma is invalid in a stylesheet, and a page must not change with the desktop's language.
// Formatting and case mapping therefore use one fixed locale: the C locale's numbers, with the
// character classes of C.UTF-8 so that wide text of any script passes through the wide printf (the
// plain C locale refuses every character beyond ASCII there).
locale_t TextLocale()
{
    // Built once, on the first call, and never freed. It stays null if even the C locale cannot be
    // created, which the callers check.
    static const locale_t locale = [] {
        const locale_t base = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (!base)
            return base;
        // The same locale goes by either name, depending on the system. A failed newlocale leaves
        // base intact, so it can be used for the next name or returned as it is.
        for (const char* pszName : {"C.UTF-8", "C.utf8"})
            if (const locale_t utf8 = newlocale(LC_CTYPE_MASK, pszName, base))
                return utf8; // base is part of it now
        return base;
    }();
    return locale;
}

// Makes the text locale the calling thread's for one scope.
class CTextLocaleScope
{
public:
    // uselocale changes the calling thread alone and returns the locale to restore. Without a text
    // locale m_previous stays null and the destructor does nothing.
    CTextLocaleScope() : m_previous(TextLocale() ? uselocale(TextLocale()) : locale_t(0)) {}
    ~CTextLocaleScope()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    CTextLocaleScope(const CTextLocaleScope&) = delete;
    CTextLocaleScope& operator=(const CTextLocaleScope&) = delete;

private:
    locale_t m_previous;
};

wchar_t ToLower(wchar_t ch)
{
    return TextLocale() ? wchar_t(towlower_l(wint_t(ch), TextLocale())) : ch;
}

wchar_t ToUpper(wchar_t ch)
{
    return TextLocale() ? wchar_t(towupper_l(wint_t(ch), TextLocale())) : ch;
}

const wchar_t kWhiteSpace[] = L" \t\r\n\v\f";

bool Contains(const wchar_t* pszSet, wchar_t ch)
{
    // wcschr also finds the terminator, so without the test for 0 a NUL inside the text would
    // count as part of every set.
    return pszSet && ch != 0 && std::wcschr(pszSet, ch) != nullptr;
}

// Wide printf differs from the narrow one: "%s" and "%c" mean narrow arguments there. The format
// language here treats them as wide, so they are rewritten to "%ls" and "%lc".
std::wstring WidenFormat(const wchar_t* pszFormat)
{
    std::wstring out;
    for (const wchar_t* p = pszFormat; *p; ++p)
    {
        out += *p;
        if (*p != L'%')
            continue;
        // Looks at what follows the percent sign. "%%" is copied whole, so a letter after it is
        // not taken for a conversion: "%%s" stays "%%s", while "%-5s" becomes "%-5ls".
        ++p;
        if (*p == L'%')
        {
            out += *p;
            continue;
        }
        // flags, width, precision
        while (*p && std::wcschr(L"-+ #0123456789.*", *p))
            out += *p++;
        bool bHasLength = false;
        while (*p && std::wcschr(L"hlLqjzt", *p))
        {
            bHasLength = true;
            out += *p++;
        }
        // The format ended inside a conversion; what was read so far is kept.
        if (!*p)
            break;
        // A length given by the caller wins: "%hs" still takes a narrow argument.
        if (!bHasLength && (*p == L's' || *p == L'c'))
            out += L'l';
        out += *p;
    }
    return out;
}

std::wstring FormatV(const wchar_t* pszFormat, va_list args)
{
    const std::wstring format = WidenFormat(pszFormat ? pszFormat : L"");
    const CTextLocaleScope textLocale;
    std::vector<wchar_t> buffer(256);
    for (;;)
    {
        va_list copy;
        // Each attempt uses up its argument list, so it works on a copy and args stays fresh for
        // the next round.
        va_copy(copy, args);
        // Unlike the narrow vsnprintf, this returns a negative number for a short buffer and not
        // the size needed. The buffer can therefore only be enlarged by trial.
        const int n = std::vswprintf(buffer.data(), buffer.size(), format.c_str(), copy);
        va_end(copy);
        if (n >= 0 && size_t(n) < buffer.size())
            return std::wstring(buffer.data(), size_t(n));
        // Sizes run 256, 1024, 4096 and so on, up to 2^26 and a last try at 2^28 characters,
        // before the result is given up as empty.
        if (buffer.size() > (size_t(1) << 26))
            return std::wstring(); // an encoding error, not a short buffer
        buffer.resize(buffer.size() * 4);
    }
}
} // namespace

int CString::CompareNoCase(const wchar_t* psz) const
{
    const wchar_t* a = m_str.c_str();
    const wchar_t* b = psz ? psz : L"";
    for (;; ++a, ++b)
    {
        // Both texts are read up to their first NUL. The shorter one supplies 0 against a
        // character, so "ab" against "ABC" compares 0 with 'c' and gives -1.
        const wchar_t ca = text::FoldCase(*a);
        const wchar_t cb = text::FoldCase(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Left(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_str.substr(0, size_t(nCount)));
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    // For "hello" and 2 this starts at 5 - 2 = 3 and yields "lo".
    return CString(m_str.substr(m_str.size() - size_t(nCount)));
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::clamp(nFirst, 0, GetLength());
    // Clamped against what remains after nFirst, so "hello" from 3 with a count of 5 gives the
    // last 2 characters.
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_str.substr(size_t(nFirst), size_t(nCount)));
}

int CString::Find(wchar_t ch, int nStart) const
{
    // A start equal to the length is allowed: a character is not found there, but an empty search
    // text matches at that position.
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const size_t pos = m_str.find(ch, size_t(nStart));
    return pos == std::wstring::npos ? -1 : int(pos);
}

int CString::Find(const wchar_t* psz, int nStart) const
{
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const size_t pos = m_str.find(psz ? psz : L"", size_t(nStart));
    return pos == std::wstring::npos ? -1 : int(pos);
}

int CString::ReverseFind(wchar_t ch) const
{
    const size_t pos = m_str.rfind(ch);
    return pos == std::wstring::npos ? -1 : int(pos);
}

CString& CString::MakeLower()
{
    for (auto& ch : m_str)
        ch = ToLower(ch);
    return *this;
}

CString& CString::MakeUpper()
{
    for (auto& ch : m_str)
        ch = ToUpper(ch);
    return *this;
}

// The right end goes first, which leaves fewer characters for the left trim to shift.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* pszChars) { return TrimRight(pszChars).TrimLeft(pszChars); }
CString& CString::TrimLeft() { return TrimLeft(kWhiteSpace); }
CString& CString::TrimRight() { return TrimRight(kWhiteSpace); }

CString& CString::TrimLeft(wchar_t ch)
{
    // Builds a one-character set. A ch of 0 makes the set empty, so nothing is trimmed.
    const wchar_t set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(wchar_t ch)
{
    const wchar_t set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::TrimLeft(const wchar_t* pszChars)
{
    size_t n = 0;
    while (n < m_str.size() && Contains(pszChars, m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight(const wchar_t* pszChars)
{
    size_t n = m_str.size();
    while (n > 0 && Contains(pszChars, m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int nCount = 0;
    for (auto& ch : m_str)
        if (ch == chOld)
        {
            ch = chNew;
            ++nCount;
        }
    return nCount;
}

int CString::Replace(const wchar_t* pszOld, const wchar_t* pszNew)
{
    const std::wstring strOld = pszOld ? pszOld : L"";
    const std::wstring strNew = pszNew ? pszNew : L"";
    // An empty search text would match at pos without moving it on, and the loop below would not
    // end.
    if (strOld.empty())
        return 0;
    std::wstring out;
    int nCount = 0;
    size_t pos = 0;
    for (;;)
    {
        const size_t hit = m_str.find(strOld, pos);
        if (hit == std::wstring::npos)
            break;
        out.append(m_str, pos, hit - pos);
        out += strNew;
        // The search resumes behind the match in the old text, so matches do not overlap and
        // inserted text is not searched again: "aaa" with "aa" replaced by "b" gives "ba" and a
        // count of 1.
        pos = hit + strOld.size();
        ++nCount;
    }
    if (nCount)
    {
        out.append(m_str, pos, std::wstring::npos);
        m_str = std::move(out);
    }
    return nCount;
}

int CString::Remove(wchar_t ch)
{
    const size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return int(before - m_str.size());
}

int CString::Insert(int nIndex, wchar_t ch)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(m_str.begin() + nIndex, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const wchar_t* psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(size_t(nIndex), psz ? psz : L"");
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // A negative index becomes 0 without shortening the count, so Delete(-2, 3) removes the first
    // three characters. erase itself stops at the end of the text.
    nIndex = std::max(nIndex, 0);
    if (nIndex < GetLength() && nCount > 0)
        m_str.erase(size_t(nIndex), size_t(nCount));
    return GetLength();
}

void CString::Truncate(int nLength)
{
    // Only shortens; a negative or larger length leaves the text alone.
    if (nLength >= 0 && nLength < GetLength())
        m_str.resize(size_t(nLength));
}

void CString::Format(const wchar_t* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // The result is complete before m_str changes, so arguments may point into this very string.
    m_str = FormatV(pszFormat, args);
    va_end(args);
}

namespace text
{
wchar_t FoldCase(wchar_t ch)
{
    return ToLower(ch);
}

namespace
{
// Decodes one UTF-8 sequence at p; returns its length, or 0 when the bytes there are not valid UTF-8.
size_t DecodeUtf8(const unsigned char* p, size_t n, char32_t& cp)
{
    // Needs at least one byte. The lead byte gives the length and its own bits, and each following
    // byte adds six: E2 82 AC runs through 0x2 and 0x82 to 0x20AC.
    const unsigned char b0 = p[0];
    size_t len;
    char32_t min;
    if (b0 < 0x80)
    {
        cp = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0)
    {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    }
    else
        return 0;
    if (len > n)
        return 0;
    for (size_t i = 1; i < len; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // min refuses forms longer than needed, such as C0 80 for 0. Surrogates and values beyond
    // Unicode are refused as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0;
    while (i < bytes.size())
    {
        char32_t cp;
        const size_t len = DecodeUtf8(p + i, bytes.size() - i, cp);
        if (!len)
            return false;
        i += len;
    }
    return true;
}
} // namespace

CString FromUtf8(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t i = 0;
    while (i < utf8.size())
    {
        char32_t cp;
        const size_t len = DecodeUtf8(p + i, utf8.size() - i, cp);
        if (!len)
        {
            // One replacement per bad byte, then decoding resumes at the next byte. A cut-off E2
            // 82 therefore gives two of them.
            out += wchar_t(0xFFFD);
            ++i;
            continue;
        }
        out += wchar_t(cp);
        i += len;
    }
    return CString(std::move(out));
}

CString FromAnsi(std::string_view bytes)
{
    // All or nothing: a single invalid sequence makes the whole text Latin-1, where each byte
    // becomes the character of the same number, E9 for instance U+00E9.
    if (IsValidUtf8(bytes))
        return FromUtf8(bytes);
    std::wstring out(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = wchar_t(static_cast<unsigned char>(bytes[i]));
    return CString(std::move(out));
}

// Sized in a first pass and written through a pointer: a page of several megabytes is converted
// without a capacity check per byte.
std::string ToUtf8(std::wstring_view text)
{
    // Both passes must use this same mapping, or the size counted would not match the bytes
    // written. A negative wchar_t turns into a huge value here and so becomes U+FFFD.
    const auto codePoint = [](wchar_t ch) {
        const char32_t cp = char32_t(ch);
        return cp > 0x10FFFF ? char32_t(0xFFFD) : cp;
    };
    size_t nBytes = 0;
    for (const wchar_t ch : text)
    {
        const char32_t cp = codePoint(ch);
        nBytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    }
    std::string out(nBytes, '\0');
    char* p = out.data();
    for (const wchar_t ch : text)
    {
        const char32_t cp = codePoint(ch);
        if (cp < 0x80)
            *p++ = char(cp);
        else if (cp < 0x800)
        {
            *p++ = char(0xC0 | (cp >> 6));
            *p++ = char(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            // Lone surrogates are written as their three-byte form so that no text is dropped.
            *p++ = char(0xE0 | (cp >> 12));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
        }
        else
        {
            *p++ = char(0xF0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
} // namespace text
