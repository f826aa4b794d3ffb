#pragma once
// What `qvxhost help` prints, and the same text as a manual page (`qvxhost help --man`), from
// which the build makes qvxhost.1.

#include <cstdio>
#include <string>
#include <vector>

struct CHelpEntry
{
    std::string strTerm; // "publish FILE... --out DIR", "--module PATH", "TIERVANE_MODULE"
    std::string strText;
};

struct CHelpText
{
    std::string strSummary;
    std::vector<CHelpEntry> commands; // by name
    std::vector<CHelpEntry> options;
    std::vector<CHelpEntry> environment;
    std::vector<CHelpEntry> files;
};

// From the registered commands and the install layout.
CHelpText CollectHelp();
void PrintHelp(const CHelpText& help, std::FILE* out);
// The manual page in roff (man(7)).
void PrintManual(const CHelpText& help, std::FILE* out);
// Text made safe for roff: backslashes and hyphens escaped, no line starting with a control character.
std::string RoffText(const std::string& strText);
