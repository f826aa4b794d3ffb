#include "design/webengine/PageGuard.h"

#include "design/webengine/PageScheme.h"

#include <QWebEngineNewWindowRequest>

CGuardedPage::CGuardedPage(QWebEngineProfile* pProfile, QObject* pParent) : QWebEnginePage(pProfile, pParent)
{
    // A new window or tab is never opened; one the visitor asked for is offered like a link.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        if (onLeave)
            onLeave(request.requestedUrl(), request.isUserInitiated());
    });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
}

bool CGuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool bMainFrame)
{
    // The page itself, loaded again or at one of its anchors.
    if (bMainFrame && url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) == m_pageUrl)
        return true;
    // Frames the page's own files make stay inside the folder; the requests guard does the rest.
    if (!bMainFrame)
        return url.scheme() == QLatin1String(kPageScheme) || url.toString() == QLatin1String("about:blank");
    if (onLeave)
        onLeave(url, type == NavigationTypeLinkClicked);
    return false;
}

void CLocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QString strScheme = info.requestUrl().scheme();
    const bool bAllowed = strScheme == QLatin1String(kPageScheme) || strScheme == QLatin1String("data")
        || strScheme == QLatin1String("blob");
    if (!bAllowed)
        info.block(true);
    const QMutexLocker lock(&m_mutex);
    m_log.push_back({info.requestUrl(), bAllowed});
}

QList<SPageRequest> CLocalOnlyInterceptor::Log() const
{
    const QMutexLocker lock(&m_mutex);
    return m_log;
}

void CLocalOnlyInterceptor::ClearLog()
{
    const QMutexLocker lock(&m_mutex);
    m_log.clear();
}
