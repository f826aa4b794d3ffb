/*
 * Works out the paths of the module, the assets and the fonts. Small methods describe a part as
 * data (option, variable, defaults), and Given and FirstDefault search by that description. Module
 * and Assets go through Require, which throws when neither yields a path, while the font getters
 * always return one. Nothing is cached, so each call looks at the options and the environment
 * again.
 */
#include "InstallLayout.h"

#include "HostError.h"

#include <cstdlib>

namespace stdfs = std::filesystem;

// Where an installed tree keeps the module and the data folder, relative to the program's folder;
// the build defines both from its install layout (scripts/layout.cmake).
#if !defined(TIERVANE_MODULEDIR_FROM_BIN) || !defined(TIERVANE_DATADIR_FROM_BIN)
#error "the build names the installed layout: TIERVANE_MODULEDIR_FROM_BIN and TIERVANE_DATADIR_FROM_BIN"
#endif

namespace
{
constexpr char kModuleName[] = "Tiervane.uqvx";

bool Exists(const stdfs::path& path, bool bFile)
{
    // With an error code, a path that cannot be examined counts as absent instead of throwing, and
    // the search goes on to the next default.
    std::error_code ec;
    return bFile ? stdfs::is_regular_file(path, ec) : stdfs::is_directory(path, ec);
}
} // namespace

// Only a reference to the options is kept, so they must outlive this object.
CInstallLayout::CInstallLayout(const HostOptions& options, stdfs::path programDir, Environment env)
    : m_options(options), m_programDir(std::move(programDir)), m_env(std::move(env))
{
}

CInstallLayout::Environment CInstallLayout::ProcessEnvironment()
{
    return [](const char* pszName) -> std::optional<std::string> {
        const char* psz = std::getenv(pszName);
        // A variable set to nothing counts as unset, so the defaults still apply.
        if (!psz || !*psz)
            return std::nullopt;
        return std::string(psz);
    };
}

const char* CInstallLayout::ModuleFolderFromProgram()
{
    return TIERVANE_MODULEDIR_FROM_BIN;
}

const char* CInstallLayout::DataFolderFromProgram()
{
    return TIERVANE_DATADIR_FROM_BIN;
}

std::vector<stdfs::path> CInstallLayout::PluginFolders() const
{
    // lexically_normal folds ".." by text alone, without asking the disk: "/opt/bin/../lib"
    // becomes "/opt/lib".
    return {m_programDir, (m_programDir / TIERVANE_MODULEDIR_FROM_BIN).lexically_normal()};
}

stdfs::path CInstallLayout::DataFolder() const
{
    return (m_programDir / TIERVANE_DATADIR_FROM_BIN).lexically_normal();
}

CInstallLayout::CPart CInstallLayout::ModulePart() const
{
    // The order of the defaults matters: FirstDefault takes the first that exists, so a module
    // beside the program wins over the installed one.
    return {"the module", "--module", "TIERVANE_MODULE",
            {m_programDir / kModuleName, (m_programDir / TIERVANE_MODULEDIR_FROM_BIN / kModuleName).lexically_normal()},
            true};
}

CInstallLayout::CPart CInstallLayout::AssetsPart() const
{
    return {"the front-end assets", "--assets", "TIERVANE_ASSETS", {DataFolder()}, false};
}

CInstallLayout::CPart CInstallLayout::FontLibraryPart() const
{
    return {"the font library", "--font-library", "TIERVANE_FONT_LIBRARY", {DataFolder() / "fontlib"}, false};
}

CInstallLayout::CPart CInstallLayout::FontAwesomePart() const
{
    return {"the Font Awesome fonts", "--fontawesome-folder", "TIERVANE_FONTAWESOME",
            {DataFolder() / "font-awesome" / "fonts"}, false};
}

std::optional<stdfs::path> CInstallLayout::Given(const CPart& part) const
{
    // Existence is not checked here. A mistyped path therefore fails where it is used, rather than
    // quietly giving way to a default.
    if (const auto value = m_options.Value(part.pszOption))
        return stdfs::path(*value);
    if (const auto value = m_env(part.pszVariable))
        return stdfs::path(*value);
    return std::nullopt;
}

std::optional<stdfs::path> CInstallLayout::FirstDefault(const CPart& part) const
{
    for (const stdfs::path& candidate : part.defaults)
        if (Exists(candidate, part.bFile))
            return candidate;
    return std::nullopt;
}

stdfs::path CInstallLayout::Require(const CPart& part) const
{
    if (const auto given = Given(part))
        return *given;
    if (const auto found = FirstDefault(part))
        return *found;
    std::string strLooked;
    // One place reads "A", two read "A and B", three read "A, B and C". Testing i == 0 first keeps
    // " and " away from a lone entry.
    for (size_t i = 0; i < part.defaults.size(); ++i)
        strLooked += (i == 0 ? "" : i + 1 == part.defaults.size() ? " and " : ", ") + part.defaults[i].string();
    throw HostError(std::string("cannot find ") + part.pszName + ": looked for " + strLooked + " (name it with " +
                    part.pszOption + " or " + part.pszVariable + ")");
}

stdfs::path CInstallLayout::Module() const
{
    return Require(ModulePart());
}

stdfs::path CInstallLayout::Assets() const
{
    return Require(AssetsPart());
}

stdfs::path CInstallLayout::AssetFile(const stdfs::path& relative, const std::string& strWhat) const
{
    const stdfs::path file = Assets() / relative;
    // Assets() passes on a folder named by option or variable unchecked, so a wrong one shows up
    // here, with the full path in the message.
    if (!Exists(file, true))
        throw HostError("cannot find " + strWhat + ": " + file.string() + " is missing");
    return file;
}

stdfs::path CInstallLayout::FontLibrary() const
{
    const CPart part = FontLibraryPart();
    // No existence test, unlike Require. front() relies on the part listing at least one default.
    return Given(part).value_or(part.defaults.front());
}

stdfs::path CInstallLayout::FontAwesome() const
{
    const CPart part = FontAwesomePart();
    return Given(part).value_or(part.defaults.front());
}
