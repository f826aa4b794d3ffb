#pragma once
// The scheme the live page is served through. The page and every file it loads come from the one
// folder the designer publishes into, never through file://, so nothing the page holds can reach
// another file of the machine.

#include <QString>
#include <QWebEngineUrlSchemeHandler>

inline constexpr char kPageScheme[] = "qvx-design";
inline constexpr char kPageHost[] = "page";

// Makes the scheme known to the engine; only takes effect before the application object exists.
void RegisterPageScheme();
bool IsPageSchemeRegistered();

class CPageSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    explicit CPageSchemeHandler(QObject* pParent) : QWebEngineUrlSchemeHandler(pParent) {}

    // The folder served from now on; the page's own address is PageUrl(strPage).
    void SetRoot(const QString& strFolder);
    static QUrl PageUrl(const QString& strPage);

    // The file inside the root that a URL of the scheme names; empty when it names none: another
    // host, a path that leaves the folder, or a link inside it that points outside.
    QString FileFor(const QUrl& url) const;

    void requestStarted(QWebEngineUrlRequestJob* pJob) override;

private:
    QString m_strRoot; // canonical, without a closing slash
};
