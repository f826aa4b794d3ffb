#include "JsonTokenizer.h"
#include "XmlDocument.h"

#include <algorithm>
#include <climits>

// JSON text to the same element tree as XML: the tokens of the text are turned into elements by a
// builder that keeps its own stack, so deep nesting needs none of the machine's.

namespace
{
CString TokenText(const wchar_t* pszText, const CJsonToken& token)
{
    return CString(pszText + token.start, token.end - token.start);
}
} // namespace

int CXmlDocument::ParseJson(LPCTSTR pszText)
{
    Clear();
    const std::wstring_view text(pszText ? pszText : L"");
    std::vector<CJsonToken> tokens;
    const int nResult = text.size() >= size_t(INT_MAX) ? JSON_INVALID : TokenizeJson(text, tokens); // positions are 32-bit
    if (nResult == JSON_OK)
    {
        m_Root.m_strName.Assign(L"JSON", &m_arena);
        BuildFromTokens(text.data(), tokens, 0, int(tokens.size()), &m_Root);
    }
    return nResult;
}

int CXmlDocument::LoadJsonFile(LPCTSTR pszPath)
{
    std::string bytes;
    if (!pszPath || !fs::ReadWholeFile(pszPath, bytes))
        return JSON_INVALID;
    bytes.resize(std::min(bytes.find('\0'), bytes.size()));
    return ParseJson(text::FromAnsi(bytes));
}

// The builder as one loop over an explicit stack of open containers. Each frame is one container being
// built; the result that a member hands back is added to the container's count of consumed tokens, as a
// nested call would return it.
int CXmlDocument::BuildFromTokens(const wchar_t* pszText, const std::vector<CJsonToken>& tokens, int nIndex,
                                  int nRemaining, CXmlElement* pElement)
{
    const int nTokens = int(tokens.size());
    struct CFrame
    {
        int nIndex = 0;
        int nRemaining = 0;
        CXmlElement* pElement = nullptr;
        int nMember = 0;   // members done
        int nConsumed = 0; // tokens consumed inside, the j of the container
        int nStep = 0;     // object member: 0 before the key, 1 before the value
        CXmlElement* pKeyTarget = nullptr;
        CXmlElement* pValueTarget = nullptr;
        CString strItemName; // array items
    };
    std::vector<CFrame> stack;

    // Builds a scalar at once and gives its count; a container becomes a frame and gives -1.
    auto enter = [&](int i, int nLeft, CXmlElement* pTarget) -> int {
        if (nLeft == 0 || i < 0 || i >= nTokens)
            return 0;
        const CJsonToken& token = tokens[size_t(i)];
        switch (token.type)
        {
        case JSON_PRIMITIVE:
            if (token.size == 0 && pTarget)
                pTarget->m_strValue = TokenText(pszText, token);
            return 1;
        case JSON_STRING:
            if (pTarget && token.size == 0)
                pTarget->m_strValue = TokenText(pszText, token);
            else if (pTarget)
                pTarget->m_strName.Assign(std::wstring_view(pszText + token.start, size_t(token.end - token.start)), &m_arena);
            return 1;
        case JSON_OBJECT:
        case JSON_ARRAY:
        {
            CFrame frame;
            frame.nIndex = i;
            frame.nRemaining = nLeft;
            frame.pElement = pTarget;
            if (token.type == JSON_ARRAY)
            {
                const int nParent = token.parent;
                frame.strItemName = nParent >= 0 && tokens[size_t(nParent)].type == JSON_STRING
                                        ? TokenText(pszText, tokens[size_t(nParent)])
                                        : CString(L"unknown");
            }
            stack.push_back(std::move(frame));
            return -1;
        }
        default:
            return 0;
        }
    };

    int nResult = enter(nIndex, nRemaining, pElement);
    if (nResult >= 0)
        return nResult;
    nResult = 0; // nothing handed back yet to the frame on top
    bool bReturned = false;
    while (!stack.empty())
    {
        CFrame& f = stack.back();
        const CJsonToken& token = tokens[size_t(f.nIndex)];
        if (bReturned)
        {
            f.nConsumed += nResult;
            bReturned = false;
        }
        int nChild = 0;
        if (token.type == JSON_OBJECT)
        {
            if (f.nStep == 1)
            {
                f.nStep = 2;
                nChild = enter(f.nIndex + f.nConsumed + 1, f.nRemaining - f.nConsumed, f.pValueTarget);
            }
            else
            {
                if (f.nStep == 2)
                {
                    ++f.nMember;
                    f.nStep = 0;
                }
                if (f.nMember == token.size)
                {
                    nResult = f.nConsumed + 1;
                    bReturned = true;
                    stack.pop_back();
                    continue;
                }
                const int nValue = f.nIndex + f.nConsumed + 2;
                if (nValue < nTokens && tokens[size_t(nValue)].type == JSON_ARRAY)
                {
                    // The key only names the array; its items become children of this element.
                    f.pKeyTarget = nullptr;
                    f.pValueTarget = f.pElement;
                }
                else
                {
                    f.pKeyTarget = f.pElement ? AddElement(f.pElement, L"", nullptr, nullptr) : nullptr;
                    f.pValueTarget = f.pKeyTarget;
                }
                f.nStep = 1;
                nChild = enter(f.nIndex + f.nConsumed + 1, f.nRemaining - f.nConsumed, f.pKeyTarget);
            }
        }
        else // array
        {
            if (f.nStep == 1)
            {
                ++f.nMember;
                f.nStep = 0;
            }
            if (f.nMember == token.size)
            {
                nResult = f.nConsumed + 1;
                bReturned = true;
                stack.pop_back();
                continue;
            }
            CXmlElement* pItem = f.pElement ? AddElement(f.pElement, f.strItemName, nullptr, nullptr) : nullptr;
            f.nStep = 1;
            nChild = enter(f.nIndex + f.nConsumed + 1, f.nRemaining - f.nConsumed, pItem);
        }
        // `f` may dangle from here on: enter can grow the stack.
        if (nChild >= 0)
        {
            nResult = nChild;
            bReturned = true;
        }
    }
    return nResult;
}
