#pragma once
// Acting on modal dialogs from a test: the dialogs run their own event loops (exec), so each step
// is queued before the call that opens the dialog and runs once that dialog is the active modal
// window. A watchdog closes whatever is left open, so that a failed step cannot hang the test.

#include "controls/DialogBuilder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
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

inline QWidget* Item(QWidget* pDialog, int nId)
{
    QWidget* p = pDialog ? pDialog->findChild<QWidget*>(QString::number(nId)) : nullptr;
    EXPECT_NE(p, nullptr) << "no control " << nId;
    return p;
}

template <class T>
T* Item(QWidget* pDialog, int nId)
{
    T* p = qobject_cast<T*>(Item(pDialog, nId));
    EXPECT_NE(p, nullptr) << "control " << nId << " is not of the expected kind";
    return p;
}

inline void Click(QWidget* pDialog, int nId)
{
    if (auto* p = Item<QAbstractButton>(pDialog, nId))
        QTest::mouseClick(p, Qt::LeftButton);
}

// A double click as the system delivers it: press, release, then a press reported as double click.
inline void DoubleClickAt(QWidget* pWidget, QPoint pt)
{
    const QPoint global = pWidget->mapToGlobal(pt);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(pt), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(pWidget, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

// Chooses an entry of a combo box as the user does in its list.
inline void Choose(QComboBox* pCombo, const QString& strText)
{
    ASSERT_NE(pCombo, nullptr);
    const int nIndex = pCombo->findText(strText);
    ASSERT_GE(nIndex, 0) << "no entry " << strText.toStdString();
    pCombo->setCurrentIndex(nIndex);
    emit pCombo->activated(nIndex);
}

inline void Choose(QWidget* pDialog, int nId, const QString& strText)
{
    Choose(Item<QComboBox>(pDialog, nId), strText);
}

// Replaces the text of an edit field by typing.
inline void Type(QLineEdit* pEdit, const QString& strText)
{
    ASSERT_NE(pEdit, nullptr);
    pEdit->setFocus();
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    QTest::keyClicks(pEdit, strText);
}

inline void Type(QWidget* pDialog, int nId, const QString& strText)
{
    QWidget* p = Item(pDialog, nId);
    if (auto* pCombo = qobject_cast<QComboBox*>(p))
        Type(pCombo->lineEdit(), strText);
    else
        Type(qobject_cast<QLineEdit*>(p), strText);
}
