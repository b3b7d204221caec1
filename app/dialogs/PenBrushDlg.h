#pragma once
// The part the Shape, Rectangle and Line Properties dialogs share: the line
// colour, thickness and style, the fill colour and No Fill, and the owning
// element's hyperlink. The values are copied from the shape when the dialog
// is made and kept here while it is open; each dialog writes them back its
// own way on OK.

#include "platform/Geometry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QString>

class CLineStyleCombo;
class CLineWidthCombo;
class CSvgShape;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Control ids shared by the three dialogs.
enum : int {
    IDC_LINE_COLOUR = 1000, IDC_LINE_WIDTH = 1001, IDC_LINE_STYLE = 1002, IDC_FILL_COLOUR = 1003,
    IDC_HYPERLINK = 1022, IDC_NO_FILL = 1036,
};

class CPenBrushDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CPenBrushDlg)

public:
    CPenBrushDlg(CSvgShape& shape, const QString& fillColourText, QWidget* parent);

protected:
    // A label whose access key focuses buddy.
    QLabel* MakeLabel(const QString& text, QWidget* buddy);
    // Rows 0 to 3 of the grid: line colour, thickness, style, then fill
    // colour with No Fill; then the hyperlink in row 4, spanning
    // hyperlinkColumns columns.
    void AddStyleRows(QGridLayout& grid, int hyperlinkColumns);
    // Takes the list selections, No Fill and the hyperlink out of the
    // controls into the kept values.
    void ReadStyleControls();
    // The element's hyperlink := the kept one.
    void WriteHyperlink() const;

    CSvgShape& m_shape;
    int m_nStyle;
    int m_nWidth;
    COLORREF m_lineColour;
    COLORREF m_fillColour;
    bool m_bNoFill;
    QString m_strHyperlink;
    bool m_bPenChanged { false };
    bool m_bBrushChanged { false };

    QPushButton* m_pLineColour;
    CLineWidthCombo* m_pWidths;
    CLineStyleCombo* m_pStyles;
    QPushButton* m_pFillColour;
    QCheckBox* m_pNoFill;
    QLineEdit* m_pHyperlink;

private:
    void OnLineColour();
    void OnFillColour();
};
