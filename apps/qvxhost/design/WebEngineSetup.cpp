#include "design/WebEngineSetup.h"

#include "design/PageEngine.h"

#include <QCoreApplication>
#include <cstdlib>
#include <unistd.h>

void PrepareWebEngine(const QStringList& engineFolders)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine reports its graphics set-up at start; a user of the designer has no use for it.
    if (!std::getenv("QT_LOGGING_RULES"))
        ::setenv("QT_LOGGING_RULES", "qt.webenginecontext=false", 1);
    if (::geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    // Where the plugin is missing the view says so when it is made.
    RegisterPageScheme(engineFolders);
}
