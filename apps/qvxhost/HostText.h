#pragma once
// Small text chores shared by the host's stages.

#include <cctype>
#include <string>

inline std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline bool EqualNoCase(const std::string& a, const std::string& b)
{
    return Lower(a) == Lower(b);
}
