#pragma once
// Publish… of the designer: `qvxhost publish` into a folder the user chose, in a process of its
// own, so the window stays responsive; a busy dialog shows it running and can stop it.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class QProgressDialog;
class QWidget;

class CPublishJob
{
public:
    // strHost: the qvxhost program; options: what every publish adds to its command line.
    CPublishJob(QString strHost, QStringList options);
    ~CPublishJob();

    // Starts publishing the record at this size into strFolder; false (and onDone not called)
    // while another publish of this job still runs. pParent: the window the progress belongs to.
    bool Start(const std::vector<unsigned char>& record, int nWidth, int nHeight, const QString& strFolder,
               QWidget* pParent);
    bool IsRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Stops a running publish; onDone reports it as stopped.
    void Stop();

    // At the end: whether it published, and what it said (its warnings, or why it failed).
    std::function<void(bool bOK, const QString& strMessages)> onDone;

private:
    void OnFinished(int nExit, QProcess::ExitStatus status);

    QString m_strHost;
    QStringList m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    std::unique_ptr<QProgressDialog> m_pProgress;
    bool m_bStopped = false;
};
