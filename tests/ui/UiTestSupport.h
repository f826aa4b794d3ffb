#pragma once
// The test program's application object and small helpers shared by the dialog tests.

#include "support/Records.h"
#include "host/QuorvexExtension.h"

#include <QApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <string>

// The application object, with the user's settings in a folder of its own for this run. It is
// never destroyed: Qt's own globals (input devices among them) may be gone by the time static
// objects are, and the application would then tear down what no longer exists.
inline QApplication& UiTestApp()
{
    static int argc = 1;
    static char name[] = "tiervane-ui-tests";
    static char* argv[] = {name, nullptr};
    static QApplication& app = *new QApplication(argc, argv);
    static QTemporaryDir settings;
    static const bool bOnce = [] {
        QCoreApplication::setOrganizationName(QStringLiteral("TiervaneTests"));
        QCoreApplication::setApplicationName(QStringLiteral("Designer"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        return true;
    }();
    (void)bOnce;
    return app;
}

// Forgets every stored setting of the test application.
inline void ClearUserSettings()
{
    QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName()).clear();
}

using testsupport::LoadRecord;
using testsupport::StoreRecord;

inline std::string Utf8(const QString& s)
{
    return s.toStdString();
}

inline std::string Utf8(const CString& s)
{
    return text::ToUtf8(s);
}

// The children of a node as "A,B(C,D),E"; a node's sub-items in brackets.
inline std::string DumpChildren(const QTreeWidgetItem* pNode)
{
    std::string out;
    for (int i = 0; i < pNode->childCount(); ++i)
    {
        const QTreeWidgetItem* pChild = pNode->child(i);
        if (i)
            out += ",";
        out += Utf8(pChild->text(0));
        if (pChild->childCount())
            out += "(" + DumpChildren(pChild) + ")";
    }
    return out;
}

// The same form for an item array.
inline std::string DumpItems(const CMenuItemArray& items)
{
    std::string out;
    for (int i = 0; i < items.GetSize(); ++i)
    {
        if (i)
            out += ",";
        out += Utf8(items[i].m_strText);
        if (items[i].m_SubItems.GetSize())
        {
            out += '(';
            out += DumpItems(items[i].m_SubItems);
            out += ')';
        }
    }
    return out;
}

// The first node with this text in pre-order below (and including) pNode.
inline QTreeWidgetItem* FindNode(QTreeWidgetItem* pNode, const QString& strText)
{
    if (!pNode)
        return nullptr;
    if (pNode->text(0) == strText)
        return pNode;
    for (int i = 0; i < pNode->childCount(); ++i)
        if (QTreeWidgetItem* p = FindNode(pNode->child(i), strText))
            return p;
    return nullptr;
}

constexpr const char* kSampleMenu = "HOME,BLOG(Design,HTML,CSS,JavaScript),WORK(Web Design,Typography,Applications),ABOUT";
