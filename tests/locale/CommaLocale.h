#pragma once
// A locale that writes numbers with a decimal comma, as German, French and many other desktops do.
// When the system has none, one is compiled with localedef into the test program's folder and
// LOCPATH is pointed at it, for this process and the programs it starts.

#include <cstdlib>
#include <filesystem>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <unistd.h>

namespace testsupport
{
inline bool HasDecimalComma(const char* pszName)
{
    const locale_t loc = newlocale(LC_ALL_MASK, pszName, locale_t(0));
    if (!loc)
        return false;
    const bool bComma = std::string(nl_langinfo_l(RADIXCHAR, loc)) == ",";
    freelocale(loc);
    return bComma;
}

// The name to give setlocale or LC_ALL, or "" when no comma locale can be had.
inline std::string CommaLocale()
{
    static const char kName[] = "de_DE.UTF-8";
    if (HasDecimalComma(kName))
        return kName;

    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path() / "comma-locale";
    if (ec)
        return "";
    // Compiled beside and moved into place in one step, so that test programs running side by side
    // never see half a locale. The C library remembers a locale it did not find, so it is asked
    // only once the files are there.
    if (!fs::exists(dir / kName / "LC_NUMERIC"))
    {
        const fs::path staging = dir.string() + ".tmp-" + std::to_string(getpid());
        fs::remove_all(staging, ec);
        fs::create_directories(staging, ec);
        fs::create_directories(dir, ec);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (staging / kName).string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != -1 && fs::exists(staging / kName / "LC_NUMERIC"))
            fs::rename(staging / kName, dir / kName, ec); // fails harmlessly when another program was first
        fs::remove_all(staging, ec);
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return HasDecimalComma(kName) ? kName : "";
}
} // namespace testsupport
