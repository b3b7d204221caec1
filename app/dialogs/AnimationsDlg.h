#pragma once
// Edit Animations: an element's motion animations as a report list, with
// New, Edit (also a double click) and Delete. Every change acts on the list
// at once; the result only says whether the dialog ended with OK.

#include <QCoreApplication>
#include <QDialog>

class CSvgAnimation;
class CSvgAnimationList;
class QTableWidget;

enum : int { IDC_ANIMATION_LIST = 1031, IDC_ANIMATION_EDIT = 1032, IDC_ANIMATION_NEW = 1033, IDC_ANIMATION_DELETE = 1034 };

// The report list of an animation list: columns "Animations", "Start
// Time", "Duration", "Repeat", one row per animation whose item data is the
// animation.
void FillListControl(QTableWidget& list, const CSvgAnimationList& animations);
// Appends the row of animation; returns its index.
int AddRow(QTableWidget& list, CSvgAnimation& animation);
// Writes the four texts of the row.
void UpdateRow(QTableWidget& list, int row, const CSvgAnimation& animation);
// Sizes every column to show its header and texts in full, and the list to
// show every column.
void FitColumns(QTableWidget& list);
// The animation a row stands for.
CSvgAnimation* AnimationOfRow(const QTableWidget& list, int row);

class CAnimationsDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CAnimationsDlg)

public:
    CAnimationsDlg(CSvgAnimationList& animations, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnNew();
    void OnEdit();
    void OnDelete();
    // The first selected row, or -1.
    int SelectedRow() const;
    void FitToList();

    CSvgAnimationList& m_animations;
    QTableWidget* m_pList;
};
