#pragma once
// The web engine behind the designer's live page, loaded only when a window shows one: the engine
// is large, and no other command of the host should pay for starting it.
//
// The page is served from one folder through a scheme of the engine's own (never file://), may not
// leave its own address, and reaches nothing outside that folder. The designer's scripts run in a
// script world of their own beside the page's, which the page's scripts cannot see.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

// A request the page made, and whether it was let through.
struct SPageRequest
{
    QUrl url;
    bool bAllowed = false;
};

class IPageEngine
{
public:
    virtual ~IPageEngine() = default;
    // The view itself; its parent owns it.
    virtual QWidget* Widget() = 0;
    // Shows strPage, a file of strFolder given relative to it; the page sees only that folder.
    virtual void Show(const QString& strFolder, const QString& strPage) = 0;
    // Scales the page: at a factor f the view lays out width / f CSS pixels.
    virtual void SetZoomFactor(double dFactor) = 0;
    // Runs in the page's own script world (it sees the page's jQuery).
    virtual void RunScript(const QString& strScript, std::function<void(const QVariant&)> done) = 0;
    // Runs in the designer's world, where window.qvxDesignHost.itemClicked(path) reports a click.
    virtual void RunOwnScript(const QString& strScript, std::function<void(const QVariant&)> done) = 0;
    // A script of the designer's world run on every page once its document is ready.
    virtual void SetOwnScript(const QString& strScript) = 0;
    // Every request that reached the engine's network side since the page was last shown, in order.
    // Requests the renderer refuses itself (a fetch of file://, say) never get that far.
    virtual QList<SPageRequest> Requests() const = 0;

    std::function<void(bool bOK)> onLoaded;
    std::function<void(const QString& strReason)> onStopped; // the renderer gave up
    std::function<void(const QList<int>& path)> onItemClicked;
    // The page tried to go elsewhere and was kept where it is; bByVisitor: a link was clicked.
    std::function<void(const QUrl& url, bool bByVisitor)> onLeave;
};

// The entry points the engine's plugin exports.
extern "C" typedef IPageEngine* (*PFN_CreatePageEngine)(QWidget* pParent);
extern "C" typedef void (*PFN_RegisterPageScheme)();
inline constexpr char kPageEngineEntry[] = "CreateTiervanePageEngine";
inline constexpr char kPageSchemeEntry[] = "RegisterTiervanePageScheme";
inline constexpr char kPageEnginePlugin[] = "qvxhost-webengine.so";

// Loads the plugin from the first folder that has it and registers the page's scheme with the
// engine. Must run before the application object exists; false when no folder has the plugin.
bool RegisterPageScheme(const QStringList& folders);

// Loads the plugin from the first folder that has it; nullptr, with the reason, when none does or
// it cannot start.
IPageEngine* LoadPageEngine(const QStringList& folders, QWidget* pParent, QString& strProblem);
