/*
 * Publishes the edited widget by running the host program as a child process, one run at a time.
 * Request keeps the latest record and size and starts a timer; Start writes the record and
 * launches the process; OnFinished reports through onPublished. A request during a run kills it,
 * and OnFinished then starts the timer again instead of reporting. m_bPending says that a request
 * waits, m_bSuperseded that the current run's result is to be dropped.
 */
#include "design/PageRepublisher.h"

#include "Commands.h"

#include <QDateTime>
#include <QDir>
#include <QProcessEnvironment>

namespace
{
// Often enough to follow the edits, seldom enough not to publish for every keystroke.
constexpr int kDebounceMs = 200;

void WriteRecord(const std::vector<unsigned char>& record, const QString& strPath)
{
    WriteFileAtomically(strPath.toStdString(), std::string(record.begin(), record.end()));
}

QProcessEnvironment HeadlessEnvironment()
{
    // A publish paints nothing, so it never needs the display the window uses.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces any inherited value, for the child process only.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}
} // namespace

CPageRepublisher::CPageRepublisher(QString strHost, QStringList options)
    : m_strHost(std::move(strHost)), m_options(std::move(options))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    QObject::connect(&m_debounce, &QTimer::timeout, [this] { Start(); });
    m_process.setProcessEnvironment(HeadlessEnvironment());
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(&m_process, &QProcess::finished,
                     [this](int nExit, QProcess::ExitStatus status) { OnFinished(nExit, status); });
    QObject::connect(&m_process, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
        // A process that fails to start never sends finished, so this case is reported here; after
        // a crash finished still comes, and reporting it here too would double it.
        if (error == QProcess::FailedToStart && onPublished)
            onPublished(false, QStringLiteral("cannot run %1: %2").arg(m_strHost, m_process.errorString()));
    });
}

CPageRepublisher::~CPageRepublisher()
{
    // Cut off first, so that the kill below does not call back into an object being destroyed.
    QObject::disconnect(&m_process, nullptr, nullptr, nullptr);
    if (m_process.state() != QProcess::NotRunning)
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString CPageRepublisher::PageFile() const
{
    // The folder name must match the output folder Start passes.
    return QDir(m_dir.path()).filePath(QStringLiteral("site/index.html"));
}

QStringList CPageRepublisher::Arguments(const QString& strWidget, const QString& strFolder, int nWidth,
                                        int nHeight) const
{
    QStringList args{QStringLiteral("publish"), strWidget, QStringLiteral("--out"), strFolder,
                     QStringLiteral("--rect"), QStringLiteral("%1x%2").arg(nWidth).arg(nHeight)};
    // Whatever a widget from elsewhere carries, no script of its labels runs in the designer.
    if (!m_options.contains(QStringLiteral("--sanitize")))
        args << QStringLiteral("--sanitize");
    return args + m_options;
}

void CPageRepublisher::Request(const std::vector<unsigned char>& record, int nWidth, int nHeight)
{
    m_record = record;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bPending = true;
    if (m_process.state() != QProcess::NotRunning)
    {
        // The running publish shows a state that is already gone.
        m_bSuperseded = true;
        // The kill takes effect later; OnFinished sees the waiting request and starts the timer.
        m_process.kill();
        return;
    }
    // Starting a running timer begins its interval again, so edits 100 ms apart lead to one
    // publish, 200 ms after the last.
    m_debounce.start();
}

void CPageRepublisher::Start()
{
    if (!m_bPending || m_process.state() != QProcess::NotRunning)
        return;
    // Cleared before the run, so that a request arriving during it is seen as new.
    m_bPending = false;
    const QString strWidget = QDir(m_dir.path()).filePath(QStringLiteral("widget.qvx"));
    try
    {
        WriteRecord(m_record, strWidget);
    }
    catch (const HostError& e)
    {
        if (onPublished)
            onPublished(false, QString::fromStdString(e.what()));
        return;
    }
    m_bSuperseded = false;
    m_nStartedAt = QDateTime::currentMSecsSinceEpoch();
    m_process.start(m_strHost, Arguments(strWidget, QDir(m_dir.path()).filePath(QStringLiteral("site")), m_nWidth,
                                         m_nHeight));
}

void CPageRepublisher::OnFinished(int nExit, QProcess::ExitStatus status)
{
    const QString strMessages = QString::fromUtf8(m_process.readAllStandardError()).trimmed();
    // Drained and dropped; only the error channel carries messages for the caller.
    m_process.readAllStandardOutput();
    // A superseded run counts neither in the time nor in the number of finished runs.
    if (m_bSuperseded)
    {
        m_bSuperseded = false;
        if (m_bPending)
            m_debounce.start();
        return;
    }
    m_nLastMs = QDateTime::currentMSecsSinceEpoch() - m_nStartedAt;
    ++m_nFinished;
    // The exit code means something only after a normal exit, so both are checked.
    if (onPublished)
        onPublished(status == QProcess::NormalExit && nExit == 0, strMessages);
    if (m_bPending)
        m_debounce.start();
}
