#include "JsonTokenizer.h"

// Cuts JSON text into tokens. Lenient where JSON is strict (unquoted values, line comments, a string
// left open at the end), strict about characters inside values and about brackets that do not match.

namespace
{
constexpr int kInvalid = -2;
constexpr int kUnclosed = -3;

bool IsHexDigit(wchar_t ch)
{
    return (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'F') || (ch >= L'a' && ch <= L'f');
}

bool EndsPrimitive(wchar_t ch)
{
    return ch == L'\t' || ch == L'\r' || ch == L'\n' || ch == L' ' || ch == L',' || ch == L']' || ch == L'}';
}

class CTokenizer
{
public:
    explicit CTokenizer(std::wstring_view text) : m_text(text) {}

    // 0, or the error code of the text.
    int Run()
    {
        const int n = int(m_text.size());
        bool bComment = false;
        for (int nPos = 0; nPos < n; ++nPos)
        {
            const wchar_t ch = m_text[size_t(nPos)];
            if (bComment)
            {
                if (ch == L'\r' || ch == L'\n')
                    bComment = false;
                continue;
            }
            switch (ch)
            {
            case L'{':
            case L'[':
                Open(ch == L'{' ? JSON_OBJECT : JSON_ARRAY, nPos);
                break;
            case L'}':
            case L']':
                if (!Close(ch == L'}' ? JSON_OBJECT : JSON_ARRAY, nPos))
                    return kInvalid;
                break;
            case L'"':
                if (!ReadString(nPos))
                    return kInvalid;
                break;
            case L'\t':
            case L'\r':
            case L'\n':
            case L' ':
                break;
            case L':':
                m_nParent = int(m_tokens.size()) - 1;
                break;
            case L',':
                if (m_nParent != -1 && m_tokens[size_t(m_nParent)].type != JSON_OBJECT &&
                    m_tokens[size_t(m_nParent)].type != JSON_ARRAY)
                    m_nParent = m_tokens[size_t(m_nParent)].parent;
                break;
            case L'/':
                bComment = true; // one slash is enough; the comment runs to the end of the line
                break;
            default:
                if (!ReadPrimitive(nPos))
                    return kInvalid;
            }
        }
        for (const CJsonToken& token : m_tokens)
            if (token.IsOpen())
                return kUnclosed;
        return 0;
    }

    std::vector<CJsonToken> TakeTokens() { return std::move(m_tokens); }

private:
    int Add(int nType, int nStart, int nEnd)
    {
        CJsonToken token;
        token.type = nType;
        token.start = nStart;
        token.end = nEnd;
        if (m_nParent != -1)
        {
            ++m_tokens[size_t(m_nParent)].size;
            token.parent = m_nParent;
        }
        m_tokens.push_back(token);
        m_up.push_back(token.parent);
        return int(m_tokens.size()) - 1;
    }

    void Open(int nType, int nPos) { m_nParent = Add(nType, nPos, -1); }

    // From the last token made, up through the parents to the first open container. Closed tokens
    // never open again, so the way up skips them by shortcuts that are shortened as they are used:
    // the result is that of climbing one parent at a time, without its cost on deep or long texts.
    bool Close(int nType, int nPos)
    {
        if (m_tokens.empty())
            return false;
        int i = int(m_tokens.size()) - 1;
        while (!m_tokens[size_t(i)].IsOpen() && m_tokens[size_t(i)].parent != -1)
            i = m_up[size_t(i)];
        for (int j = int(m_tokens.size()) - 1; j != i;)
        {
            const int nNext = m_up[size_t(j)];
            m_up[size_t(j)] = i;
            j = nNext;
        }
        CJsonToken& token = m_tokens[size_t(i)];
        if (token.IsOpen())
        {
            if (token.type != nType)
                return false;
            token.end = nPos + 1;
            m_nParent = token.parent;
            return true;
        }
        // Closed and at the top level: nothing is closed.
        return token.type == nType && m_nParent != -1;
    }

    bool ReadString(int& nPos)
    {
        const int n = int(m_text.size());
        for (int i = nPos + 1; i < n; ++i)
        {
            const wchar_t ch = m_text[size_t(i)];
            if (ch == L'"')
            {
                Add(JSON_STRING, nPos + 1, i);
                nPos = i;
                return true;
            }
            if (ch != L'\\' || i + 1 >= n)
                continue; // a backslash at the very end is an ordinary character
            switch (m_text[size_t(++i)])
            {
            case L'"':
            case L'/':
            case L'\\':
            case L'b':
            case L'f':
            case L'n':
            case L'r':
            case L't':
                break;
            case L'u':
                for (int k = 0; k < 4 && i + 1 < n; ++k)
                    if (!IsHexDigit(m_text[size_t(++i)]))
                        return false;
                break;
            default:
                return false;
            }
        }
        nPos = n; // never closed: no token, and the walk ends
        return true;
    }

    bool ReadPrimitive(int& nPos)
    {
        const int n = int(m_text.size());
        int i = nPos;
        for (; i < n && !EndsPrimitive(m_text[size_t(i)]); ++i)
            if (m_text[size_t(i)] < 0x20 || m_text[size_t(i)] > 0x7E)
                return false;
        Add(JSON_PRIMITIVE, nPos, i);
        nPos = i - 1; // the walk goes on with the delimiter itself
        return true;
    }

    const std::wstring_view m_text;
    std::vector<CJsonToken> m_tokens;
    std::vector<int> m_up; // shortcut towards the parent, for Close
    int m_nParent = -1;
};
} // namespace

int TokenizeJson(std::wstring_view text, std::vector<CJsonToken>& tokens)
{
    CTokenizer tokenizer(text);
    const int nResult = tokenizer.Run();
    tokens = tokenizer.TakeTokens();
    return nResult;
}
