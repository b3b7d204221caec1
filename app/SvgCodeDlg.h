#pragma once
// "Viewing SVG Code": the drawing's SVG text in an editable box, with a
// button that copies the box's text, edits included, to the clipboard as
// plain text. Closing the dialog discards the edits.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class CSvgCodeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSvgCodeDlg(const QString& svg, QWidget* parent = nullptr);

    QPlainTextEdit* GetEdit() const { return m_pEdit; }
    QPushButton* GetCopyButton() const { return m_pCopy; }

    // The Copy button: the whole text to the clipboard; the dialog stays.
    void OnCopyToClipboard();

private:
    QPlainTextEdit* m_pEdit;
    QPushButton* m_pCopy;
};
