#pragma once
// A stylesheet text split into named parts, each appended whole with its settings filled in.
// In the text, a line "%% name" starts a part, lines before the first part are the file's own
// comment, and {{key}} stands for a value given when the part is appended. Every line is written
// with CR LF. Values go in as they are: a value holding "{{" is never read as a key.

#include "platform/Platform.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace css
{
struct CCssValue
{
    std::wstring_view key;
    const CString& value;
};

class CCssParts
{
public:
    // Throws std::invalid_argument for text that is not ASCII or a key that is not closed.
    explicit CCssParts(std::string_view text);

    // Throws std::out_of_range for an unknown part, or for a key of the part with no value given.
    void Append(CString& out, std::wstring_view part, std::initializer_list<CCssValue> values) const;

private:
    struct CPiece
    {
        std::wstring text; // fixed text, or the key's name
        bool bKey;
    };
    std::map<std::wstring, std::vector<CPiece>, std::less<>> m_parts;
};
} // namespace css
