/*
 * Steps the number in a line edit from two arrow buttons or the Up and Down keys. Both routes end
 * in Step, which reads the box, clamps the result and writes it back.
 */
#include "app/dialogs/SpinButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CSpinButton::CSpinButton(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_pBuddy(buddy), m_nMinimum(minimum), m_nMaximum(maximum), m_nPosition(minimum)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto addArrow = [this, layout](Qt::ArrowType arrow, int steps) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus in the edit box.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        connect(button, &QToolButton::clicked, this, [this, steps] { Step(steps); });
        layout->addWidget(button);
    };
    addArrow(Qt::UpArrow, 1);
    addArrow(Qt::DownArrow, -1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMaximumHeight(buddy->sizeHint().height());
    buddy->installEventFilter(this);
}

// Needs minimum <= maximum, as std::clamp requires. The text in the box is not rewritten.
void CSpinButton::SetRange(int minimum, int maximum)
{
    m_nMinimum = minimum;
    m_nMaximum = maximum;
    m_nPosition = std::clamp(m_nPosition, minimum, maximum);
}

void CSpinButton::Step(int steps)
{
    // The box's number where it holds one, else the last position.
    bool ok = false;
    // Parsing as long long lets a number too big for int, such as 3000000000, still count as a
    // number; clamping comes before the narrowing. With a range of 0 to 24, typed 500 becomes 24
    // on a step either way.
    const long long typed = m_pBuddy->text().trimmed().toLongLong(&ok);
    const long long from = ok ? typed : m_nPosition;
    m_nPosition = static_cast<int>(std::clamp<long long>(from + steps, m_nMinimum, m_nMaximum));
    m_pBuddy->setText(QString::number(m_nPosition));
}

bool CSpinButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the edit box does not handle it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
