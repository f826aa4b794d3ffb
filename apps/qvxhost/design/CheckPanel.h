#pragma once
// The findings of `qvxhost check` on the widget, one line each, the items named by their labels
// ("Item 2 “Work” › 1 “Blog”: link: the link is empty"); a double click selects the item.
//
// The check runs off the interface thread: the host's own check in a process of its own, its
// lines read and put in words on a worker thread, only the finished list handed to the panel.

#include "design/ItemTree.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QProgressBar;

// What one check is given.
struct SCheckRequest
{
    QString strWidgetFile;     // the file the check reads
    std::string strContents;   // when not empty: written to strWidgetFile first (unsaved edits)
    QString strShownName;      // how the findings name the file
    QString strLinkFolder;     // when not empty: the folder a copy's local links are checked against
    Json widget;               // the widget as checked, for the items' labels
};

class CCheckPanel : public QListWidget
{
public:
    CCheckPanel(QString strHost, QStringList options, QWidget* pParent = nullptr);
    ~CCheckPanel() override;

    // Starts checking and returns at once; the findings replace the list when the check is done,
    // unless the list was cleared or another check started meanwhile.
    void Run(SCheckRequest request);
    // Empties the list (another widget is open); a check still running is stopped, its findings
    // are dropped.
    void Clear();
    // Whether a check is still at work, a stopped one included until its process has ended.
    bool IsRunning() const { return m_nInFlight > 0; }
    // Whether the note that a check is at work shows (one that takes longer than a moment).
    bool ShowsProgress() const;
    // The findings as the check printed them, the file named as shown.
    const QStringList& Findings() const { return m_findings; }

    // Where a finding points: "m_Items[1].m_SubItems[0].m_strURL" gives {1, 0} and "m_strURL";
    // a widget setting gives an empty path and its key.
    static void ParsePlace(const QString& strWhere, ItemPath& path, std::string& strKey);
    // The place in words, with the items' labels.
    static QString PlaceInWords(const Json& widget, const ItemPath& path, const std::string& strKey);

    // Called on a double click on a finding, with the item and the field it concerns.
    std::function<void(const ItemPath&, const std::string&)> onActivated;
    // Called when a check's findings are shown, with their count.
    std::function<void(int)> onFinished;

    struct SRow
    {
        QString strText;
        QString strLine;
        QVariantList path;
        QString strKey;
    };
    struct SResult
    {
        QList<SRow> rows;
        QString strNote; // shown when there are no findings
    };

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;

private:
    void Show(const SResult& result);
    void StopProgress();

    QString m_strHost;
    QStringList m_options;
    QStringList m_findings;
    QList<SRow> m_rows; // one per finding, in the list's order
    quint64 m_nRun = 0;
    int m_nInFlight = 0;
    std::shared_ptr<std::atomic<bool>> m_pStop;
    QTimer m_progressTimer;
    QProgressBar* m_pProgress = nullptr;
};
