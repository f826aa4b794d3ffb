// edit: a widget in its properties sheet, as the designer edits one through the Properties slot.
// With --grab the dialogs are photographed and cancelled instead (commands/GrabTour).

#include "Commands.h"
#include "commands/GrabTour.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace
{
int RunEdit(HostContext& ctx)
{
    const std::string& strPath = ctx.Arg(0, "FILE");
    ExtensionPtr pObject = ctx.LoadWidget(strPath);
    ctx.HandSiteStructure(pObject.get()); // for the Select Page dialog
    const std::vector<unsigned char> before = StoreRecord(pObject.get());

    std::unique_ptr<CGrabTour> pTour;
    if (const auto folder = ctx.Options().Value("--grab"))
    {
        if (!QDir().mkpath(QString::fromStdString(*folder)))
            throw HostError("--grab: cannot create the folder " + *folder);
        pTour = std::make_unique<CGrabTour>(QString::fromStdString(*folder));
        pTour->Start();
    }
    else if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw HostError("edit: the properties sheet needs a display (set DISPLAY), or use --grab DIR");

    pObject->Properties(nullptr);

    if (pTour)
    {
        if (!pTour->Error().empty())
            throw HostError("edit --grab: " + pTour->Error());
        for (const std::string& strFile : pTour->Written())
            std::printf("%s\n", strFile.c_str());
    }
    // OK writes the edited widget back; Cancel leaves the file as it was, byte for byte.
    if (StoreRecord(pObject.get()) != before)
    {
        ctx.SaveWidget(pObject.get(), strPath);
        std::printf("saved %s\n", strPath.c_str());
    }
    else
        std::printf("unchanged %s\n", strPath.c_str());
    return 0;
}
} // namespace

QVX_COMMAND(Edit, "edit", "edit FILE [--grab DIR]",
            "edit a widget in its properties sheet; OK saves it (--grab: PNGs of every dialog, all cancelled)", "",
            RunEdit);
