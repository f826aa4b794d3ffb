#pragma once
// The published page beside the canvas: a web view drawing the page at a chosen width, scaled to
// fit, with the menu closed or open. Where the web engine cannot run, a note takes its place.

#include "design/PageEngine.h"

#include <QList>
#include <QString>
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

    // Shows the page file (again, after a publish); the menu opens when Open is set.
    void Load(const QString& strPageFile);
    void SetPageWidth(int nWidth);
    int PageWidth() const { return m_nPageWidth; }
    void SetOpen(bool bOpen);
    bool IsOpen() const { return m_bOpen; }

    // Whether the last page loaded has been drawn in its state (open or closed) since the last change.
    bool IsSettled() const { return m_bSettled; }
    const QString& PageFile() const { return m_strPageFile; }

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

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void ShowNote(const QString& strText);
    void FitZoom();
    void OnLoaded(bool bOK);
    void ApplyOpenState();
    void WaitUntilSettled(int nTries);
    void Fail(const QString& strReason);
    void Ready();
    void ApplyHighlight();

    QStackedLayout* m_pStack;
    QLabel* m_pNote;
    std::unique_ptr<IPageEngine> m_pEngine;
    QString m_strProblem;
    QString m_strPageFile;
    int m_nPageWidth = 1280;
    bool m_bOpen = false;
    bool m_bSettled = false;
    QList<int> m_highlight;
};
