#pragma once
// The web engine behind the designer's live page, loaded only when a window shows one: the engine
// is large, and no other command of the host should pay for starting it.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

class IPageEngine
{
public:
    virtual ~IPageEngine() = default;
    // The view itself; its parent owns it.
    virtual QWidget* Widget() = 0;
    virtual void Load(const QUrl& url) = 0;
    // Scales the page: at a factor f the view lays out width / f CSS pixels.
    virtual void SetZoomFactor(double dFactor) = 0;
    virtual void RunScript(const QString& strScript, std::function<void(const QVariant&)> done) = 0;

    std::function<void(bool bOK)> onLoaded;
    std::function<void(const QString& strReason)> onStopped; // the renderer gave up
};

// The entry point the engine's plugin exports.
extern "C" typedef IPageEngine* (*PFN_CreatePageEngine)(QWidget* pParent);
inline constexpr char kPageEngineEntry[] = "CreateTiervanePageEngine";
inline constexpr char kPageEnginePlugin[] = "qvxhost-webengine.so";

// Loads the plugin from the first folder that has it; nullptr, with the reason, when none does or
// it cannot start.
IPageEngine* LoadPageEngine(const QStringList& folders, QWidget* pParent, QString& strProblem);
