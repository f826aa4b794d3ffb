#pragma once
// An up-down control: two small arrow buttons that step the integer in their buddy edit field,
// within a range, without thousands separators; Up and Down in the buddy step as well.

#include <QWidget>

class QLineEdit;
class QToolButton;

class CSpinButton : public QWidget
{
    Q_OBJECT

public:
    explicit CSpinButton(QWidget* pParent = nullptr);

    void SetBuddy(QLineEdit* pBuddy);
    QLineEdit* GetBuddy() const { return m_pBuddy; }
    // A lower bound above the upper one makes the up arrow count down, as the range says.
    void SetRange(int nLower, int nUpper);
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    // The buddy's number clamped to the range (the lower bound when the text is no number).
    int GetPos() const;
    void SetPos(int nPos);
    // One step as the up (+1) or down (-1) arrow makes it.
    void Step(int nDirection);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    int Clamp(int nValue) const;

    QToolButton* m_pUp;
    QToolButton* m_pDown;
    QLineEdit* m_pBuddy = nullptr;
    int m_nLower = 0;
    int m_nUpper = 100;
};
