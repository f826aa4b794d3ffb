#pragma once
// What the designer's tests share: the application with settings of its own, the module, waiting in
// the event loop, and answering the next modal window.

#include "Commands.h"

#include <QApplication>
#include <QElapsedTimer>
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

// Waits in the event loop until the condition holds; false after nMs.
inline bool WaitFor(const std::function<bool()>& condition, int nMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > nMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Runs step on the next modal window to open (the sheet, a message box); it runs in that window's
// own event loop, so it is queued before the call that opens it.
inline void OnNextModal(std::function<void(QWidget*)> step)
{
    auto pPoll = std::make_shared<std::function<void(int)>>();
    *pPoll = [pPoll, step](int nTries) {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal && pModal->isVisible())
        {
            step(pModal);
            *pPoll = nullptr; // breaks the cycle
            return;
        }
        if (nTries > 1000)
        {
            ADD_FAILURE() << "no dialog opened";
            *pPoll = nullptr;
            return;
        }
        QTimer::singleShot(10, [pPoll, nTries] {
            if (*pPoll)
                (*pPoll)(nTries + 1);
        });
    };
    QTimer::singleShot(0, [pPoll] { (*pPoll)(0); });
}

} // namespace designtest
