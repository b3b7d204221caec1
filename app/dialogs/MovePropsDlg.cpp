/*
 * Edits one CSvgAnimation through plain text boxes, check boxes and radio buttons. The constructor
 * fills the controls from the animation and lays them out, and UpdateRepeatState keeps the repeat
 * count box in step with the indefinite check box. OnOK parses all the input into locals before it
 * assigns a single field, so a refused number leaves the animation as it was and the dialog open.
 * The dialog holds a reference, so the animation must outlive it.
 */
#include "app/dialogs/MovePropsDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "model/SvgAnimation.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CMovePropsDlg::CMovePropsDlg(CSvgAnimation& animation, QWidget* parent) : QDialog(parent), m_animation(animation)
{
    const auto edit = [this](const QString& text, int id) { return WithId(new QLineEdit(text, this), id); };
    // The edit boxes are created before any layout because the labels below need them as buddies.
    m_pHorizontal = edit(QString::number(animation.m_nDx), IDC_MOVE_HORIZONTAL);
    m_pVertical = edit(QString::number(animation.m_nDy), IDC_MOVE_VERTICAL);
    m_pStart = edit(FormatNumber(animation.m_dBegin), IDC_MOVE_START);
    m_pDuration = edit(FormatNumber(animation.m_dDuration), IDC_MOVE_DURATION);
    // The stored count is -1 for an endless animation. The box shows that as 0, which is then the
    // starting count if the user clears the check box.
    m_pRepeats = edit(QString::number(std::max(animation.m_nRepeat, 0)), IDC_MOVE_REPEATS);
    m_pFreeze = WithId(new QCheckBox(tr("Free&ze when finished"), this), IDC_MOVE_FREEZE);
    m_pFreeze->setChecked(animation.m_bFreeze != 0);

    // The buddy is what makes the & letter in the label text move the focus to the box.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };

    auto* distance = new QGridLayout;
    distance->addWidget(new QLabel(tr("Distance to move (pixels)"), this), 0, 0, 1, 2);
    distance->addWidget(label(tr("&Horizontal"), m_pHorizontal), 1, 0);
    distance->addWidget(m_pHorizontal, 1, 1);
    distance->addWidget(label(tr("&Vertical"), m_pVertical), 2, 0);
    distance->addWidget(m_pVertical, 2, 1);

    auto* move = new QGroupBox(tr(" Move "), this);
    auto* moveLayout = new QVBoxLayout(move);
    // Both radio buttons have the group box as parent, and Qt makes sibling radio buttons
    // exclusive, so checking one clears the other without a QButtonGroup.
    m_pFromCurrent = WithId(new QRadioButton(tr("&From current position"), move), IDC_MOVE_FROM_CURRENT);
    m_pToCurrent = WithId(new QRadioButton(tr("&To current position"), move), IDC_MOVE_TO_CURRENT);
    moveLayout->addWidget(m_pFromCurrent);
    moveLayout->addWidget(m_pToCurrent);
    (animation.m_bFromCurrent != 0 ? m_pFromCurrent : m_pToCurrent)->setChecked(true);

    auto* times = new QGridLayout;
    times->addWidget(label(tr("&Start time (seconds)"), m_pStart), 0, 0);
    times->addWidget(m_pStart, 0, 1);
    times->addWidget(label(tr("&Duration (seconds)"), m_pDuration), 1, 0);
    times->addWidget(m_pDuration, 1, 1);

    auto* repeats = new QGroupBox(tr(" Repeats "), this);
    auto* repeatLayout = new QGridLayout(repeats);
    m_pIndefinitely = WithId(new QCheckBox(tr("&Repeat indefinitely"), repeats), IDC_MOVE_INDEFINITELY);
    m_pIndefinitely->setChecked(animation.m_nRepeat == -1);
    // The box was created as a child of the dialog; moving it into the group makes it share the
    // group's visibility and enabled state.
    m_pRepeats->setParent(repeats);
    repeatLayout->addWidget(m_pIndefinitely, 0, 0, 1, 2);
    repeatLayout->addWidget(label(tr("&Number of repeats"), m_pRepeats), 1, 0);
    repeatLayout->addWidget(m_pRepeats, 1, 1);
    // clicked fires on user action only, not on setChecked, so the state set above does not reach
    // UpdateRepeatState by itself.
    connect(m_pIndefinitely, &QCheckBox::clicked, this, &CMovePropsDlg::UpdateRepeatState);

    auto* left = new QVBoxLayout;
    left->addLayout(distance);
    left->addWidget(move);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addLayout(times);
    right->addWidget(repeats);
    right->addWidget(m_pFreeze);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    QAbstractButton* ok = AddOkCancelRow(*layout, *this);
    connect(ok, &QAbstractButton::clicked, this, &CMovePropsDlg::OnOK);

    // Sets the initial state of the count box, which no signal has done yet.
    UpdateRepeatState();
    SetUpDialogFrame(*this, tr("Edit Move Properties"), 282, 132);
}

void CMovePropsDlg::UpdateRepeatState()
{
    m_pRepeats->setEnabled(!m_pIndefinitely->isChecked());
}

// Runs the checks in order and stops at the first box that fails, so at most one bad entry is
// dealt with per click. Assignment starts only after all of them pass.
void CMovePropsDlg::OnOK()
{
    double duration = 0;
    double start = 0;
    int horizontal = 0;
    int vertical = 0;
    int repeats = 0;
    const bool indefinitely = m_pIndefinitely->isChecked();
    // The count is not used, and cannot be corrected, while its box is
    // disabled, so it is read only when it counts.
    if (!ReadNumber(m_pDuration, duration) || !ReadNumber(m_pStart, start) || !ReadInteger(m_pHorizontal, horizontal)
        || !ReadInteger(m_pVertical, vertical) || (!indefinitely && !ReadInteger(m_pRepeats, repeats)))
        return;
    // -1 is the same marker the constructor tests for, so an endless animation reopens with its
    // box checked. A typed count of 3 is stored as 3.
    m_animation.m_nRepeat = indefinitely ? -1 : repeats;
    m_animation.m_dDuration = duration;
    m_animation.m_bFreeze = m_pFreeze->isChecked() ? 1 : 0;
    m_animation.m_nDx = horizontal;
    m_animation.m_nDy = vertical;
    m_animation.m_dBegin = start;
    m_animation.m_bFromCurrent = m_pFromCurrent->isChecked() ? 1 : 0;
    accept();
}
