/*
 * Drives a chain of nested modal dialogs from timers. Each step is registered with WhenModalOpens
 * just before the click that opens its dialog, as that click returns only when the dialog has
 * closed. The steps therefore nest: the sheet is photographed first and closed last. Failures and
 * written paths collect in the object, for the caller to read afterwards.
 */
#include "commands/GrabTour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace
{
// Controls of the module's dialogs that the tour presses; the dialogs name controls by their ids.
constexpr int kAddButton = 5027;
constexpr int kSelectPageButton = 192;
constexpr int kWaitLimitMs = 10000;
} // namespace

void CGrabTour::Start()
{
    WhenModalOpens(nullptr, [this](QWidget* pSheet) { OnSheet(pSheet); });
}

void CGrabTour::OnSheet(QWidget* pSheet)
{
    auto* pTabs = pSheet->findChild<QTabWidget*>();
    if (!pTabs || pTabs->count() < 2)
        return Fail("the properties sheet has no pages");
    // The style page comes first so that the general page is the current one when its Add button
    // is pressed below.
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
    // Has to precede the click: a poll registered after it would start only once the item dialog
    // had gone.
    WhenModalOpens(pSheet, [this](QWidget* pItem) { OnItemDialog(pItem); });
    pAdd->click(); // returns when the item dialog has closed
    Close(pSheet);
}

void CGrabTour::OnItemDialog(QWidget* pItem)
{
    Grab(pItem, "menu-item.png");
    auto* pSelect = pItem->findChild<QAbstractButton*>(QString::number(kSelectPageButton));
    if (!pSelect || !pSelect->isVisible())
    {
        Fail("the menu item dialog shows no Select button");
        return Close(pItem);
    }
    // The same pattern one level deeper; this step opens nothing further, so closing its dialog
    // lets the clicks return one after the other.
    WhenModalOpens(pItem, [this](QWidget* pSelectPage) {
        if (auto* pTree = pSelectPage->findChild<QTreeWidget*>())
            pTree->expandAll();
        Grab(pSelectPage, "select-page.png");
        Close(pSelectPage);
    });
    pSelect->click();
    Close(pItem);
}

void CGrabTour::Grab(QWidget* pWindow, const char* pszName)
{
    // Lets pending layout and paint events run, so that the picture shows the page just switched
    // to.
    QCoreApplication::processEvents();
    const QString strPath = m_dir.filePath(QString::fromUtf8(pszName));
    if (!pWindow->grab().save(strPath, "PNG"))
        return Fail("cannot write " + strPath.toStdString());
    m_written.push_back(strPath.toStdString());
}

void CGrabTour::Close(QWidget* pWindow)
{
    if (auto* pDialog = qobject_cast<QDialog*>(pWindow))
        pDialog->reject();
    else
        pWindow->close();
}

// Keeps the first failure only, so that later ones do not hide the cause.
void CGrabTour::Fail(const std::string& strError)
{
    if (m_strError.empty())
        m_strError = strError;
}

// The poll holds itself only through the timer that runs it next, so it goes away once it stops.
void CGrabTour::WhenModalOpens(QWidget* pBefore, std::function<void(QWidget*)> step)
{
    using Poll = std::function<void()>;
    auto pPoll = std::make_shared<Poll>();
    // A strong pointer captured here would make the function own itself and never be freed.
    std::weak_ptr<Poll> weak = pPoll;
    QPointer<QWidget> before(pBefore);
    *pPoll = [this, before, step, weak, nWaited = 0]() mutable {
        QWidget* pModal = QApplication::activeModalWidget();
        // pBefore stays the active modal window until the next one opens, so it must not count as
        // the new one.
        if (pModal && pModal != before && pModal->isVisible())
            return step(pModal);
        // The count lives in the closure and survives from one look to the next. At 20 ms a look,
        // the 501st without success brings it to 10020, past the limit.
        nWaited += 20;
        if (nWaited > kWaitLimitMs)
        {
            Fail("a dialog did not open");
            // Every open dialog is closed, or the caller would stay blocked in the sheet's event
            // loop.
            while (QWidget* p = QApplication::activeModalWidget())
                Close(p);
            return;
        }
        if (std::shared_ptr<Poll> pSelf = weak.lock())
            QTimer::singleShot(20, [pSelf] { (*pSelf)(); });
    };
    // The first look waits for the event loop, which gives the caller time to open the dialog.
    QTimer::singleShot(0, [pPoll] { (*pPoll)(); });
}
