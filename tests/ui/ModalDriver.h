#pragma once
// Finding, clicking and filling the controls of the module's dialogs by their ids, and answering
// the next modal window (support/ModalSteps.h).

#include "support/ModalSteps.h"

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
