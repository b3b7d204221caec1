#pragma once
// Edit Move Properties: one motion animation, its distance, direction,
// start, duration, repeats and freeze. Written back on OK only.

#include <QCoreApplication>
#include <QDialog>

class CSvgAnimation;
class QCheckBox;
class QLineEdit;
class QRadioButton;

enum : int {
    IDC_MOVE_VERTICAL = 1023, IDC_MOVE_HORIZONTAL = 1024, IDC_MOVE_START = 1025, IDC_MOVE_DURATION = 1026,
    IDC_MOVE_FREEZE = 1027, IDC_MOVE_FROM_CURRENT = 1028, IDC_MOVE_TO_CURRENT = 1029,
    IDC_MOVE_INDEFINITELY = 1030, IDC_MOVE_REPEATS = 1031,
};

class CMovePropsDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CMovePropsDlg)

public:
    CMovePropsDlg(CSvgAnimation& animation, QWidget* parent);

private:
    // The count box is for use only while the animation does not repeat
    // indefinitely.
    void UpdateRepeatState();
    void OnOK();

    CSvgAnimation& m_animation;
    QLineEdit* m_pHorizontal;
    QLineEdit* m_pVertical;
    QRadioButton* m_pFromCurrent;
    QRadioButton* m_pToCurrent;
    QLineEdit* m_pStart;
    QLineEdit* m_pDuration;
    QCheckBox* m_pIndefinitely;
    QLineEdit* m_pRepeats;
    QCheckBox* m_pFreeze;
};
