#pragma once
// Publishes the widget into a private folder again after every change, as `qvxhost publish` does.
//
// Each publish runs in a process of its own, so the window stays responsive however large the
// widget is. Changes that come quickly one after another are taken together, and a change made
// while an older publish still runs stops that one and publishes the newer state instead.
// The live page runs in the designer, so it is always published sanitized: labels reduced to
// label markup, whoever made the widget.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <vector>

class CPageRepublisher
{
public:
    // strHost: the qvxhost program; options: what every publish adds to its command line.
    CPageRepublisher(QString strHost, QStringList options);
    ~CPageRepublisher();

    // Publishes this record at this widget size soon; supersedes any request not yet finished.
    void Request(const std::vector<unsigned char>& record, int nWidth, int nHeight);

    QString PageFile() const;
    bool IsBusy() const { return m_bPending || m_process.state() != QProcess::NotRunning; }
    int FinishedCount() const { return m_nFinished; }
    // How long the last finished publish took, from its start.
    qint64 LastMilliseconds() const { return m_nLastMs; }

    // After each publish that ran to its end: whether it succeeded and what it said on stderr.
    std::function<void(bool bOK, const QString& strMessages)> onPublished;

private:
    QStringList Arguments(const QString& strWidget, const QString& strFolder, int nWidth, int nHeight) const;
    void Start();
    void OnFinished(int nExit, QProcess::ExitStatus status);

    QString m_strHost;
    QStringList m_options;
    QTemporaryDir m_dir;
    QTimer m_debounce;
    QProcess m_process;
    std::vector<unsigned char> m_record;
    int m_nWidth = 40, m_nHeight = 40;
    bool m_bPending = false;
    bool m_bSuperseded = false;
    int m_nFinished = 0;
    qint64 m_nLastMs = 0;
    qint64 m_nStartedAt = 0;
};
