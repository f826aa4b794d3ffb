#pragma once
// The host's commands. Each command lives in a file of its own and registers itself:
//
//     static int RunUrls(HostContext& ctx) { ... return 0; }
//     QVX_COMMAND(SetUrl, "set-url", "set-url FILE N URL", "rewrite one item link and save", "", RunSetUrl)
//
// The first argument only names the registration; the second is the command as typed.
// The fifth argument lists the command's options that take no value, separated by blanks.
// A command reports failure by throwing HostError (one line on standard error, exit status 1).

#include "HostError.h"
#include "InstallLayout.h"
#include "ModuleLoader.h"
#include "Options.h"

#include <functional>
#include <string>
#include <vector>

class HostContext
{
public:
    HostContext(const HostOptions& options, CModuleLoader& module, std::string strProgramDir);

    const HostOptions& Options() const { return m_options; }
    CModuleLoader& Module() { return m_module; }
    const std::string& ProgramDir() const { return m_strProgramDir; }
    // Where the module, the assets, the font library and Font Awesome are.
    const CInstallLayout& Layout() const { return m_layout; }

    // The n-th argument after the command, or a HostError naming what is missing.
    const std::string& Arg(size_t n, const char* pszWhat) const;
    size_t ArgCount() const { return m_options.positional.size(); }

    // A new widget object with the defaults, prepared as a host prepares one: publish folders,
    // font library folders and the widget rectangle from the options.
    ExtensionPtr NewObject();
    void Prepare(CQuorvexExtension* pObject);
    // Hands --site-structure to an object whose dialogs will show it.
    // Only the dialogs read the widget's copy; publishing reads the site through site/.
    void HandSiteStructure(CQuorvexExtension* pObject);
    // A prepared object loaded from a widget file (.qvx record or .json description).
    ExtensionPtr LoadWidget(const std::string& strPath);
    // Saves through a temporary file in the same folder, so the old file survives any failure.
    void SaveWidget(CQuorvexExtension* pObject, const std::string& strPath);

    // The widget rectangle of --rect WxH (40 x 40 when not given).
    RECT WidgetRect() const;
    // Folders handed to SetFontLibraryFolder, each with a trailing separator.
    std::string FontLibraryFolder() const;
    std::string FontAwesomeFolder() const;
    // --publish-folder EXT=FOLDER entries as the module takes them: "ext|folder".
    std::vector<std::string> PublishFolders() const;

    // An exported, non-virtual class member found by its decorated name; the object comes first.
    template <class SIGNATURE>
    SIGNATURE* ExportedMember(const char* pszDecoratedName)
    {
        void* p = m_module.Symbol(pszDecoratedName);
        if (!p)
            throw HostError(std::string("the module does not export ") + pszDecoratedName);
        return reinterpret_cast<SIGNATURE*>(p);
    }

private:
    const HostOptions& m_options;
    CModuleLoader& m_module;
    std::string m_strProgramDir;
    CInstallLayout m_layout;
};

struct HostCommand
{
    std::string strName;
    std::string strUsage;
    std::string strSummary;
    std::string strValueless;
    std::function<int(HostContext&)> run;
    bool bWindow = true; // needs a GUI application; the others start without a platform or fonts
};

std::vector<HostCommand>& CommandRegistry();

struct HostCommandRegistration
{
    explicit HostCommandRegistration(HostCommand command) { CommandRegistry().push_back(std::move(command)); }
};

#define QVX_COMMAND(ident, name, usage, summary, valueless, fn)                                         \
    static const HostCommandRegistration g_command_##ident(HostCommand{name, usage, summary, valueless, fn})
// A command that shows and draws nothing: it runs without a GUI application, whose start and end
// (platform, fonts) cost more than a small command's own work.
#define QVX_WINDOWLESS_COMMAND(ident, name, usage, summary, valueless, fn)                              \
    static const HostCommandRegistration g_command_##ident(HostCommand{name, usage, summary, valueless, fn, false})

// The widget's project record, as the object stores it through Serialize.
std::vector<unsigned char> StoreRecord(CQuorvexExtension* pObject);
// Writes a slot's text to standard output as UTF-8, exactly as returned.
void PrintSlotText(const CString& strText);
// A list slot fills a list the host hands in; each name goes on a line of its own.
void PrintSlotList(const CStringArray& list);
// Bytes of a file given on the command line; HostError when it cannot be read.
std::string ReadBytes(const std::string& strPath);
// Text of a file given on the command line; HostError when it cannot be read.
CString ReadTextFile(const std::string& strPath);
// Writes bytes to a file through a temporary file and a rename.
void WriteFileAtomically(const std::string& strPath, const std::string& bytes);
