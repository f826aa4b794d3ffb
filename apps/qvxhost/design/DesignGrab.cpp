#include "design/DesignGrab.h"

#include "design/DesignWindow.h"
#include "design/PageRepublisher.h"
#include "design/PageView.h"

#include <QDir>
#include <QPixmap>

namespace
{
constexpr int kPollMs = 100;
constexpr int kMaxPolls = 600; // a minute for a publish and the page to stand still
// The page tells it stands still before its last frame reaches the window; on a busy machine that
// frame can come late, so the page must stay ready this many polls in a row.
constexpr int kReadyPolls = 5;
} // namespace

CDesignGrab::CDesignGrab(CDesignWindow& window, QString strFolder) : m_window(window), m_strFolder(std::move(strFolder))
{
    m_timer.setInterval(kPollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
}

void CDesignGrab::Start()
{
    m_window.SetPageWidth(1280);
    m_window.SetMenuOpen(true);
    m_timer.start();
}

bool CDesignGrab::PageIsReady() const
{
    CDesignWindow& window = m_window;
    // A finished publish is required as well as an idle publisher, because before the first one
    // there is no page to show.
    return !window.Republisher().IsBusy() && window.Republisher().FinishedCount() > 0 && window.Page().IsSettled();
}

void CDesignGrab::Poll()
{
    if (++m_nPolls > kMaxPolls)
    {
        m_strError = "the page was not ready within a minute";
        m_timer.stop();
        m_bFinished = true;
        return;
    }
    m_nReadyPolls = PageIsReady() ? m_nReadyPolls + 1 : 0;
    if (m_nReadyPolls < kReadyPolls)
        return;
    m_nReadyPolls = 0;
    if (m_nStep == 0)
    {
        Photograph("design.png");
        m_window.SetPageWidth(375);
        // The page is laid out anew at the narrow width, with the menu open again.
        m_window.Page().Load(m_window.Republisher().PageFile());
        m_nStep = 1;
        m_nPolls = 0;
        return;
    }
    Photograph("design-375.png");
    m_timer.stop();
    m_bFinished = true;
}

void CDesignGrab::Photograph(const char* pszName)
{
    const QString strPath = QDir(m_strFolder).filePath(QString::fromUtf8(pszName));
    // A failed write is noted in the error text and the tour goes on to its next step.
    if (!m_window.grab().save(strPath, "PNG"))
        m_strError = "cannot write " + strPath.toStdString();
    else
        m_written.push_back(strPath.toStdString());
}
