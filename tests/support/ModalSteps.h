#pragma once
// Acting on modal dialogs from a test: the dialogs run their own event loops (exec), so each step
// is queued before the call that opens the dialog and runs once that dialog is the active modal
// window. A watchdog closes whatever is left open, so that a failed step cannot hang the test.
// Shared by the module's dialog tests and the designer's.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// Runs step on the next modal window that opens after this call (at most a few seconds later).
inline void OnNextModal(std::function<void(QWidget*)> step)
{
    using Poll = std::function<void()>;
    QPointer<QWidget> pBefore = QApplication::activeModalWidget();
    auto pPoll = std::make_shared<Poll>();
    std::weak_ptr<Poll> weak = pPoll; // the timer that runs the poll next holds it
    *pPoll = [=, nTries = 0]() mutable {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal && pModal != pBefore && pModal->isVisible())
        {
            step(pModal);
            return;
        }
        if (++nTries > 500)
        {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        if (std::shared_ptr<Poll> pSelf = weak.lock())
            QTimer::singleShot(10, [pSelf] { (*pSelf)(); });
    };
    QTimer::singleShot(0, [pPoll] { (*pPoll)(); });
}

// Closes every modal window still open after nMs (the test has failed by then).
class CModalWatchdog
{
public:
    explicit CModalWatchdog(int nMs = 20000)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            ADD_FAILURE() << "a dialog was left open";
            while (QWidget* p = QApplication::activeModalWidget())
                if (auto* pDialog = qobject_cast<QDialog*>(p))
                    pDialog->done(QDialog::Rejected);
                else
                    p->close();
        });
        m_timer.start(nMs);
    }

private:
    QTimer m_timer;
};
