/*
 * Sorts the command line into command, arguments, flags and valued options in one pass, and
 * answers lookups on the result. Repeated options are all kept, which lets Value pick the last and
 * All return the whole list.
 */
#include "Options.h"

#include "HostError.h"

std::optional<std::string> HostOptions::Value(const std::string& strName) const
{
    const auto range = values.equal_range(strName);
    if (range.first == range.second)
        return std::nullopt;
    // The range is not empty here, so stepping back from its end is valid.
    return std::prev(range.second)->second; // the last one given wins
}

std::vector<std::string> HostOptions::All(const std::string& strName) const
{
    std::vector<std::string> out;
    const auto range = values.equal_range(strName);
    for (auto it = range.first; it != range.second; ++it)
        out.push_back(it->second);
    return out;
}

HostOptions ParseCommandLine(int argc, char** argv, const std::set<std::string>& valueless)
{
    HostOptions options;
    bool bOptionsEnded = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (!bOptionsEnded && arg == "--")
        {
            bOptionsEnded = true;
            continue;
        }
        if (!bOptionsEnded && arg.size() > 2 && arg.compare(0, 2, "--") == 0)
        {
            const size_t eq = arg.find('=');
            // The '=' form is tested first and splits at the first '=': "--out=a=b" gives "--out"
            // and "a=b". Otherwise ++i consumes the next argument as the value, even one that
            // starts with "--".
            if (eq != std::string::npos)
                options.values.emplace(arg.substr(0, eq), arg.substr(eq + 1));
            else if (valueless.count(arg))
                options.flags.insert(arg);
            else if (i + 1 < argc)
                options.values.emplace(arg, argv[++i]);
            else
                throw HostError("option " + arg + " needs a value");
            continue;
        }
        if (options.strCommand.empty())
            options.strCommand = arg;
        else
            options.positional.push_back(arg);
    }
    return options;
}
