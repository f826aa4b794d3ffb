// The designer's live page on Qt WebEngine, built as a plugin of its own (see design/PageEngine.h).
// The page lives in a profile of its own that keeps nothing on disk, is served through the page
// scheme from one folder, and talks to the designer through a web channel in a script world of
// the designer's own.

#include "design/PageEngine.h"
#include "design/webengine/PageBridge.h"
#include "design/webengine/PageGuard.h"
#include "design/webengine/PageScheme.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace
{
// The engine keeps each world's globals apart, so the designer's script, the channel and
// RunOwnScript must all use this same world to see one another.
constexpr quint32 kDesignerWorld = QWebEngineScript::ApplicationWorld;

// Makes the channel's object known to the designer's script as window.qvxDesignHost.
const char kChannelScript[] = R"(
new QWebChannel(qt.webChannelTransport, function (channel) {
    window.qvxDesignHost = channel.objects.qvxDesign;
});
)";

// Works on the profile's settings, which a page of that profile inherits for whatever it does not
// set itself.
void LockDown(QWebEngineSettings* pSettings)
{
    pSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    pSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    pSettings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    pSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    pSettings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    pSettings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    pSettings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    pSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    pSettings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    pSettings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    pSettings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
}

// Reads the client library that Qt WebChannel carries as a resource. If it cannot be opened the
// result is empty, and QWebChannel is then undefined in the injected script.
QString ChannelLibrary()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The host's callbacks are tested when an event arrives, not when they are wired, so they may be
// set after construction.
class CWebEnginePageEngine : public IPageEngine
{
public:
    explicit CWebEnginePageEngine(QWidget* pParent)
        : m_pProfile(new QWebEngineProfile()), m_pView(new QWebEngineView(pParent))
    {
        m_pProfile->setHttpCacheType(QWebEngineProfile::NoCache);
        m_pProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        // The interceptor and the scheme handler are children of the profile and are deleted with
        // it.
        m_pInterceptor = new CLocalOnlyInterceptor(m_pProfile);
        m_pProfile->setUrlRequestInterceptor(m_pInterceptor);
        m_pScheme = new CPageSchemeHandler(m_pProfile);
        m_pProfile->installUrlSchemeHandler(kPageScheme, m_pScheme);
        LockDown(m_pProfile->settings());

        // The page gets no parent because the destructor has to delete it ahead of the profile.
        // The bridge and the channel are its children and go with it.
        m_pPage = new CGuardedPage(m_pProfile, nullptr);
        m_pPage->onLeave = [this](const QUrl& url, bool bByVisitor) {
            if (onLeave)
                onLeave(url, bByVisitor);
        };
        auto* pBridge = new CPageBridge(m_pPage);
        pBridge->onItemClicked = [this](const QList<int>& path) {
            if (onItemClicked)
                onItemClicked(path);
        };
        auto* pChannel = new QWebChannel(m_pPage);
        pChannel->registerObject(QStringLiteral("qvxDesign"), pBridge);
        m_pPage->setWebChannel(pChannel, kDesignerWorld);
        m_pView->setPage(m_pPage);
        m_pView->setContextMenuPolicy(Qt::NoContextMenu);

        // The view is the context object here and below, so Qt drops these connections when the
        // view is destroyed.
        QObject::connect(m_pPage, &QWebEnginePage::loadFinished, m_pView, [this](bool bOK) {
            if (onLoaded)
                onLoaded(bOK);
        });
        QObject::connect(m_pPage, &QWebEnginePage::renderProcessTerminated, m_pView,
                         [this](QWebEnginePage::RenderProcessTerminationStatus, int nCode) {
                             if (onStopped)
                                 onStopped(QStringLiteral("its page renderer stopped (exit code %1)").arg(nCode));
                         });
    }

    ~CWebEnginePageEngine() override
    {
        // The page before its profile, as the engine requires; the view, owned by its parent,
        // may outlive both.
        m_pView->setPage(nullptr);
        delete m_pPage;
        delete m_pProfile;
    }

    QWidget* Widget() override { return m_pView; }

    // The order matters: the root is set before the first file is asked for, the log is emptied so
    // that it starts again with this load, and the guard must know the address before load() makes
    // acceptNavigationRequest compare against it.
    void Show(const QString& strFolder, const QString& strPage) override
    {
        m_pScheme->SetRoot(strFolder);
        m_pInterceptor->ClearLog();
        const QUrl url = CPageSchemeHandler::PageUrl(strPage);
        m_pPage->SetPageUrl(url);
        m_pPage->load(url);
    }

    void SetZoomFactor(double dFactor) override { m_pPage->setZoomFactor(dFactor); }

    // Runs in the page's main world, beside the page's own globals. The result arrives later
    // through done, which is called without a test and so must not be empty.
    void RunScript(const QString& strScript, std::function<void(const QVariant&)> done) override
    {
        m_pPage->runJavaScript(strScript, [done](const QVariant& result) { done(result); });
    }

    // Runs beside the script given to SetOwnScript, so it can use the globals that script left on
    // window. Here too done must not be empty.
    void RunOwnScript(const QString& strScript, std::function<void(const QVariant&)> done) override
    {
        m_pPage->runJavaScript(strScript, kDesignerWorld, [done](const QVariant& result) { done(result); });
    }

    // Takes effect from the next document load; a document already shown is not changed. The
    // source order is fixed: the library defines QWebChannel, the channel script uses it, and the
    // designer's part follows. The channel answers asynchronously, so window.qvxDesignHost is not
    // yet set while strScript first runs.
    void SetOwnScript(const QString& strScript) override
    {
        QWebEngineScript script;
        script.setName(QStringLiteral("qvx-designer"));
        script.setWorldId(kDesignerWorld);
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(ChannelLibrary() + QString::fromUtf8(kChannelScript) + strScript);
        QWebEngineScriptCollection& scripts = m_pPage->scripts();
        // Scripts are not unique by name, so without this a second call would inject both the old
        // and the new script.
        for (const QWebEngineScript& old : scripts.find(script.name()))
            scripts.remove(old);
        scripts.insert(script);
    }

    QList<SPageRequest> Requests() const override { return m_pInterceptor->Log(); }

private:
    // Owned here and deleted in the destructor, after the page.
    QWebEngineProfile* m_pProfile;
    CLocalOnlyInterceptor* m_pInterceptor = nullptr;
    QWebEngineView* m_pView;
    CGuardedPage* m_pPage = nullptr;
    CPageSchemeHandler* m_pScheme = nullptr;
};
} // namespace

// C linkage keeps the name unmangled, so it can be looked up in the loaded plugin.
extern "C" __attribute__((visibility("default"))) void RegisterTiervanePageScheme()
{
    RegisterPageScheme();
}

// The caller owns the returned engine. A null result means that RegisterTiervanePageScheme did not
// run first.
extern "C" __attribute__((visibility("default"))) IPageEngine* CreateTiervanePageEngine(QWidget* pParent)
{
    // Without its scheme the page could only be shown from file://, which it must never be.
    if (!IsPageSchemeRegistered())
        return nullptr;
    return new CWebEnginePageEngine(pParent);
}
