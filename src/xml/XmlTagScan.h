#pragma once
// Pieces of the XML reader shared between its files and its tests.

#include <string>
#include <string_view>

namespace xmlscan
{
// The blanks that trimming removes, the same as CString::Trim.
inline bool IsTrimmed(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n' || ch == L'\v' || ch == L'\f';
}

inline std::wstring_view Trim(std::wstring_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsTrimmed(s[b]))
        ++b;
    while (e > b && IsTrimmed(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Tag classification character by character, as CXmlDocument::ParseTag defines it.
int ClassifyTag(std::wstring_view tag, std::wstring& strText);

// The same result without a copy, for the usual buffer: one '<' at the front and the '>' at the end.
// Gives the tag text as a piece of the buffer.
int ClassifySimpleTag(std::wstring_view tag, std::wstring_view& text);
} // namespace xmlscan
