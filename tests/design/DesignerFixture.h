#pragma once
// A designer window's test: the application and module, settings cleared, a host context for
// `design`, a folder of its own, and whatever the window was left holding dropped unasked.

#include "DesignSupport.h"
#include "design/DesignWindow.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace designtest
{
class CDesignerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App();
        QSettings(QStringLiteral("Tiervane"), QStringLiteral("designer")).clear();
        m_options.strCommand = "design";
        m_pCtx = std::make_unique<HostContext>(m_options, Module(), QFileInfo(TIERVANE_HOST_PATH).path().toStdString());
    }

    void TearDown() override
    {
        if (m_pWindow)
            while (m_pWindow->Document().IsModified() && m_pWindow->Document().CanUndo())
                m_pWindow->Document().Undo();
        m_pWindow.reset();
    }

    // How the window publishes: through strHost, with the shipped assets.
    static CDesignSetup Setup(const QString& strHost = QStringLiteral(TIERVANE_HOST_PATH))
    {
        CDesignSetup setup;
        setup.strHost = strHost;
        setup.options = {QStringLiteral("--assets"), QStringLiteral(TIERVANE_ASSETS_DIR)};
        return setup;
    }

    HostOptions m_options;
    std::unique_ptr<HostContext> m_pCtx;
    QTemporaryDir m_dir;
    std::unique_ptr<CDesignWindow> m_pWindow;
};
} // namespace designtest
