#pragma once
// Command line: the command name, its arguments, and "--name value" options.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct HostOptions
{
    std::string strCommand;
    std::vector<std::string> positional;
    std::multimap<std::string, std::string> values; // "--name" -> value, in order given
    std::set<std::string> flags;                    // options without a value

    bool Has(const std::string& strName) const { return values.count(strName) || flags.count(strName); }
    std::optional<std::string> Value(const std::string& strName) const;
    std::vector<std::string> All(const std::string& strName) const;
};

// Options known to take no value; all others take the next argument (or "--name=value").
HostOptions ParseCommandLine(int argc, char** argv, const std::set<std::string>& valueless);
