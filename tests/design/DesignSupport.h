#pragma once
// What the designer's tests share: the application with settings of its own, the module, waiting in
// the event loop, and answering the next modal window.

#include "Commands.h"
#include "design/WebEngineSetup.h"
#include "support/ModalSteps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// QString in test messages as its text.
inline void PrintTo(const QString& strText, std::ostream* pOut)
{
    *pOut << '"' << strText.toStdString() << '"';
}

namespace designtest
{
inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "tiervane-design-tests";
    static char* argv[] = {name, nullptr};
    // The live page's engine is prepared as qvxhost prepares it, before the application exists.
    static const bool bPrepared = [] {
        PrepareWebEngine({QString::fromUtf8(TIERVANE_HOST_PATH).section(QLatin1Char('/'), 0, -2)});
        return true;
    }();
    (void)bPrepared;
    // Never destroyed: Qt's own globals may be gone by the time static objects are.
    static QApplication& app = *new QApplication(argc, argv);
    static QTemporaryDir settings;
    static const bool bOnce = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        return true;
    }();
    (void)bOnce;
    return app;
}

inline CModuleLoader& Module()
{
    static CModuleLoader module(TIERVANE_MODULE_PATH);
    return module;
}

// Runs the event loop until the condition holds; false after nMs. The web engine is slow to start
// in a sanitizer build, hence the long default. The loop runs as the application's own does: a
// wait that slept between turns would hold up every step of the engine's work that passes
// through this thread, and the times the tests record would be the waits'.
inline bool WaitFor(const std::function<bool()>& condition, int nMs = 60000)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    poll.start();
    limit.start(nMs);
    const bool bHeld = loop.exec() == 0 || condition();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return bHeld;
}

} // namespace designtest
