/*
 * Steps the number in a buddy edit field by one, from two arrow buttons or from the buddy's Up and
 * Down keys. Both inputs meet in Step, which reads through GetPos and writes through SetPos, so
 * the text itself is the only store of the value and each result is clamped to the range.
 */
#include "SpinButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

CSpinButton::CSpinButton(QWidget* pParent)
    : QWidget(pParent), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this))
{
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    for (QToolButton* p : {m_pUp, m_pDown})
    {
        p->setAutoRepeat(true);
        // Clicks on the arrows leave the focus in the edit field.
        p->setFocusPolicy(Qt::NoFocus);
        p->setIconSize(QSize(6, 6));
    }
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButton::SetBuddy(QLineEdit* pBuddy)
{
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
    m_pBuddy = pBuddy;
    if (m_pBuddy)
        m_pBuddy->installEventFilter(this);
}

void CSpinButton::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

int CSpinButton::Clamp(int nValue) const
{
    // std::clamp needs the smaller bound first, and the range may be given in reverse.
    return std::clamp(nValue, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

int CSpinButton::GetPos() const
{
    bool bOk = false;
    const int nValue = m_pBuddy ? m_pBuddy->text().trimmed().toInt(&bOk) : 0;
    return bOk ? Clamp(nValue) : m_nLower;
}

void CSpinButton::SetPos(int nPos)
{
    if (m_pBuddy)
        m_pBuddy->setText(QString::number(Clamp(nPos)));
}

void CSpinButton::Step(int nDirection)
{
    if (!isEnabled())
        return;
    // In a range from 10 to 0, up takes 5 to 4. Text that is no number counts as the lower bound,
    // so in 0 to 100 up then gives 1.
    SetPos(GetPos() + (m_nUpper >= m_nLower ? nDirection : -nDirection));
}

bool CSpinButton::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pBuddy && pEvent->type() == QEvent::KeyPress)
    {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_Up || nKey == Qt::Key_Down)
        {
            Step(nKey == Qt::Key_Up ? +1 : -1);
            // Stops the edit field from handling the key too.
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CSpinButton::resizeEvent(QResizeEvent*)
{
    const int nHalf = height() / 2;
    m_pUp->setGeometry(0, 0, width(), nHalf);
    m_pDown->setGeometry(0, nHalf, width(), height() - nHalf);
}
