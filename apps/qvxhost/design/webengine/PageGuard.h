#pragma once
// What keeps the live page to itself: it shows only its own address, opens no windows, asks for no
// device, and every request it makes for something that is not a file of its own folder is
// refused before it leaves the engine.

#include "design/PageEngine.h"

#include <QList>
#include <QMutex>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

class CGuardedPage : public QWebEnginePage
{
public:
    CGuardedPage(QWebEngineProfile* pProfile, QObject* pParent);

    // The only address the main frame may show; set before it is loaded.
    void SetPageUrl(const QUrl& url) { m_pageUrl = url; }

    // Called for every navigation refused, with whether the visitor asked for it (a link clicked).
    std::function<void(const QUrl& url, bool bByVisitor)> onLeave;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool bMainFrame) override;

private:
    QUrl m_pageUrl;
};

// Lets through only requests of the page's own scheme (and data the page already holds), and
// keeps a log of what it decided. The engine may call it off the interface thread.
class CLocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    QList<SPageRequest> Log() const;
    void ClearLog();

private:
    mutable QMutex m_mutex;
    QList<SPageRequest> m_log;
};
