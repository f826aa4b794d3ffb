#pragma once
// The test program's own application object (the module never makes one), and a folder of the
// build tree for pictures that a person looks at.

#include <QApplication>
#include <QDir>
#include <QString>

inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "tiervane-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own objects of the test helpers go with the process, after it.
    static QApplication* pApp = new QApplication(argc, argv);
    return *pApp;
}

// <build>/grabs/NAME: written beside the test programs' folder.
inline QString GrabPath(const QString& strName)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    dir.mkpath(QStringLiteral("grabs"));
    return dir.filePath(QStringLiteral("grabs/") + strName);
}
