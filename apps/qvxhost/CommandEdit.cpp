// Editing a widget in its properties sheet, as the designer does through the Properties slot.
// With --grab the sheet's pages and the dialogs behind its buttons are opened in turn, each
// written as a PNG and then cancelled, so that the look of every dialog can be reviewed.

#include "Commands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
// Controls of the module's dialogs that the tour presses; the dialogs name controls by their ids.
constexpr int kAddButton = 5027;
constexpr int kSelectPageButton = 192;
constexpr int kWaitLimitMs = 10000;

// Walks through the dialogs once they open. Nothing may be thrown out of Qt's event loop, so a
// failure is kept and reported after the sheet has closed.
class CGrabTour
{
public:
    explicit CGrabTour(const QString& strFolder) : m_dir(strFolder) {}

    void Start()
    {
        WhenModalOpens(nullptr, [this](QWidget* pSheet) { OnSheet(pSheet); });
    }
    const std::string& Error() const { return m_strError; }
    const std::vector<std::string>& Written() const { return m_written; }

private:
    void OnSheet(QWidget* pSheet)
    {
        auto* pTabs = pSheet->findChild<QTabWidget*>();
        if (!pTabs || pTabs->count() < 2)
            return Fail("the properties sheet has no pages");
        pTabs->setCurrentIndex(1);
        Grab(pSheet, "style.png");
        pTabs->setCurrentIndex(0);
        Grab(pSheet, "general.png");

        QWidget* pGeneral = pTabs->widget(0);
        if (auto* pTree = pGeneral->findChild<QTreeWidget*>())
            pTree->setCurrentItem(pTree->topLevelItem(0));
        auto* pAdd = pGeneral->findChild<QAbstractButton*>(QString::number(kAddButton));
        if (!pAdd)
            return Fail("the General page has no Add button");
        WhenModalOpens(pSheet, [this](QWidget* pItem) { OnItemDialog(pItem); });
        pAdd->click(); // returns when the item dialog has closed
        Close(pSheet);
    }

    void OnItemDialog(QWidget* pItem)
    {
        Grab(pItem, "menu-item.png");
        auto* pSelect = pItem->findChild<QAbstractButton*>(QString::number(kSelectPageButton));
        if (!pSelect || !pSelect->isVisible())
        {
            Fail("the menu item dialog shows no Select button");
            return Close(pItem);
        }
        WhenModalOpens(pItem, [this](QWidget* pSelectPage) {
            if (auto* pTree = pSelectPage->findChild<QTreeWidget*>())
                pTree->expandAll();
            Grab(pSelectPage, "select-page.png");
            Close(pSelectPage);
        });
        pSelect->click();
        Close(pItem);
    }

    void Grab(QWidget* pWindow, const char* pszName)
    {
        QCoreApplication::processEvents();
        const QString strPath = m_dir.filePath(QString::fromUtf8(pszName));
        if (!pWindow->grab().save(strPath, "PNG"))
            return Fail("cannot write " + strPath.toStdString());
        m_written.push_back(strPath.toStdString());
    }

    static void Close(QWidget* pWindow)
    {
        if (auto* pDialog = qobject_cast<QDialog*>(pWindow))
            pDialog->reject();
        else
            pWindow->close();
    }

    void Fail(const std::string& strError)
    {
        if (m_strError.empty())
            m_strError = strError;
    }

    // Runs step on the modal window that opens after pBefore. The poll holds itself only through
    // the timer that runs it next, so it goes away once it stops.
    void WhenModalOpens(QWidget* pBefore, std::function<void(QWidget*)> step)
    {
        using Poll = std::function<void()>;
        auto pPoll = std::make_shared<Poll>();
        std::weak_ptr<Poll> weak = pPoll;
        QPointer<QWidget> before(pBefore);
        *pPoll = [this, before, step, weak, nWaited = 0]() mutable {
            QWidget* pModal = QApplication::activeModalWidget();
            if (pModal && pModal != before && pModal->isVisible())
                return step(pModal);
            nWaited += 20;
            if (nWaited > kWaitLimitMs)
            {
                Fail("a dialog did not open");
                while (QWidget* p = QApplication::activeModalWidget())
                    Close(p);
                return;
            }
            if (std::shared_ptr<Poll> pSelf = weak.lock())
                QTimer::singleShot(20, [pSelf] { (*pSelf)(); });
        };
        QTimer::singleShot(0, [pPoll] { (*pPoll)(); });
    }

    QDir m_dir;
    std::string m_strError;
    std::vector<std::string> m_written;
};

int RunEdit(HostContext& ctx)
{
    const std::string& strPath = ctx.Arg(0, "FILE");
    ExtensionPtr pObject = ctx.LoadWidget(strPath);
    const std::vector<unsigned char> before = StoreRecord(pObject.get());

    std::unique_ptr<CGrabTour> pTour;
    if (const auto folder = ctx.Options().Value("--grab"))
    {
        if (!QDir().mkpath(QString::fromStdString(*folder)))
            throw HostError("--grab: cannot create the folder " + *folder);
        pTour = std::make_unique<CGrabTour>(QString::fromStdString(*folder));
        pTour->Start();
    }
    else if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw HostError("edit: the properties sheet needs a display (set DISPLAY), or use --grab DIR");

    pObject->Properties(nullptr);

    if (pTour)
    {
        if (!pTour->Error().empty())
            throw HostError("edit --grab: " + pTour->Error());
        for (const std::string& strFile : pTour->Written())
            std::printf("%s\n", strFile.c_str());
    }
    // OK writes the edited widget back; Cancel leaves the file as it was, byte for byte.
    if (StoreRecord(pObject.get()) != before)
    {
        ctx.SaveWidget(pObject.get(), strPath);
        std::printf("saved %s\n", strPath.c_str());
    }
    else
        std::printf("unchanged %s\n", strPath.c_str());
    return 0;
}
} // namespace

QVX_COMMAND(Edit, "edit", "edit FILE [--grab DIR]",
            "edit a widget in its properties sheet; OK saves it (--grab: PNGs of every dialog, all cancelled)", "",
            RunEdit);
