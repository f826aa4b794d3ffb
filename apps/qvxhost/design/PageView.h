#pragma once
// The published page beside the canvas: a web view drawing the page at a chosen width, scaled to
// fit, with the menu closed or open. Where the web engine cannot run, a note takes its place.
//
// The page is shown from its own folder and nowhere else (see PageEngine.h); a link that would
// take it elsewhere is offered to the desktop's browser instead. A click on an item selects it.

#include "design/PageEngine.h"

#include <QElapsedTimer>
#include <QList>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QStackedLayout;

class CPageView : public QWidget
{
public:
    // engineFolders: where to look for the web engine's plugin; none: show no live page.
    explicit CPageView(const QStringList& engineFolders, QWidget* pParent = nullptr);
    ~CPageView() override;

    bool IsLive() const { return m_pEngine != nullptr; }
    // Why the page is not shown live, in one line; empty while it is.
    const QString& Problem() const { return m_strProblem; }

    // Shows the page file (again, after a publish); the menu opens when Open is set. The page sees
    // the files of its own folder only.
    void Load(const QString& strPageFile);
    void SetPageWidth(int nWidth);
    int PageWidth() const { return m_nPageWidth; }
    void SetOpen(bool bOpen);
    bool IsOpen() const { return m_bOpen; }

    // Whether the last page loaded has been drawn in its state (open or closed) since the last change.
    bool IsSettled() const { return m_bSettled; }
    const QString& PageFile() const { return m_strPageFile; }
    // How long the page took from Load or SetOpen to stand still, the last time it did.
    qint64 LastSettleMilliseconds() const { return m_nLastSettleMs; }
    // Of that, how long the page itself took to load, before its menu was opened.
    qint64 LastLoadMilliseconds() const { return m_nLastLoadMs; }
    // Whether the progress note over the page shows (a page slow to settle).
    bool ShowsProgress() const;

    // Called when the page is loaded and, when open, the menu stands fully open.
    std::function<void()> onReady;
    // Called once when the web engine gives up, with the reason.
    std::function<void(const QString&)> onFailed;

    // Called when the visitor clicks an item in the live page; path: 0-based indexes from the top
    // level ({2} is the third item, {2, 0} its first sub-item).
    std::function<void(const QList<int>& path)> onItemClicked;
    // Marks that item in the page and, when it has sub-items, unfolds it; an empty path clears.
    // The mark is kept across reloads of the page.
    void HighlightItem(const QList<int>& path);
    const QList<int>& HighlightedItem() const { return m_highlight; }
    // Where the item's link is drawn, in this view's coordinates; an empty rectangle when the page
    // does not show it.
    void ItemBox(const QList<int>& path, std::function<void(const QRect&)> done);

    // A link the visitor followed out of the page: whether to open it in the desktop's browser
    // (a question by default), and how (the desktop's handler by default). Tests replace both.
    std::function<bool(const QUrl&)> askToOpen;
    std::function<void(const QUrl&)> openInBrowser;
    // Why the page stayed where it was the last time it tried to leave; empty when it never did.
    const QString& LeaveNote() const { return m_strLeaveNote; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void BuildProgress();
    void PlaceProgress();
    void ShowNote(const QString& strText);
    void FitZoom();
    void OnLoaded(bool bOK);
    void OnLeave(const QUrl& url, bool bByVisitor);
    void ApplyOpenState();
    void WaitUntilSettled(int nTries);
    void StartSettling();
    void Fail(const QString& strReason);
    void Ready();
    void ApplyHighlight(bool bUnfold);

    QStackedLayout* m_pStack;
    QLabel* m_pNote;
    QWidget* m_pProgress = nullptr;
    QLabel* m_pProgressText = nullptr;
    QLabel* m_pLeaveBanner = nullptr;
    QTimer m_slowTimer;
    QElapsedTimer m_settleClock;
    std::unique_ptr<IPageEngine> m_pEngine;
    QString m_strProblem;
    QString m_strPageFile;
    QString m_strLeaveNote;
    int m_nPageWidth = 1280;
    bool m_bOpen = false;
    bool m_bSettled = false;
    qint64 m_nLastSettleMs = 0;
    qint64 m_nLastLoadMs = 0;
    QList<int> m_highlight;
    QList<int> m_lastClicked;
};
