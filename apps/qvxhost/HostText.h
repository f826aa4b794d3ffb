#pragma once
// Small text chores shared by the host's stages. Case is folded for ASCII letters only, so that
// the result never depends on the process locale, which Qt sets from the user's environment.

#include <charconv>
#include <optional>
#include <string>

// The C library's tolower and isalpha would follow that locale, and in a single-byte one they change
// the bytes of UTF-8 text.
inline char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

inline bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsAsciiLetterOrDigit(char c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

inline std::string Lower(std::string s)
{
    for (char& c : s)
        c = LowerAscii(c);
    return s;
}

// The whole text as a decimal int: an optional sign and digits, nothing else; nothing when the text
// is not one or the number is outside the int range.
inline std::optional<int> ToInt(const std::string& s)
{
    const char* pBegin = s.data() + (s.size() > 1 && s[0] == '+' && s[1] != '-' ? 1 : 0);
    const char* pEnd = s.data() + s.size();
    int n = 0;
    const auto result = std::from_chars(pBegin, pEnd, n);
    if (result.ec != std::errc() || result.ptr != pEnd)
        return std::nullopt;
    return n;
}

inline bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && Lower(a) == Lower(b);
}

// The text in double quotes, shortened, with quotes, backslashes and control characters escaped so
// that a message or a finding that quotes it never spans lines.
std::string Quote(const std::string& strText);
