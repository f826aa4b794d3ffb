#pragma once
// Shared helpers of the page-output tests: checked-in expected texts and line-wise comparison.

#include "host/QuorvexExtension.h"
#include "util/Format.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// Failures show generated text, not the bytes of the string object.
inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << text::ToUtf8(s) << '"';
}

namespace outputtest
{
inline std::string DataPath(const std::string& strName)
{
    return std::string(TIERVANE_SOURCE_DIR) + "/tests/output/data/" + strName;
}

// A checked-in expected text, byte for byte (CR LF line ends included).
inline std::string ReadData(const std::string& strName)
{
    std::ifstream in(DataPath(strName), std::ios::binary);
    EXPECT_TRUE(in.good()) << DataPath(strName);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Lines of a text that ends every line with CR LF; a trailing piece without one is kept as is
// so that a missing line end shows up as a difference.
inline std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
        {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Compares two texts line by line, naming the first differing line, then as a whole.
inline void ExpectSameLines(const CString& actual, const std::string& expected)
{
    const std::string actualUtf8 = text::ToUtf8(actual);
    const auto a = SplitCrLf(actualUtf8);
    const auto e = SplitCrLf(expected);
    for (size_t i = 0; i < std::min(a.size(), e.size()); ++i)
        if (a[i] != e[i])
        {
            ADD_FAILURE() << "line " << i + 1 << "\n  actual:   [" << a[i] << "]\n  expected: [" << e[i] << "]";
            return;
        }
    EXPECT_EQ(a.size(), e.size()) << "line count";
    EXPECT_EQ(actualUtf8, expected);
}

// Lines of a generated text as wide strings, for looking up single rows.
inline std::vector<CString> Lines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    for (int end; (end = text.Find(L"\r\n", start)) >= 0; start = end + 2)
        lines.push_back(text.Mid(start, end - start));
    return lines;
}

inline int CountLine(const CString& text, const wchar_t* pszLine)
{
    int n = 0;
    for (const CString& line : Lines(text))
        n += line == pszLine;
    return n;
}

inline void SetRect(CQuorvexExtension& ext, int nWidth, int nHeight)
{
    const RECT rc{0, 0, nWidth, nHeight};
    ext.Move(&rc);
}
} // namespace outputtest
