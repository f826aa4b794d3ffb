// The designer's live page on Qt WebEngine, built as a plugin of its own (see design/PageEngine.h).

#include "design/PageEngine.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace
{
// Adapts a QWebEngineView to IPageEngine by passing its signals on to the two callbacks. They are
// read when a signal arrives, so they can be set after construction, and an unset one is skipped.
class CWebEnginePageEngine : public IPageEngine
{
public:
    explicit CWebEnginePageEngine(QWidget* pParent) : m_pView(new QWebEngineView(pParent))
    {
        // The view is the context object, so the connection ends with it.
        QObject::connect(m_pView, &QWebEngineView::loadFinished, m_pView, [this](bool bOK) {
            if (onLoaded)
                onLoaded(bOK);
        });
        QObject::connect(m_pView->page(), &QWebEnginePage::renderProcessTerminated, m_pView,
                         [this](QWebEnginePage::RenderProcessTerminationStatus, int nCode) {
                             if (onStopped)
                                 onStopped(QStringLiteral("its page renderer stopped (exit code %1)").arg(nCode));
                         });
    }

    QWidget* Widget() override { return m_pView; }
    void Load(const QUrl& url) override { m_pView->load(url); }
    void SetZoomFactor(double dFactor) override { m_pView->setZoomFactor(dFactor); }
    void RunScript(const QString& strScript, std::function<void(const QVariant&)> done) override
    {
        // Returns at once; the result reaches done later, and done must not be empty.
        m_pView->page()->runJavaScript(strScript, [done](const QVariant& result) { done(result); });
    }

private:
    // Not deleted here: the parent widget owns it.
    QWebEngineView* m_pView;
};
} // namespace

// C linkage keeps the name unmangled, so it must match kPageEngineEntry exactly for the loader to
// resolve it.
extern "C" __attribute__((visibility("default"))) IPageEngine* CreateTiervanePageEngine(QWidget* pParent)
{
    return new CWebEnginePageEngine(pParent);
}
