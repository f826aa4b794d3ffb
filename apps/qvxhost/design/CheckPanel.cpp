/*
 * Runs the host program's check in a child process and turns the lines it prints into list rows.
 * Run hands a copy of the request to CheckOnWorker on a pool thread; the watcher's finished signal
 * brings the result back to the panel's thread, where Show replaces the list. Two things tie a run
 * to the panel: m_nRun tells whether a result is still wanted, and the shared flag in m_pStop
 * tells the worker to end its process. List rows and m_rows share their indexes, which double
 * clicks and tooltips rely on.
 */
#include "design/CheckPanel.h"

#include "Commands.h"
#include "check/Finding.h"

#include <QFile>
#include <QFutureWatcher>
#include <QHelpEvent>
#include <QProcess>
#include <QProgressBar>
#include <QtConcurrent/QtConcurrentRun>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QToolTip>

namespace
{
constexpr int kProgressAfterMs = 300; // a check that takes longer shows that it works
constexpr int kStopPollMs = 100;      // how soon a stopped check's process is ended
constexpr int kCheckLimitMs = 5 * 60 * 1000;

// A key that is not in the table is shown as it is.
QString FieldName(const std::string& strKey)
{
    static const struct
    {
        const char* pszKey;
        const char* pszName;
    } kNames[] = {{"m_strText", "label"}, {"m_strURL", "link"},      {"m_strTarget", "target"},
                  {"m_strIcon", "icon"},  {"m_crColor", "colour"},   {"m_strFontName", "font"},
                  {"m_strIconFont", "icon font"}, {"m_strBreakpoint", "breakpoint"}};
    for (const auto& n : kNames)
        if (strKey == n.pszKey)
            return QString::fromUtf8(n.pszName);
    return QString::fromStdString(strKey);
}

// The row of one finding: "name: where: kind: what", the place put in the items' words.
CCheckPanel::SRow RowOf(const QString& strLine, const QString& strShownName, const Json& widget)
{
    // Cuts the shown name and the ": " after it, so the line must begin with that name. From
    // "menu: m_strURL: error: a: b" the place is "m_strURL", the kind is dropped, and the text
    // keeps its own separators: "a: b".
    const QString strRest = strLine.mid(strShownName.size() + 2);
    const QString strWhere = strRest.section(QStringLiteral(": "), 0, 0);
    QString strWhat = strRest.section(QStringLiteral(": "), 2);
    // The line names the field in the author's words too; the panel names it with the item's label.
    const QString strWords = QString::fromStdString(check::UserWords(strWhere.toStdString())) + QStringLiteral(": ");
    if (strWhat.startsWith(strWords))
        strWhat = strWhat.mid(strWords.size());
    ItemPath path;
    std::string strKey;
    CCheckPanel::ParsePlace(strWhere, path, strKey);
    CCheckPanel::SRow row;
    row.strText = CCheckPanel::PlaceInWords(widget, path, strKey) + QStringLiteral(": ") + strWhat;
    row.strLine = strLine;
    for (int n : path)
        row.path << n;
    row.strKey = QString::fromStdString(strKey);
    return row;
}

// On a worker thread: the host's check of the file, its lines put in words. A stop kills it.
CCheckPanel::SResult CheckOnWorker(const QString& strHost, const QStringList& options, const SCheckRequest& request,
                                  const std::atomic<bool>& stop)
{
    CCheckPanel::SResult result;
    if (!request.strContents.empty())
    {
        // A failed write becomes the result's note, so the panel shows the reason and no process
        // is started.
        try
        {
            WriteFileAtomically(request.strWidgetFile.toStdString(), request.strContents);
        }
        catch (const std::exception& e)
        {
            result.strNote = QStringLiteral("The widget could not be written for the check: %1").arg(QString::fromUtf8(e.what()));
            return result;
        }
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the child run without opening a window.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QStringList args = QStringList{QStringLiteral("check"), request.strWidgetFile} + options;
    if (!request.strLinkFolder.isEmpty())
        args << QStringLiteral("--widget-folder") << request.strLinkFolder;
    process.start(strHost, args);
    QElapsedTimer clock;
    clock.start();
    // The wait also returns false when there is no running process, as after a failed start; the
    // state test ends the loop then.
    while (!process.waitForFinished(kStopPollMs) && process.state() != QProcess::NotRunning)
    {
        if (stop || clock.elapsed() > kCheckLimitMs)
        {
            process.kill();
            process.waitForFinished();
            result.strNote = QStringLiteral("The check did not finish.");
            break;
        }
    }
    // The file is deleted once the process is done with it, so a request with contents must name a
    // temporary copy, never the user's own widget file.
    if (!request.strContents.empty())
        QFile::remove(request.strWidgetFile);
    if (!result.strNote.isEmpty() || stop)
        return result;
    const QString strOut = QString::fromUtf8(process.readAllStandardOutput());
    const QString strErr = QString::fromUtf8(process.readAllStandardError()).trimmed();
    const QString strPrefix = request.strWidgetFile + QLatin1Char(':');
    for (QString strLine : strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        if (!strLine.startsWith(strPrefix))
            continue;
        // Only the leading file name is exchanged. RowOf measures its cut by the shown name, so
        // this has to come first.
        strLine.replace(0, request.strWidgetFile.size(), request.strShownName);
        result.rows.push_back(RowOf(strLine, request.strShownName, request.widget));
    }
    if (result.rows.isEmpty())
        result.strNote = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                             ? QStringLiteral("No findings.")
                             : (strErr.isEmpty() ? QStringLiteral("The check failed.") : strErr);
    return result;
}
} // namespace

CCheckPanel::CCheckPanel(QString strHost, QStringList options, QWidget* pParent)
    : QListWidget(pParent), m_strHost(std::move(strHost)), m_options(std::move(options))
{
    setObjectName(QStringLiteral("findings"));
    setUniformItemSizes(true); // tens of thousands of findings are laid out at once
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* pItem) {
        const int nRow = pItem ? row(pItem) : -1;
        // The progress and "No findings." notes are list items without an entry in m_rows; the
        // range test makes a double click on them do nothing.
        if (!onActivated || nRow < 0 || nRow >= m_rows.size())
            return;
        ItemPath path;
        for (const QVariant& n : m_rows[nRow].path)
            path << n.toInt();
        onActivated(path, m_rows[nRow].strKey.toStdString());
    });
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("checkProgress"));
    m_pProgress->setRange(0, 0); // how long a check takes is not known: it only shows that it works
    m_pProgress->setTextVisible(false);
    m_pProgress->setFixedWidth(120);
    m_pProgress->hide();
    m_progressTimer.setSingleShot(true);
    m_progressTimer.setInterval(kProgressAfterMs);
    QObject::connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        clear();
        addItem(QStringLiteral("Checking the widget…"));
        m_pProgress->move(width() - m_pProgress->width() - 8, 4);
        m_pProgress->show();
        m_pProgress->raise();
    });
}

// Only raises the flag and does not wait. The worker shares ownership of the flag and has its own
// copies of the rest, so it may outlive the panel.
CCheckPanel::~CCheckPanel()
{
    if (m_pStop)
        *m_pStop = true;
}

// Qt counts a child of a hidden parent as not visible, so this is false as well while the panel
// itself is hidden.
bool CCheckPanel::ShowsProgress() const
{
    return m_pProgress->isVisible();
}

// Stopping the timer matters as much as hiding the bar: firing later, it would replace the
// findings with the progress note.
void CCheckPanel::StopProgress()
{
    m_progressTimer.stop();
    m_pProgress->hide();
}

void CCheckPanel::resizeEvent(QResizeEvent* pEvent)
{
    QListWidget::resizeEvent(pEvent);
    // The bar is in no layout, so it is put back into the top right corner by hand.
    m_pProgress->move(width() - m_pProgress->width() - 8, 4);
}

void CCheckPanel::Clear()
{
    ++m_nRun; // what a check still running finds is for a widget no longer shown
    if (m_pStop)
        *m_pStop = true;
    m_pStop.reset();
    StopProgress();
    clear();
    m_findings.clear();
    m_rows.clear();
}

bool CCheckPanel::viewportEvent(QEvent* pEvent)
{
    // A finding's tooltip is the line as the check printed it.
    if (pEvent->type() == QEvent::ToolTip)
    {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        // A position below the last item gives row -1, which hides the tooltip.
        const int nRow = indexAt(pHelp->pos()).row();
        if (nRow >= 0 && nRow < m_rows.size())
            QToolTip::showText(pHelp->globalPos(), m_rows[nRow].strLine, viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QListWidget::viewportEvent(pEvent);
}

void CCheckPanel::ParsePlace(const QString& strWhere, ItemPath& path, std::string& strKey)
{
    static const QRegularExpression s_index(QStringLiteral("m_(?:Sub)?Items\\[(\\d+)\\]"));
    path.clear();
    for (auto it = s_index.globalMatch(strWhere); it.hasNext();)
        path << it.next().captured(1).toInt();
    // Without a dot the index is -1 and the whole text is taken, so a plain setting is its own
    // key. A last part with a bracket is an item, not a field: "m_Items[2]" gives {2} and an empty
    // key.
    const int nDot = int(strWhere.lastIndexOf(QLatin1Char('.')));
    const QString strLast = strWhere.mid(nDot + 1);
    strKey = strLast.contains(QLatin1Char('[')) ? std::string() : strLast.toStdString();
}

QString CCheckPanel::PlaceInWords(const Json& widget, const ItemPath& path, const std::string& strKey)
{
    QString strWords;
    for (int nDepth = 1; nDepth <= path.size(); ++nDepth)
    {
        // Looks up each ancestor in turn, with numbers counted from 1. An item that is not found
        // or has no label is named by its number alone.
        const ItemPath upTo = path.mid(0, nDepth);
        const Json* pItem = itemtree::ItemAt(widget, upTo);
        QString strPart = nDepth == 1 ? QStringLiteral("Item %1").arg(upTo.last() + 1) : QString::number(upTo.last() + 1);
        if (pItem && !itemtree::Label(*pItem).isEmpty())
            strPart += QStringLiteral(" \u201C%1\u201D").arg(itemtree::Label(*pItem));
        strWords += (strWords.isEmpty() ? QString() : QStringLiteral(" \u203A ")) + strPart;
    }
    if (path.isEmpty())
        strWords = QStringLiteral("Widget");
    if (!strKey.empty())
        strWords += QStringLiteral(": ") + FieldName(strKey);
    return strWords;
}

void CCheckPanel::Run(SCheckRequest request)
{
    Clear();
    // Taken after Clear, which has raised the counter and told the previous check to stop.
    const quint64 nRun = m_nRun;
    // A new flag for each run: the earlier worker keeps its own, already raised, and this one
    // starts unstopped.
    m_pStop = std::make_shared<std::atomic<bool>>(false);
    ++m_nInFlight;
    m_progressTimer.start();
    auto* pWatcher = new QFutureWatcher<SResult>(this);
    // Connected before setFuture, so that a check that ends at once is not missed. The count goes
    // down for outdated runs too, while only the latest run's result is shown.
    QObject::connect(pWatcher, &QFutureWatcher<SResult>::finished, this, [this, pWatcher, nRun] {
        pWatcher->deleteLater();
        --m_nInFlight;
        if (nRun == m_nRun)
            Show(pWatcher->result());
    });
    pWatcher->setFuture(QtConcurrent::run(
        [strHost = m_strHost, options = m_options, request = std::move(request), pStop = m_pStop] {
            // Works on captured copies alone; the panel's members belong to the interface thread.
            return CheckOnWorker(strHost, options, request, *pStop);
        }));
}

void CCheckPanel::Show(const SResult& result)
{
    StopProgress();
    m_pStop.reset();
    setUpdatesEnabled(false);
    clear();
    m_findings.clear();
    // Replaced together with the list, so that a row's index finds its line, path and key.
    m_rows = result.rows;
    // The texts in one insertion: an item made and inserted at a time would hold the window up
    // for a large widget's tens of thousands of findings. The rest of each row stays here.
    QStringList texts;
    texts.reserve(result.rows.size());
    m_findings.reserve(result.rows.size());
    for (const SRow& row : result.rows)
    {
        texts << row.strText;
        m_findings << row.strLine;
    }
    addItems(texts);
    // The note takes a list row but is not a finding, so onFinished still reports 0.
    if (m_findings.isEmpty())
        addItem(result.strNote);
    setUpdatesEnabled(true);
    if (onFinished)
        onFinished(int(m_findings.size()));
}
