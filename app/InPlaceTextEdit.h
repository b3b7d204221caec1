#pragma once
// The editor laid over a text element of the drawing view while its text is
// typed in place: a plain text box in the text's font, justification,
// vertical alignment and colour, covering the element's box on the screen.
// Enter starts a new line; Esc, a click anywhere else, the focus going
// elsewhere, or a key that runs one of the window's commands ends the
// typing, keeping the text. The text reaches the drawing only then, as one undo step (see
// CCanvasGestures).

#include <QPlainTextEdit>
#include <QRect>

#include <string>

class CSvgShapeText;

class CInPlaceTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    // Shows text (CR LF line breaks, as a text shape holds it) all selected,
    // so that typing replaces it.
    CInPlaceTextEdit(const CSvgShapeText& text, double zoom, QWidget* parent);

    // The text as typed, with the shape's CR LF line breaks.
    std::string GetText() const;
    // Covers viewportRect (the element's box on the screen), at least one
    // line high and a few words wide.
    void Place(const QRect& viewportRect);

signals:
    // The typing is over (Esc, focus elsewhere, a command's key).
    void finished();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether the key is one of the window's enabled shortcuts.
    bool RunsACommand(const QKeyEvent& key) const;
    int MinimumWidth() const;
    int MinimumHeight() const;
    // The box placed, grown to hold the lines typed.
    void Fit();
    void Finish();

    QRect m_box;
    // The text's vertical alignment (CSvgShapeText::VAlign).
    int m_nVAlign { 0 };
    bool m_bFinished { false };
};
