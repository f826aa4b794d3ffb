/*
 * Replaces placeholders by jumping from one dollar sign to the next and copying the untouched text
 * between matches in whole stretches.
 */
#include "compose/Placeholders.h"

#include <cstring>

namespace compose
{
void AppendSubstituted(std::string& out, std::string_view text, const CPlaceholders& values)
{
    const struct
    {
        std::string_view name;
        // Refers to the caller's strings, which outlive the call, so nothing is copied.
        const std::string& value;
    } table[] = {{"$ID$", values.strId}, {"$WIDTH$", values.strWidth}, {"$HEIGHT$", values.strHeight}};
    out.reserve(out.size() + text.size());
    size_t nDone = 0; // text before this is in out
    size_t nAt = 0;
    while (nAt < text.size())
    {
        const void* p = std::memchr(text.data() + nAt, '$', text.size() - nAt);
        if (!p)
            break;
        nAt = size_t(static_cast<const char*>(p) - text.data());
        const std::string_view rest = text.substr(nAt);
        bool bReplaced = false;
        for (const auto& entry : table)
            if (rest.substr(0, entry.name.size()) == entry.name)
            {
                out.append(text, nDone, nAt - nDone).append(entry.value);
                nAt += entry.name.size();
                nDone = nAt;
                bReplaced = true;
                break;
            }
        // Steps over this one character only, since the next may start a placeholder: "$$ID$" with
        // id "m1" gives "$m1".
        if (!bReplaced)
            ++nAt;
    }
    out.append(text, nDone);
}
} // namespace compose
