// Per-widget pieces of the page layer.

#include "PageLayer.h"

#include <nlohmann/json.hpp>

namespace compose::layer
{
namespace
{
// The stylesheet without its comments and the lines they leave empty: the notes are for the
// reader of the tree, not for every page.
std::string WithoutComments(std::string_view text)
{
    std::string out;
    for (size_t pos = 0; pos < text.size();)
    {
        const size_t open = text.find("/*", pos);
        out.append(text.substr(pos, open == std::string_view::npos ? std::string_view::npos : open - pos));
        if (open == std::string_view::npos)
            break;
        const size_t close = text.find("*/", open + 2);
        pos = close == std::string_view::npos ? text.size() : close + 2;
    }
    std::string lines;
    for (size_t pos = 0; pos < out.size();)
    {
        size_t end = out.find('\n', pos);
        end = end == std::string::npos ? out.size() : end + 1;
        const std::string_view line(out.data() + pos, end - pos);
        if (line.find_first_not_of(" \n") != std::string_view::npos)
            lines.append(line);
        pos = end;
    }
    return lines;
}
} // namespace

std::string StylesheetFor(const std::string& strId)
{
    static constexpr std::string_view kPlaceholder = "$ID$";
    static const std::string text = WithoutComments(Stylesheet());
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text.compare(i, kPlaceholder.size(), kPlaceholder) == 0)
        {
            out += strId;
            i += kPlaceholder.size() - 1;
        }
        else if (text[i] == '\n')
            out += "\r\n"; // line ends as in the rest of the page
        else
            out += text[i];
    }
    return out;
}

std::string EnhanceCall(const std::string& strId, const std::string& strLabel)
{
    // JSON is a JavaScript literal; "<" is escaped so that no text can close the script element.
    std::string args = nlohmann::json(strId).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + ", " +
                       nlohmann::json({{"label", strLabel}}).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    std::string out;
    for (char c : args)
        out += c == '<' ? std::string("\\u003c") : std::string(1, c);
    return "   tiervaneLayer.enhance(" + out + ");\r\n";
}
} // namespace compose::layer
