#pragma once
// The placeholders the widget's texts hold for what only the page knows: $ID$, $WIDTH$, $HEIGHT$.

#include <string>
#include <string_view>

namespace compose
{
struct CPlaceholders
{
    std::string strId;
    std::string strWidth;
    std::string strHeight;
};

// Appends the text with each placeholder replaced by its value, in one pass from the left: where
// placeholders overlap, the one that starts first wins, and a value is never searched again.
void AppendSubstituted(std::string& out, std::string_view text, const CPlaceholders& values);
} // namespace compose
