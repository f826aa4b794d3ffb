#include "design/PageView.h"

#include "design/PageViewScripts.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QStackedLayout>
#include <QUrl>
#include <algorithm>

namespace
{
constexpr int kSettlePolls = 200; // ten seconds for a large menu to open
// A page that stands still sooner than this shows no progress: a flash of it would only distract.
constexpr int kProgressAfterMs = 300;

bool AskToOpen(QWidget* pParent, const QUrl& url)
{
    return QMessageBox::question(pParent, QStringLiteral("Open link"),
                                 QStringLiteral("The designer shows only the widget's own page.\n"
                                                "Open %1 in your browser?")
                                     .arg(url.toDisplayString()))
        == QMessageBox::Yes;
}

bool IsForTheBrowser(const QUrl& url)
{
    const QString strScheme = url.scheme();
    return strScheme == QLatin1String("http") || strScheme == QLatin1String("https")
        || strScheme == QLatin1String("mailto");
}

QString PathText(const QList<int>& path)
{
    QStringList indexes;
    for (int n : path)
        indexes << QString::number(n);
    return QLatin1Char('[') + indexes.join(QLatin1Char(',')) + QLatin1Char(']');
}
} // namespace

CPageView::CPageView(const QStringList& engineFolders, QWidget* pParent) : QWidget(pParent)
{
    m_pStack = new QStackedLayout(this);
    m_pNote = new QLabel(this);
    m_pNote->setAlignment(Qt::AlignCenter);
    m_pNote->setWordWrap(true);
    m_pNote->setMargin(24);
    m_pStack->addWidget(m_pNote);
    askToOpen = [this](const QUrl& url) { return AskToOpen(this, url); };
    openInBrowser = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    m_slowTimer.setSingleShot(true);
    m_slowTimer.setInterval(kProgressAfterMs);
    QObject::connect(&m_slowTimer, &QTimer::timeout, this, [this] {
        if (!m_bSettled && m_pProgress)
        {
            PlaceProgress();
            m_pProgress->show();
            m_pProgress->raise();
        }
    });
    if (engineFolders.isEmpty())
        m_strProblem = QStringLiteral("the live page is switched off");
    else
        m_pEngine.reset(LoadPageEngine(engineFolders, this, m_strProblem));
    if (!m_pEngine)
    {
        ShowNote(m_strProblem);
        return;
    }
    // The page keeps its own place, narrower than the view when its width is: see FitZoom.
    m_pNote->hide();
    m_pEngine->Widget()->show();
    m_pEngine->SetOwnScript(QString::fromUtf8(pagescripts::kDesigner));
    m_pEngine->onLoaded = [this](bool bOK) { OnLoaded(bOK); };
    m_pEngine->onStopped = [this](const QString& strReason) {
        // Not from inside the engine's own signal: the view goes away with it.
        QTimer::singleShot(0, this, [this, strReason] { Fail(strReason); });
    };
    m_pEngine->onItemClicked = [this](const QList<int>& path) {
        m_lastClicked = path;
        if (onItemClicked)
            onItemClicked(path);
    };
    m_pEngine->onLeave = [this](const QUrl& url, bool bByVisitor) {
        // Not from inside the engine's navigation: a question may open.
        QTimer::singleShot(0, this, [this, url, bByVisitor] { OnLeave(url, bByVisitor); });
    };
    BuildProgress();
}

CPageView::~CPageView() = default;

void CPageView::BuildProgress()
{
    m_pProgress = new QWidget(this);
    m_pProgress->setObjectName(QStringLiteral("pageProgress"));
    m_pProgress->setAutoFillBackground(true);
    auto* pLayout = new QHBoxLayout(m_pProgress);
    m_pProgressText = new QLabel(m_pProgress);
    auto* pBar = new QProgressBar(m_pProgress);
    pBar->setRange(0, 0); // how long the page takes is not known: it only shows that it works
    pBar->setTextVisible(false);
    pBar->setFixedWidth(120);
    pLayout->addWidget(m_pProgressText);
    pLayout->addWidget(pBar);
    m_pProgress->hide();
    m_pLeaveBanner = new QLabel(this);
    m_pLeaveBanner->setObjectName(QStringLiteral("pageLeaveNote"));
    m_pLeaveBanner->setAutoFillBackground(true);
    m_pLeaveBanner->setMargin(8);
    m_pLeaveBanner->hide();
}

void CPageView::PlaceProgress()
{
    m_pProgressText->setText(m_bOpen ? QStringLiteral("Opening the menu…") : QStringLiteral("Loading the page…"));
    m_pProgress->adjustSize();
    m_pProgress->move((width() - m_pProgress->width()) / 2, 16);
}

bool CPageView::ShowsProgress() const
{
    return m_pProgress && m_pProgress->isVisible();
}

void CPageView::ShowNote(const QString& strText)
{
    m_bSettled = true;
    m_pNote->setText(QStringLiteral("The page cannot be shown here: %1.\nUse Preview in Browser to see it.").arg(strText));
    m_pNote->show();
    m_pStack->setCurrentWidget(m_pNote);
}

void CPageView::Fail(const QString& strReason)
{
    if (!m_pEngine)
        return;
    m_strProblem = QStringLiteral("Qt WebEngine cannot run: %1").arg(strReason);
    QWidget* pView = m_pEngine->Widget();
    m_pEngine.reset();
    pView->hide();
    pView->deleteLater();
    m_slowTimer.stop();
    if (m_pProgress)
        m_pProgress->hide();
    ShowNote(m_strProblem);
    if (onFailed)
        onFailed(m_strProblem);
}

void CPageView::StartSettling()
{
    m_bSettled = false;
    if (!m_settleClock.isValid())
        m_settleClock.start();
    if (!m_slowTimer.isActive() && !ShowsProgress())
        m_slowTimer.start();
}

void CPageView::Ready()
{
    m_bSettled = true;
    m_nLastSettleMs = m_settleClock.isValid() ? m_settleClock.elapsed() : 0;
    m_settleClock.invalidate();
    m_slowTimer.stop();
    if (m_pProgress)
        m_pProgress->hide();
    if (onReady)
        onReady();
}

void CPageView::Load(const QString& strPageFile)
{
    m_strPageFile = strPageFile;
    if (!m_pEngine)
    {
        Ready();
        return;
    }
    StartSettling();
    FitZoom();
    const QFileInfo page(strPageFile);
    m_pEngine->Show(page.absolutePath(), page.fileName());
}

void CPageView::SetPageWidth(int nWidth)
{
    m_nPageWidth = nWidth;
    FitZoom();
}

void CPageView::SetOpen(bool bOpen)
{
    if (bOpen == m_bOpen)
        return;
    m_bOpen = bOpen;
    if (m_strPageFile.isEmpty())
        return;
    // Closing runs the page's own closing delay; a fresh page stands closed at once.
    if (bOpen && m_pEngine)
    {
        StartSettling();
        ApplyOpenState();
    }
    else
        Load(m_strPageFile);
}

void CPageView::HighlightItem(const QList<int>& path)
{
    // The item the visitor just clicked was unfolded or folded by that click: it stays so.
    const bool bUnfold = path != m_lastClicked;
    m_lastClicked.clear();
    m_highlight = path;
    if (m_pEngine && !m_strPageFile.isEmpty())
        ApplyHighlight(bUnfold);
}

void CPageView::ItemBox(const QList<int>& path, std::function<void(const QRect&)> done)
{
    if (!m_pEngine || m_strPageFile.isEmpty())
    {
        done({});
        return;
    }
    const QString strCall = QStringLiteral("window.qvxDesignBox ? window.qvxDesignBox(%1) : null").arg(PathText(path));
    m_pEngine->RunOwnScript(strCall, [this, done = std::move(done)](const QVariant& result) {
        const QVariantList box = result.toList();
        if (box.size() != 4 || !m_pEngine)
        {
            done({});
            return;
        }
        // The page is drawn scaled to the view (see FitZoom), from the engine widget's corner.
        const double dZoom = std::max(0.25, double(m_pEngine->Widget()->width()) / double(m_nPageWidth));
        const QRectF page(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
        const QRectF shown(page.topLeft() * dZoom, page.size() * dZoom);
        done(shown.toAlignedRect().translated(m_pEngine->Widget()->pos()));
    });
}

void CPageView::ApplyHighlight(bool bUnfold)
{
    const QString strCall = QStringLiteral("window.qvxDesignHighlight ? window.qvxDesignHighlight(%1, %2) : false")
                                .arg(PathText(m_highlight), bUnfold ? QStringLiteral("true") : QStringLiteral("false"));
    m_pEngine->RunOwnScript(strCall, [](const QVariant&) {});
}

void CPageView::OnLeave(const QUrl& url, bool bByVisitor)
{
    if (bByVisitor && IsForTheBrowser(url))
    {
        m_strLeaveNote = QStringLiteral("offered to the browser: %1").arg(url.toDisplayString());
        if (askToOpen && askToOpen(url) && openInBrowser)
            openInBrowser(url);
        return;
    }
    // Scripts, refreshes and links to anything but the web stay unfollowed; the page stays.
    m_strLeaveNote = QStringLiteral("The page stays here: it tried to go to %1").arg(url.toDisplayString());
    m_pLeaveBanner->setText(m_strLeaveNote);
    m_pLeaveBanner->adjustSize();
    m_pLeaveBanner->move((width() - m_pLeaveBanner->width()) / 2, height() - m_pLeaveBanner->height() - 16);
    m_pLeaveBanner->show();
    m_pLeaveBanner->raise();
    QTimer::singleShot(6000, m_pLeaveBanner, &QWidget::hide);
}

void CPageView::paintEvent(QPaintEvent*)
{
    // The margin beside a narrow page, as a device's edge.
    if (m_pEngine)
        QPainter(this).fillRect(rect(), QColor(0x55, 0x55, 0x55));
}

void CPageView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    FitZoom();
    if (ShowsProgress())
        PlaceProgress();
}

void CPageView::FitZoom()
{
    // The page is laid out at the chosen width and drawn no larger than life: a wide page is
    // scaled down to the view, a narrow one stands in the middle at its own size.
    if (!m_pEngine || width() <= 0)
        return;
    const int nShown = std::min(width(), m_nPageWidth);
    m_pEngine->Widget()->setGeometry((width() - nShown) / 2, 0, nShown, height());
    m_pEngine->SetZoomFactor(std::max(0.25, double(nShown) / double(m_nPageWidth)));
}

void CPageView::OnLoaded(bool bOK)
{
    m_nLastLoadMs = m_settleClock.isValid() ? m_settleClock.elapsed() : 0;
    if (!bOK)
        Ready();
    else if (m_bOpen)
        ApplyOpenState();
    else
        WaitUntilSettled(0);
}

void CPageView::ApplyOpenState()
{
    m_pEngine->RunScript(QString::fromUtf8(pagescripts::kOpen), [this](const QVariant&) { WaitUntilSettled(0); });
}

void CPageView::WaitUntilSettled(int nTries)
{
    if (!m_pEngine)
        return;
    m_pEngine->RunScript(QString::fromUtf8(pagescripts::kRunning), [this, nTries](const QVariant& running) {
        if (running.toInt() > 0 && nTries < kSettlePolls)
        {
            QTimer::singleShot(50, this, [this, nTries] { WaitUntilSettled(nTries + 1); });
            return;
        }
        if (!m_highlight.isEmpty())
            ApplyHighlight(true);
        // One more frame, so that what the script changed is drawn.
        QTimer::singleShot(100, this, [this] { Ready(); });
    });
}
