#include "design/webengine/PageScheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace
{
bool g_bRegistered = false;

QByteArray ContentType(const QString& strFile)
{
    const QString strName = QMimeDatabase().mimeTypeForFile(strFile, QMimeDatabase::MatchExtension).name();
    // The page is written as UTF-8; a browser guessing otherwise would garble its labels.
    if (strName.startsWith(QLatin1String("text/")))
        return (strName + QStringLiteral(";charset=utf-8")).toUtf8();
    return strName.toUtf8();
}
} // namespace

void RegisterPageScheme()
{
    QWebEngineUrlScheme scheme(kPageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure: the page behaves as it does when served over https. CORS: its fonts and scripts load
    // as from a web server. Not local: it may not reach file:// or other local schemes.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
    g_bRegistered = true;
}

bool IsPageSchemeRegistered()
{
    return g_bRegistered;
}

void CPageSchemeHandler::SetRoot(const QString& strFolder)
{
    m_strRoot = QFileInfo(strFolder).canonicalFilePath();
}

QUrl CPageSchemeHandler::PageUrl(const QString& strPage)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kPageScheme));
    url.setHost(QString::fromLatin1(kPageHost));
    url.setPath(QLatin1Char('/') + strPage);
    return url;
}

QString CPageSchemeHandler::FileFor(const QUrl& url) const
{
    if (m_strRoot.isEmpty() || url.scheme() != QLatin1String(kPageScheme) || url.host() != QLatin1String(kPageHost))
        return {};
    const QString strPath = url.path(QUrl::FullyDecoded);
    if (strPath.contains(QChar(0)) || strPath.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    // The real file, after every link on the way, must still lie inside the folder.
    const QFileInfo file(m_strRoot + QLatin1Char('/') + strPath);
    const QString strReal = file.canonicalFilePath();
    if (strReal.isEmpty() || !strReal.startsWith(m_strRoot + QLatin1Char('/')) || !QFileInfo(strReal).isFile())
        return {};
    return strReal;
}

void CPageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* pJob)
{
    if (pJob->requestMethod() != "GET")
    {
        pJob->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString strFile = FileFor(pJob->requestUrl());
    if (strFile.isEmpty())
    {
        pJob->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* pFile = new QFile(strFile, pJob);
    if (!pFile->open(QIODevice::ReadOnly))
    {
        pJob->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    pJob->reply(ContentType(strFile), pFile);
}
