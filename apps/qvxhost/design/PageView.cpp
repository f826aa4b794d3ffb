#include "design/PageView.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QPainter>
#include <algorithm>

namespace
{
// The preview shows states, not animations: the menu stands open at once, and the page is still
// when it is photographed.
const char kOpenScript[] = R"(
(function () {
    if (!document.getElementById('qvx-design-still')) {
        var still = document.createElement('style');
        still.id = 'qvx-design-still';
        still.textContent = '*, *::before, *::after { transition-duration: 0s !important; ' +
            'transition-delay: 0s !important; animation-duration: 0s !important; animation-delay: 0s !important; }';
        document.head.appendChild(still);
    }
    // Until the buttons have been pressed the page does not count as settled: on a large menu the
    // ready handlers and the click take longer than a poll.
    window.qvxDesignOpening = true;
    var open = function () {
        window.qvxDesignOpening = false;
        document.querySelectorAll('a[id$="-button"]').forEach(function (button) {
            var menu = document.getElementById(button.id.slice(0, -'-button'.length));
            if (menu && !menu.classList.contains('open'))
                button.click();
        });
    };
    // jQuery 3 runs the page's ready handlers after a turn of the event loop, which can come
    // after the page reports itself loaded: the buttons are pressed once they have handlers.
    if (window.jQuery)
        window.jQuery(open);
    else
        open();
    return true;
})()
)";

const char kRunningScript[] = R"(
(window.qvxDesignOpening ? 1 : 0) +
    document.getAnimations().filter(function (a) { return a.playState === 'running'; }).length
)";

// Marks the item at the path (set as window.qvxDesignPath) and unfolds it when it has sub-items;
// an empty path only clears the mark.
const char kHighlightScript[] = R"(
(function (path) {
    document.querySelectorAll('.qvx-design-selected').forEach(function (el) {
        el.classList.remove('qvx-design-selected');
    });
    if (!document.getElementById('qvx-design-mark')) {
        var mark = document.createElement('style');
        mark.id = 'qvx-design-mark';
        mark.textContent = '.qvx-design-selected > a { outline: 3px dashed #E8590C !important; outline-offset: -3px; }';
        document.head.appendChild(mark);
    }
    if (path.length === 0) return true;
    var menu = document.querySelector('ul.menu');
    if (!menu) return false;
    var tops = Array.prototype.filter.call(menu.children, function (li) { return li.classList.contains('menu-link'); });
    var item = tops[path[0]];
    if (!item) return false;
    if (path.length > 1) {
        var panel = item.querySelector('.submenu');
        var subs = panel ? Array.prototype.filter.call(panel.children, function (li) { return li.classList.contains('sub-item'); }) : [];
        if (!subs[path[1]]) return false;
        if (!item.classList.contains('active')) item.classList.add('active');
        item = subs[path[1]];
    } else if (item.classList.contains('sub') && !item.classList.contains('active')) {
        item.classList.add('active');
    }
    item.classList.add('qvx-design-selected');
    item.scrollIntoView({ block: 'nearest' });
    return true;
})(window.qvxDesignPath || [])
)";

constexpr int kSettlePolls = 200; // ten seconds for a large menu to open
} // namespace

CPageView::CPageView(const QStringList& engineFolders, QWidget* pParent) : QWidget(pParent)
{
    m_pStack = new QStackedLayout(this);
    m_pNote = new QLabel(this);
    m_pNote->setAlignment(Qt::AlignCenter);
    m_pNote->setWordWrap(true);
    m_pNote->setMargin(24);
    m_pStack->addWidget(m_pNote);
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
    m_pEngine->onLoaded = [this](bool bOK) { OnLoaded(bOK); };
    m_pEngine->onStopped = [this](const QString& strReason) {
        // Not from inside the engine's own signal: the view goes away with it.
        QTimer::singleShot(0, this, [this, strReason] { Fail(strReason); });
    };
}

CPageView::~CPageView() = default;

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
    ShowNote(m_strProblem);
    if (onFailed)
        onFailed(m_strProblem);
}

void CPageView::Ready()
{
    m_bSettled = true;
    if (onReady)
        onReady();
}

void CPageView::HighlightItem(const QList<int>& path)
{
    m_highlight = path;
    if (m_pEngine && !m_strPageFile.isEmpty())
        ApplyHighlight();
}

void CPageView::ApplyHighlight()
{
    QStringList indexes;
    for (int n : m_highlight)
        indexes << QString::number(n);
    const QString strScript = QStringLiteral("window.qvxDesignPath = [%1];\n").arg(indexes.join(QLatin1Char(',')));
    m_pEngine->RunScript(strScript + QString::fromUtf8(kHighlightScript), [](const QVariant&) {});
}

void CPageView::Load(const QString& strPageFile)
{
    m_strPageFile = strPageFile;
    m_bSettled = false;
    if (!m_pEngine)
    {
        Ready();
        return;
    }
    FitZoom();
    m_pEngine->Load(QUrl::fromLocalFile(strPageFile));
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
    m_bSettled = false;
    if (bOpen && m_pEngine)
        ApplyOpenState();
    else
        Load(m_strPageFile);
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
    if (!bOK)
        Ready();
    else if (m_bOpen)
        ApplyOpenState();
    else
        WaitUntilSettled(0);
}

void CPageView::ApplyOpenState()
{
    m_pEngine->RunScript(QString::fromUtf8(kOpenScript), [this](const QVariant&) { WaitUntilSettled(0); });
}

void CPageView::WaitUntilSettled(int nTries)
{
    if (!m_pEngine)
        return;
    m_pEngine->RunScript(QString::fromUtf8(kRunningScript), [this, nTries](const QVariant& running) {
        if (running.toInt() > 0 && nTries < kSettlePolls)
        {
            QTimer::singleShot(50, this, [this, nTries] { WaitUntilSettled(nTries + 1); });
            return;
        }
        if (!m_highlight.isEmpty())
            ApplyHighlight();
        // One more frame, so that what the script changed is drawn.
        QTimer::singleShot(100, this, [this] { Ready(); });
    });
}
