#pragma once
// Small text chores shared by the host's stages. Case is folded for ASCII letters only, so that
// the result never depends on the process locale, which Qt sets from the user's environment.

#include <string>

inline std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

inline bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && Lower(a) == Lower(b);
}
