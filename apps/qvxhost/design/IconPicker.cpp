/*
 * Shows a searchable list of icon names and hands back the one picked. Each row stores its result
 * under Qt::UserRole, so the row for no icon can show a text and still give an empty string.
 * Typing in the search field hides rows and may move the current row; Chosen reads that row once
 * the dialog has closed.
 */
#include "design/IconPicker.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

CIconPicker::CIconPicker(const QStringList& names, const QString& strCurrent, QWidget* pParent)
    : QDialog(pParent), m_pSearch(new QLineEdit), m_pList(new QListWidget)
{
    setObjectName(QStringLiteral("iconPicker"));
    setWindowTitle(QStringLiteral("Choose Icon"));
    m_pSearch->setObjectName(QStringLiteral("iconSearch"));
    m_pSearch->setPlaceholderText(QStringLiteral("Search icons"));
    m_pSearch->setClearButtonEnabled(true);
    m_pList->setObjectName(QStringLiteral("iconList"));
    m_pList->addItem(QStringLiteral("(no icon)"));
    m_pList->item(0)->setData(Qt::UserRole, QString());
    for (const QString& strName : names)
    {
        auto* pItem = new QListWidgetItem(strName, m_pList);
        pItem->setData(Qt::UserRole, strName);
        if (strName == strCurrent)
            m_pList->setCurrentItem(pItem);
    }
    // A strCurrent that is not among the names leaves no row current, so the row for no icon is
    // taken.
    if (!m_pList->currentItem())
        m_pList->setCurrentRow(0);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pSearch);
    pLayout->addWidget(m_pList);
    pLayout->addWidget(pButtons);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QObject::connect(m_pList, &QListWidget::itemActivated, this, &QDialog::accept);
    QObject::connect(m_pSearch, &QLineEdit::textChanged, this, [this](const QString& s) { ApplyFilter(s); });
    resize(320, 420);
}

void CIconPicker::ApplyFilter(const QString& strText)
{
    QListWidgetItem* pFirst = nullptr;
    for (int i = 0; i < m_pList->count(); ++i)
    {
        QListWidgetItem* pItem = m_pList->item(i);
        const bool bShow = strText.isEmpty() || pItem->text().contains(strText, Qt::CaseInsensitive);
        pItem->setHidden(!bShow);
        // Row 0 is passed over: typing "ico" matches "(no icon)" too, and the search should land
        // on a real name.
        if (bShow && !pFirst && i > 0)
            pFirst = pItem;
    }
    if (pFirst && (!m_pList->currentItem() || m_pList->currentItem()->isHidden()))
        m_pList->setCurrentItem(pFirst);
}

// When no row matches the search, the current row stays set but hidden, hence the test: OK then
// gives an empty name.
QString CIconPicker::Chosen() const
{
    const QListWidgetItem* pItem = m_pList->currentItem();
    return pItem && !pItem->isHidden() ? pItem->data(Qt::UserRole).toString() : QString();
}
