/*
 * Runs the host program's check command on a widget file as a child process, blocks until it ends,
 * and turns each line of its output into a list row. Rows that are findings carry their text as
 * item data; rows that only report an outcome carry none, which is how the double-click handler
 * tells them apart.
 */
#include "design/CheckPanel.h"

#include <QProcess>
#include <QProcessEnvironment>

CCheckPanel::CCheckPanel(QString strHost, QStringList options, QWidget* pParent)
    : QListWidget(pParent), m_strHost(std::move(strHost)), m_options(std::move(options))
{
    setObjectName(QStringLiteral("findings"));
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* pItem) {
        if (onActivated && pItem && !pItem->data(Qt::UserRole).toString().isEmpty())
            onActivated(pItem->data(Qt::UserRole).toString());
    });
}

int CCheckPanel::Run(const QString& strWidgetFile, const QString& strShownName, const QString& strLinkFolder)
{
    clear();
    m_findings.clear();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child starts on Qt's offscreen platform, so it needs no display of its own.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QStringList args = QStringList{QStringLiteral("check"), strWidgetFile} + m_options;
    if (!strLinkFolder.isEmpty())
        args << QStringLiteral("--widget-folder") << strLinkFolder;
    process.start(m_strHost, args);
    if (!process.waitForFinished(5 * 60 * 1000))
    {
        process.kill();
        addItem(QStringLiteral("The check did not finish."));
        return 0;
    }
    const QString strOut = QString::fromUtf8(process.readAllStandardOutput());
    const QString strErr = QString::fromUtf8(process.readAllStandardError()).trimmed();
    for (QString strLine : strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        // With a copy checked as /tmp/x/widget.qvx and shown as Untitled, "/tmp/x/widget.qvx:
        // text" becomes "Untitled: text". The colon keeps a longer path with the same beginning
        // from matching.
        if (strLine.startsWith(strWidgetFile + QLatin1Char(':')))
            strLine.replace(0, strWidgetFile.size(), strShownName);
        m_findings.push_back(strLine);
        auto* pItem = new QListWidgetItem(strLine, this);
        pItem->setData(Qt::UserRole, strLine);
    }
    if (m_findings.isEmpty())
        addItem(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? QStringLiteral("No findings.")
                                        : (strErr.isEmpty() ? QStringLiteral("The check failed.") : strErr));
    return int(m_findings.size());
}
