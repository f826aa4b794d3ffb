#pragma once
// The findings of `qvxhost check` on the widget, one line each; a double click asks to edit.

#include <QListWidget>
#include <QStringList>
#include <functional>
#include <vector>

class CCheckPanel : public QListWidget
{
public:
    CCheckPanel(QString strHost, QStringList options, QWidget* pParent = nullptr);

    // Checks the widget file and lists what it finds, naming the file as strShownName; the count of
    // findings. A copy's local links are checked against strLinkFolder when given.
    int Run(const QString& strWidgetFile, const QString& strShownName, const QString& strLinkFolder = QString());
    const QStringList& Findings() const { return m_findings; }

    // Called on a double click on a finding.
    std::function<void(const QString&)> onActivated;

private:
    QString m_strHost;
    QStringList m_options;
    QStringList m_findings;
};
