#pragma once
// Where qvxhost finds the parts it works with, in a build tree and in an installed tree alike.
//
//   part          option                 environment            default, relative to the program
//   module        --module PATH          TIERVANE_MODULE        Tiervane.uqvx beside it (build tree),
//                                                               then ../lib/tiervane/ (installed)
//   assets        --assets DIR           TIERVANE_ASSETS        ../share/tiervane
//   font library  --font-library DIR     TIERVANE_FONT_LIBRARY  ../share/tiervane/fontlib
//   Font Awesome  --fontawesome-folder   TIERVANE_FONTAWESOME   ../share/tiervane/font-awesome/fonts
//
// An option wins over the environment, the environment over the defaults. A part named by an option
// or a variable is taken as given; a default is taken only where it exists. The user guide is not
// looked up here: the module finds it beside itself.

#include "Options.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CInstallLayout
{
public:
    using Environment = std::function<std::optional<std::string>(const char*)>;

    // The program's folder and the process environment (tests hand in their own).
    CInstallLayout(const HostOptions& options, std::filesystem::path programDir, Environment env = ProcessEnvironment());

    // Each of these returns the part's path, or throws HostError with one line that names the part
    // and every place looked at.
    std::filesystem::path Module() const;
    std::filesystem::path Assets() const;
    // A file inside the assets folder, relative to it; "what" names it in the message.
    std::filesystem::path AssetFile(const std::filesystem::path& relative, const std::string& strWhat) const;

    // Folders handed to the module; an absent default is handed on as it is, since the module
    // copes with a library that is not there (an empty icon list).
    std::filesystem::path FontLibrary() const;
    std::filesystem::path FontAwesome() const;

    // Where the host's own plug-ins lie: beside the program (build tree), then beside the module.
    std::vector<std::filesystem::path> PluginFolders() const;

    static Environment ProcessEnvironment();
    // The installed layout, relative to the program's folder: "../lib/tiervane", "../share/tiervane".
    static const char* ModuleFolderFromProgram();
    static const char* DataFolderFromProgram();

private:
    struct CPart
    {
        const char* pszName;     // "the module", "the assets folder", ...
        const char* pszOption;   // "--module"
        const char* pszVariable; // "TIERVANE_MODULE"
        std::vector<std::filesystem::path> defaults;
        bool bFile; // a file rather than a folder
    };
    std::optional<std::filesystem::path> Given(const CPart& part) const;
    std::optional<std::filesystem::path> FirstDefault(const CPart& part) const;
    std::filesystem::path Require(const CPart& part) const;
    CPart ModulePart() const;
    CPart AssetsPart() const;
    CPart FontLibraryPart() const;
    CPart FontAwesomePart() const;
    std::filesystem::path DataFolder() const;

    const HostOptions& m_options;
    std::filesystem::path m_programDir;
    Environment m_env;
};
