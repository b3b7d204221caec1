#pragma once
// The drawing view: the 4096 x 4096 canvas of one document window, scrolled,
// painted double-buffered (background, optional grid, every element, the
// selection's handles), with the tools that create elements by drag or by
// point entry, the Pointer tool's selection and drags, keys, double click
// and the context menu. It is the CWnd the editing code repaints through,
// and it runs the modal drags' nested event loop (NextTrackEvent).

#include "editing/EditDocument.h"
#include "platform/Window.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>

#include <optional>

class CDravikDoc;
class QPainter;

class CDravikViewDrawing : public QAbstractScrollArea, public CWnd {
    Q_OBJECT
public:
    explicit CDravikViewDrawing(CDravikDoc* doc, QWidget* parent = nullptr);
    ~CDravikViewDrawing() override;

    CDravikDoc* GetDocument() const { return m_pDoc; }
    // Tool codes: 0 pointer, 1 line, 2 rectangle, ... as the element kinds.
    int GetTool() const { return m_nTool; }
    void SetTool(int tool);
    bool IsGridOn() const { return m_bGrid; }
    bool IsSnapOn() const { return m_bSnap; }

    // The view's commands (tools, grid, snap, print, the editing commands it
    // forwards to the document); nullopt / false for any other id.
    std::optional<CCommandState> QueryCommand(int id) const;
    bool ExecuteCommand(int id);

    // Paints the drawing as the screen shows it, without handles, in
    // logical units (printing, previews of the picture).
    void PaintDrawing(QPainter& painter) const;

signals:
    // Status-bar pane 2: the pointer position in logical units.
    void pointerMoved(QPoint logical);
    // The selection, the tool or the undo stack may have changed: command
    // states need refreshing.
    void commandStatesChanged();

protected:
    int m_nTool { 0 };
    bool m_bGrid { false };
    bool m_bSnap { false };

private:
    CDravikDoc* m_pDoc;
};
