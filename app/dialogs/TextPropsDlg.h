#pragma once
// Text Properties: a text shape's text, justification and vertical
// alignment, shown in the shape's own font. The Font button changes the
// shape's font at once (Cancel does not take that back); everything else is
// written on OK.

#include <QCoreApplication>
#include <QDialog>

class CSvgShapeText;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

enum : int {
    IDC_JUSTIFY_LEFT = 1010, IDC_JUSTIFY_RIGHT = 1011, IDC_JUSTIFY_CENTRE = 1012, IDC_FONT = 1013,
    IDC_ALIGN_TOP = 1014, IDC_TEXT = 1016, IDC_ALIGN_MIDDLE = 1018, IDC_ALIGN_BOTTOM = 1020,
};

// Between the shape's text (lines end in CR LF) and the edit box's (LF).
QString TextForEditing(const std::string& text);
std::string TextFromEditing(const QString& text);

class CTextPropsDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CTextPropsDlg)

public:
    CTextPropsDlg(CSvgShapeText& text, QWidget* parent);

private:
    void OnFont();
    void OnOK();
    void ShowShapeFont();

    CSvgShapeText& m_text;
    QPlainTextEdit* m_pEdit;
    // Font..., with the font colour as a swatch.
    QPushButton* m_pFont { nullptr };
    QButtonGroup* m_pJustify;
    QButtonGroup* m_pVAlign;
};
