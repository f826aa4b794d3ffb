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

// Tokens to elements as one loop over an explicit stack of open containers. Each frame is one
// container being built; the result that a member hands back is added to the container's count of
// consumed tokens, as a nested call would return it.
class CJsonTreeBuilder
{
public:
    CJsonTreeBuilder(CXmlDocument& doc, const wchar_t* pszText, const std::vector<CJsonToken>& tokens)
        : m_doc(doc), m_pszText(pszText), m_tokens(tokens), m_nTokens(int(tokens.size()))
    {
    }

    int Build(int nIndex, int nRemaining, CXmlElement* pElement);

private:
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

    int Enter(int i, int nLeft, CXmlElement* pTarget);
    int StepObject(CFrame& f, const CJsonToken& token);
    int StepArray(CFrame& f, const CJsonToken& token);
    int Finish(const CFrame& f);

    CXmlDocument& m_doc;
    const wchar_t* m_pszText;
    const std::vector<CJsonToken>& m_tokens;
    const int m_nTokens;
    std::vector<CFrame> m_stack;
    int m_nResult = 0;       // what the last finished member hands back
    bool m_bReturned = false; // m_nResult waits for the frame on top
};

// Builds a scalar at once and gives its count; a container becomes a frame and gives -1.
int CJsonTreeBuilder::Enter(int i, int nLeft, CXmlElement* pTarget)
{
    if (nLeft == 0 || i < 0 || i >= m_nTokens)
        return 0;
    const CJsonToken& token = m_tokens[size_t(i)];
    switch (token.type)
    {
    case JSON_PRIMITIVE:
        if (token.size == 0 && pTarget)
            pTarget->m_strValue = TokenText(m_pszText, token);
        return 1;
    case JSON_STRING:
        if (pTarget && token.size == 0)
            pTarget->m_strValue = TokenText(m_pszText, token);
        else if (pTarget)
            pTarget->m_strName.Assign(std::wstring_view(m_pszText + token.start, size_t(token.end - token.start)),
                                      &m_doc.m_arena);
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
            frame.strItemName = nParent >= 0 && m_tokens[size_t(nParent)].type == JSON_STRING
                                    ? TokenText(m_pszText, m_tokens[size_t(nParent)])
                                    : CString(L"unknown");
        }
        m_stack.push_back(std::move(frame));
        return -1;
    }
    default:
        return 0;
    }
}

// The container is complete: it hands back its tokens and its own, and leaves the stack.
int CJsonTreeBuilder::Finish(const CFrame& f)
{
    m_nResult = f.nConsumed + 1;
    m_bReturned = true;
    m_stack.pop_back();
    return -1;
}

// One step of an object: its next key, the value after a key, or the end.
int CJsonTreeBuilder::StepObject(CFrame& f, const CJsonToken& token)
{
    if (f.nStep == 1)
    {
        f.nStep = 2;
        return Enter(f.nIndex + f.nConsumed + 1, f.nRemaining - f.nConsumed, f.pValueTarget);
    }
    if (f.nStep == 2)
    {
        ++f.nMember;
        f.nStep = 0;
    }
    if (f.nMember == token.size)
        return Finish(f);
    const int nValue = f.nIndex + f.nConsumed + 2;
    if (nValue < m_nTokens && m_tokens[size_t(nValue)].type == JSON_ARRAY)
    {
        // The key only names the array; its items become children of this element.
        f.pKeyTarget = nullptr;
        f.pValueTarget = f.pElement;
    }
    else
    {
        f.pKeyTarget = f.pElement ? m_doc.AddElement(f.pElement, L"", nullptr, nullptr) : nullptr;
        f.pValueTarget = f.pKeyTarget;
    }
    f.nStep = 1;
    return Enter(f.nIndex + f.nConsumed + 1, f.nRemaining - f.nConsumed, f.pKeyTarget);
}

// One step of an array: its next item, or the end.
int CJsonTreeBuilder::StepArray(CFrame& f, const CJsonToken& token)
{
    if (f.nStep == 1)
    {
        ++f.nMember;
        f.nStep = 0;
    }
    if (f.nMember == token.size)
        return Finish(f);
    CXmlElement* pItem = f.pElement ? m_doc.AddElement(f.pElement, f.strItemName, nullptr, nullptr) : nullptr;
    f.nStep = 1;
    return Enter(f.nIndex + f.nConsumed + 1, f.nRemaining - f.nConsumed, pItem);
}

int CJsonTreeBuilder::Build(int nIndex, int nRemaining, CXmlElement* pElement)
{
    const int nFirst = Enter(nIndex, nRemaining, pElement);
    if (nFirst >= 0)
        return nFirst;
    while (!m_stack.empty())
    {
        CFrame& f = m_stack.back();
        const CJsonToken& token = m_tokens[size_t(f.nIndex)];
        if (m_bReturned)
        {
            f.nConsumed += m_nResult;
            m_bReturned = false;
        }
        // `f` may dangle after the step: entering a container grows the stack.
        const int nChild = token.type == JSON_OBJECT ? StepObject(f, token) : StepArray(f, token);
        if (nChild >= 0)
        {
            m_nResult = nChild;
            m_bReturned = true;
        }
    }
    return m_nResult;
}

int CXmlDocument::BuildFromTokens(const wchar_t* pszText, const std::vector<CJsonToken>& tokens, int nIndex,
                                  int nRemaining, CXmlElement* pElement)
{
    return CJsonTreeBuilder(*this, pszText, tokens).Build(nIndex, nRemaining, pElement);
}
