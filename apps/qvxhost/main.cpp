// qvxhost: a reference host for the widget module. It loads the module with dlopen and drives it
// from the command line, as a page designer would.

#include "Commands.h"
#include "HelpText.h"
#include "design/WebEngineSetup.h"

#include <QApplication>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace
{
// The program's own folder, where the module and the data are looked for. Without it (no /proc)
// there is nowhere safe to look: the current folder holds whatever lies there.
std::string ProgramDir()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !self.is_absolute())
        throw HostError("cannot tell where qvxhost itself is (/proc/self/exe: " +
                        (ec ? ec.message() : std::string("not a full path")) + "), so it loads no module");
    return self.parent_path().string();
}

// Qt's note that it picked a runtime folder itself says nothing a user of this tool needs.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

int main(int argc, char** argv)
{
    // Beyond a file size limit a write then fails with EFBIG, which the writer reports, instead of
    // the signal ending the program with its temporary file half written.
    std::signal(SIGXFSZ, SIG_IGN);

    // Dialogs and the preview need a GUI application; without a display the offscreen one serves.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::set<std::string> valueless{"--help", "--man"};
    for (const HostCommand& c : CommandRegistry())
    {
        size_t pos = 0;
        while (pos < c.strValueless.size())
        {
            const size_t end = c.strValueless.find(' ', pos);
            const std::string flag = c.strValueless.substr(pos, end - pos);
            if (!flag.empty())
                valueless.insert(flag);
            if (end == std::string::npos)
                break;
            pos = end + 1;
        }
    }

    try
    {
        const HostOptions options = ParseCommandLine(argc, argv, valueless);
        if (options.strCommand.empty() || options.strCommand == "help" || options.Has("--help"))
        {
            const bool bAsked = !options.strCommand.empty() || options.Has("--help");
            if (options.Has("--man"))
                PrintManual(CollectHelp(), stdout);
            else
                PrintHelp(CollectHelp(), bAsked ? stdout : stderr);
            return bAsked ? 0 : 1;
        }
        const HostCommand* pCommand = nullptr;
        for (const HostCommand& c : CommandRegistry())
            if (c.strName == options.strCommand)
                pCommand = &c;
        if (!pCommand)
            throw HostError("unknown command \"" + options.strCommand + "\" (try qvxhost help)");

        const std::string strProgramDir = ProgramDir();
        qInstallMessageHandler(FilterQtMessages);
        if (pCommand->strName == "design")
        {
            QStringList engineFolders;
            if (!options.Has("--no-live-page"))
                for (const std::filesystem::path& folder : CInstallLayout(options, strProgramDir).PluginFolders())
                    engineFolders.append(QString::fromStdString(folder.string()));
            PrepareWebEngine(engineFolders);
        }
        // Only commands with a window pay for a GUI application: its platform and fonts are most of
        // a small command's time.
        const std::unique_ptr<QCoreApplication> pApp =
            pCommand->bWindow ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
        CModuleLoader module(CInstallLayout(options, strProgramDir).Module().string());
        HostContext ctx(options, module, strProgramDir);
        return pCommand->run(ctx);
    }
    catch (const HostError& e)
    {
        std::fprintf(stderr, "qvxhost: %s\n", e.what());
        return 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "qvxhost: %s\n", e.what());
        return 1;
    }
}
