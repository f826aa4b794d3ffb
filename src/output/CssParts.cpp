#include "CssParts.h"

#include <stdexcept>

namespace css
{
namespace
{
std::wstring Widen(std::string_view text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (const char ch : text)
    {
        if (static_cast<unsigned char>(ch) >= 0x80)
            throw std::invalid_argument("stylesheet text is not ASCII");
        wide += wchar_t(ch);
    }
    return wide;
}
} // namespace

CCssParts::CCssParts(std::string_view text)
{
    const std::wstring wide = Widen(text);
    std::vector<CPiece>* pPart = nullptr;
    size_t nLine = 0;
    while (nLine < wide.size())
    {
        size_t nEnd = wide.find(L'\n', nLine);
        if (nEnd == std::wstring::npos)
            nEnd = wide.size();
        const std::wstring_view line = std::wstring_view(wide).substr(nLine, nEnd - nLine);
        nLine = nEnd + 1;
        if (line.starts_with(L"%% "))
        {
            pPart = &m_parts[std::wstring(line.substr(3))];
            continue;
        }
        if (!pPart)
            continue;
        size_t nAt = 0;
        for (size_t nOpen; (nOpen = line.find(L"{{", nAt)) != std::wstring_view::npos;)
        {
            const size_t nClose = line.find(L"}}", nOpen);
            if (nClose == std::wstring_view::npos)
                throw std::invalid_argument("stylesheet key without its closing braces");
            pPart->push_back({std::wstring(line.substr(nAt, nOpen - nAt)), false});
            pPart->push_back({std::wstring(line.substr(nOpen + 2, nClose - nOpen - 2)), true});
            nAt = nClose + 2;
        }
        pPart->push_back({std::wstring(line.substr(nAt)) + L"\r\n", false});
    }
}

void CCssParts::Append(CString& out, std::wstring_view part, std::initializer_list<CCssValue> values) const
{
    const auto found = m_parts.find(part);
    if (found == m_parts.end())
        throw std::out_of_range("no such stylesheet part");
    std::wstring& text = out.Str();
    for (const CPiece& piece : found->second)
    {
        if (!piece.bKey)
        {
            text += piece.text;
            continue;
        }
        const CCssValue* pValue = nullptr;
        for (const CCssValue& value : values)
            if (value.key == piece.text)
                pValue = &value;
        if (!pValue)
            throw std::out_of_range("stylesheet key without a value");
        text += pValue->value.Str();
    }
}
} // namespace css
