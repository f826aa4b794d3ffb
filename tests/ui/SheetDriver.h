#pragma once
// Opening the widget's properties sheet in a test and reaching its pages and buttons.

#include "ModalDriver.h"
#include "UiTestSupport.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

// The page of the sheet by index: 0 General, 1 Style. Showing it is what the user's tab click does.
inline QWidget* ShowPage(QWidget* pSheet, int nIndex)
{
    auto* pTabs = pSheet->findChild<QTabWidget*>();
    EXPECT_NE(pTabs, nullptr);
    if (!pTabs)
        return nullptr;
    pTabs->setCurrentIndex(nIndex);
    return pTabs->widget(nIndex);
}

inline QWidget* CurrentPage(QWidget* pSheet)
{
    auto* pTabs = pSheet->findChild<QTabWidget*>();
    return pTabs ? pTabs->currentWidget() : nullptr;
}

inline void ClickSheetButton(QWidget* pSheet, QDialogButtonBox::StandardButton button)
{
    auto* pBox = pSheet->findChild<QDialogButtonBox*>();
    ASSERT_NE(pBox, nullptr);
    QTest::mouseClick(pBox->button(button), Qt::LeftButton);
}

// Opens the sheet of ext, runs steps on it, and ends it with OK or Cancel unless the steps did.
inline void RunSheet(CQuorvexExtension& ext, const std::function<void(QWidget* pSheet)>& steps, bool bOK)
{
    CModalWatchdog watchdog;
    OnNextModal([=](QWidget* pSheet) {
        steps(pSheet);
        if (pSheet->isVisible() && QApplication::activeModalWidget() == pSheet)
            ClickSheetButton(pSheet, bOK ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    ext.Properties(nullptr);
}

inline QTreeWidget* MenuTree(QWidget* pSheet)
{
    return Item<QTreeWidget>(ShowPage(pSheet, 0), 345);
}

inline QTreeWidgetItem* MenuRoot(QWidget* pSheet)
{
    QTreeWidget* pTree = MenuTree(pSheet);
    return pTree ? pTree->topLevelItem(0) : nullptr;
}

// Selects the first node with this text, as a click on it does.
inline QTreeWidgetItem* SelectNode(QWidget* pSheet, const char* pszText)
{
    QTreeWidget* pTree = MenuTree(pSheet);
    QTreeWidgetItem* pNode = FindNode(pTree->topLevelItem(0), QString::fromUtf8(pszText));
    EXPECT_NE(pNode, nullptr) << pszText;
    if (pNode)
    {
        pTree->scrollToItem(pNode);
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pNode).center());
        EXPECT_EQ(pTree->currentItem(), pNode);
    }
    return pNode;
}
