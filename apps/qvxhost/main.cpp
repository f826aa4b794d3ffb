// qvxhost: a reference host for the widget module. It loads the module with dlopen and drives it
// from the command line, as a page designer would.

#include "Commands.h"
#include "design/WebEngineSetup.h"

#include <QApplication>
#include <csignal>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace
{
std::string ProgramDir()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

void PrintUsage(std::FILE* out)
{
    std::fprintf(out, "usage: qvxhost COMMAND [ARGS] [OPTIONS]\n\ncommands:\n");
    // Commands register themselves in whatever order their files start up; the list is by name.
    std::vector<const HostCommand*> commands;
    for (const HostCommand& c : CommandRegistry())
        commands.push_back(&c);
    std::sort(commands.begin(), commands.end(),
              [](const HostCommand* a, const HostCommand* b) { return a->strName < b->strName; });
    for (const HostCommand* c : commands)
        std::fprintf(out, "  %-44s %s\n", c->strUsage.c_str(), c->strSummary.c_str());
    std::fprintf(out,
                 "\noptions for every command:\n"
                 "  --module PATH              the module to load (default: Tiervane.uqvx beside qvxhost)\n"
                 "  --site-structure FILE.xml  the site's pages: links to them in publish, the Select Page dialog in edit\n"
                 "  --publish-folder EXT=DIR   publish files ending in .EXT into DIR (repeatable)\n"
                 "  --font-library DIR         the icon font library folder\n"
                 "  --fontawesome-folder DIR   the folder of the Font Awesome files\n"
                 "  --rect WxH                 the widget rectangle in pixels (default 40x40)\n");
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

    std::set<std::string> valueless{"--help"};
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
            PrintUsage(options.strCommand.empty() && !options.Has("--help") ? stderr : stdout);
            return options.strCommand.empty() && !options.Has("--help") ? 1 : 0;
        }
        const HostCommand* pCommand = nullptr;
        for (const HostCommand& c : CommandRegistry())
            if (c.strName == options.strCommand)
                pCommand = &c;
        if (!pCommand)
            throw HostError("unknown command \"" + options.strCommand + "\" (try qvxhost help)");

        qInstallMessageHandler(FilterQtMessages);
        if (pCommand->strName == "design")
            PrepareWebEngine();
        QApplication app(argc, argv);
        const std::string strProgramDir = ProgramDir();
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
