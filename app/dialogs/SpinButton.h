#pragma once
// A pair of up / down arrows attached to the edit box before it: each step
// takes the box's number, moves it by one within the arrows' range and
// writes it back. The Up and Down keys in the box step as well. The range
// binds only the arrows: the box itself takes whatever is typed, and the
// dialog checks that on OK.

#include <QWidget>

class QLineEdit;

class CSpinButton : public QWidget {
public:
    CSpinButton(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    // One step up (+1) or down (-1).
    void Step(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pBuddy;
    int m_nMinimum;
    int m_nMaximum;
    int m_nPosition;
};
