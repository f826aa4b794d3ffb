// design: the designer window, the widget's picture beside its live page (design/).
// With --grab DIR it photographs the window with the menu open at 1280 and 375 px, then quits.

#include "Commands.h"
#include "design/DesignGrab.h"
#include "design/DesignWindow.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <filesystem>

namespace
{
// Options of this command that a publish or a check must not take along.
bool IsDesignOption(const std::string& strName)
{
    return strName == "--grab" || strName == "--rect" || strName == "--out" || strName == "--no-live-page";
}

// Rebuilds the command line from the parsed options: a valued option gives two entries, name then
// value, so --lang de becomes "--lang", "de". The flags follow, one entry each. Positional
// arguments are not passed on, so FILE is missing from the list.
QStringList PassedOptions(const HostOptions& options)
{
    QStringList out;
    for (const auto& [strName, strValue] : options.values)
        if (!IsDesignOption(strName))
            out << QString::fromStdString(strName) << QString::fromStdString(strValue);
    for (const std::string& strFlag : options.flags)
        if (!IsDesignOption(strFlag))
            out << QString::fromStdString(strFlag);
    return out;
}

QString GuideBeside(const std::string& strModule)
{
    // Only the extension changes: /lib/widget.so gives /lib/widget.pdf. Whether that file exists
    // is not tested here.
    return QString::fromStdString(std::filesystem::path(strModule).replace_extension(".pdf").string());
}

int RunDesign(HostContext& ctx)
{
    const HostOptions& options = ctx.Options();
    const auto grab = options.Value("--grab");
    // Without --grab someone has to see and close the window, which the offscreen platform cannot
    // offer. With --grab the pictures can be taken there too.
    if (!grab && QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw HostError("design: the window needs a display (set DISPLAY), or use --grab DIR");
    CDesignSetup setup;
    setup.strHost = QString::fromStdString((std::filesystem::path(ctx.ProgramDir()) / "qvxhost").string());
    setup.options = PassedOptions(options);
    setup.strGuide = GuideBeside(ctx.Module().Path());
    // With --no-live-page the list of engine folders stays empty.
    if (!options.Has("--no-live-page"))
        for (const std::filesystem::path& folder : ctx.Layout().PluginFolders())
            setup.engineFolders.append(QString::fromStdString(folder.string()));

    CDesignWindow window(ctx, setup);
    // A grab has nobody to read a message in the window, so a file that does not open ends the
    // command with the window's status text as the error.
    if (grab && ctx.ArgCount() > 0 && !window.OpenFile(QString::fromStdString(ctx.Arg(0, "FILE")), true))
        throw HostError("design: cannot open " + ctx.Arg(0, "FILE") + ": " + window.StatusText().toStdString());
    // A file that cannot be read still opens the window, which says why.
    if (!grab && ctx.ArgCount() > 0)
        window.OpenCommandLineFile(QString::fromStdString(ctx.Arg(0, "FILE")));
    if (!grab)
    {
        window.show();
        return QApplication::exec();
    }

    // mkpath also succeeds when the folder is already there, so a grab can be repeated into the
    // same one.
    if (!QDir().mkpath(QString::fromStdString(*grab)))
        throw HostError("--grab: cannot create the folder " + *grab);
    window.resize(1440, 900);
    window.show();
    CDesignGrab tour(window, QString::fromStdString(*grab));
    tour.Start();
    // The tour needs a running event loop, but exec() would not return when the tour ends. Events
    // are therefore processed in rounds, with Finished() asked between them.
    while (!tour.Finished())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // Tested before the list is printed, so a failed tour names no files on stdout.
    if (!tour.Error().empty())
        throw HostError("design --grab: " + tour.Error());
    for (const std::string& strFile : tour.Written())
        std::printf("%s\n", strFile.c_str());
    return 0;
}
} // namespace

QVX_COMMAND(Design, "design", "design [FILE] [--grab DIR]",
            "the designer window: the widget beside its live page (--grab: PNGs of the window, then quit; "
            "--no-live-page: without the web view)",
            "--no-live-page", RunDesign);
