#pragma once
// What a drawing view does beside its tools, kept apart from the view:
//   - typing a text in place: a text box just drawn opens for typing at
//     once, and a double click on a text opens it (CInPlaceTextEdit over the
//     element); the text reaches the drawing as one undo step when the
//     typing ends;
//   - elements dropped on the canvas (a stencil thumbnail dragged from the
//     stencil bar) are inserted with their centre at the drop point, as one
//     undo step;
//   - the pointer leaving the canvas takes the tools' hover feedback away.
// It watches the view's viewport (and, while a text is typed, the whole
// application, so that any click elsewhere ends the typing first).

#include <QObject>
#include <QPointer>

#include <string>

class CDravikViewDrawing;
class CInPlaceTextEdit;
class CSvgElement;
class QDropEvent;
class QMimeData;

class CCanvasGestures final : public QObject {
    Q_OBJECT
public:
    explicit CCanvasGestures(CDravikViewDrawing& view);
    ~CCanvasGestures() override;
    CCanvasGestures(const CCanvasGestures&) = delete;
    CCanvasGestures& operator=(const CCanvasGestures&) = delete;

    // Opens the text element for typing in place (it is made the
    // selection); false for an element without a text of its own.
    bool EditTextInPlace(CSvgElement& element);
    // The editor open now, or null.
    CInPlaceTextEdit* GetTextEditor() const;
    // Ends the typing: the text typed goes to the element, as one step
    // when it changed.
    void FinishTextEditing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnDoubleClick(const QPointF& at);
    bool AcceptsDrop(const QMimeData* data) const;
    bool OnDrop(QDropEvent* event);
    // Where the editor covers its element now (after a scroll or a zoom).
    void PlaceEditor();
    void CloseEditor();

    CDravikViewDrawing& m_view;
    QPointer<CInPlaceTextEdit> m_pEditor;
    // The element being typed into (not owned; checked against the
    // drawing before use).
    CSvgElement* m_pEdited { nullptr };
    bool m_bFinishing { false };
};

// Makes the view's gestures (owned by the view).
void InstallCanvasGestures(CDravikViewDrawing& view);
// The gestures of a view; null when it has none.
CCanvasGestures* FindCanvasGestures(const CDravikViewDrawing& view);
