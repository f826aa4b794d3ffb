/*
 * Runs one publish at a time in a child process and reports its end through onDone. Start writes
 * the record to a temporary file, puts up the progress dialog and launches the host; the end
 * arrives later in OnFinished, or in the errorOccurred handler when the program could not be
 * launched. Stop only kills the process, so a stopped publish is reported by OnFinished too.
 */
#include "design/PublishJob.h"

#include "Commands.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QProgressDialog>

CPublishJob::CPublishJob(QString strHost, QStringList options)
    : m_strHost(std::move(strHost)), m_options(std::move(options))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")); // publishing shows nothing
    m_process.setProcessEnvironment(env);
    QObject::connect(&m_process, &QProcess::finished, [this](int nExit, QProcess::ExitStatus status) {
        OnFinished(nExit, status);
    });
    QObject::connect(&m_process, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
        // After FailedToStart no finished signal follows, so this is the one place to report it. A
        // crash does emit finished, and handling it here as well would call onDone twice.
        if (error != QProcess::FailedToStart)
            return;
        m_pProgress.reset();
        if (onDone)
            onDone(false, QStringLiteral("cannot run %1: %2").arg(m_strHost, m_process.errorString()));
    });
}

CPublishJob::~CPublishJob()
{
    // Killing the process emits finished, which must not reach OnFinished and the owner's onDone
    // during destruction.
    QObject::disconnect(&m_process, nullptr, nullptr, nullptr);
    if (IsRunning())
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool CPublishJob::Start(const std::vector<unsigned char>& record, int nWidth, int nHeight, const QString& strFolder,
                        QWidget* pParent)
{
    // A second start would also overwrite publish.qvx while the running process may still read it.
    if (IsRunning())
        return false;
    const QString strWidget = QDir(m_dir.path()).filePath(QStringLiteral("publish.qvx"));
    try
    {
        WriteFileAtomically(strWidget.toStdString(), std::string(record.begin(), record.end()));
    }
    catch (const HostError& e)
    {
        if (onDone)
            onDone(false, QString::fromStdString(e.what()));
        // True although nothing was launched: onDone has already reported the failure, and false
        // is kept for a job that is busy.
        return true;
    }
    m_bStopped = false;
    m_pProgress = std::make_unique<QProgressDialog>(QStringLiteral("Publishing into %1…").arg(strFolder),
                                                    QStringLiteral("Stop"), 0, 0, pParent);
    m_pProgress->setObjectName(QStringLiteral("publishProgress"));
    m_pProgress->setWindowTitle(QStringLiteral("Publish"));
    m_pProgress->setWindowModality(Qt::WindowModal);
    m_pProgress->setMinimumDuration(300); // a quick publish shows no dialog at all
    QObject::connect(m_pProgress.get(), &QProgressDialog::canceled, [this] { Stop(); });
    m_process.start(m_strHost, QStringList{QStringLiteral("publish"), strWidget, QStringLiteral("--out"), strFolder,
                                           QStringLiteral("--rect"), QStringLiteral("%1x%2").arg(nWidth).arg(nHeight)} +
                                   m_options);
    return true;
}

void CPublishJob::Stop()
{
    if (!IsRunning())
        return;
    // Set before the kill, because OnFinished tests it ahead of the exit status; otherwise a stop
    // would read as a failed publish.
    m_bStopped = true;
    m_process.kill();
}

void CPublishJob::OnFinished(int nExit, QProcess::ExitStatus status)
{
    m_pProgress.reset();
    const QString strMessages = QString::fromUtf8(m_process.readAllStandardError()).trimmed();
    m_process.readAllStandardOutput();
    if (!onDone)
        return;
    if (m_bStopped)
        onDone(false, QStringLiteral("publishing was stopped"));
    else if (status != QProcess::NormalExit || nExit != 0)
        onDone(false, strMessages.isEmpty() ? QStringLiteral("publish failed") : strMessages);
    else
        onDone(true, strMessages);
}
