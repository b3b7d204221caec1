#pragma once
// The drawing view: the 4096 x 4096 canvas of one document window, scrolled,
// painted double-buffered (background, optional grid, every element, the
// selection's handles), with the tools that create elements by drag or by
// point entry, the Pointer tool's selection and drags, keys, double click
// and the context menu. It is the CWnd the editing code repaints through,
// and it runs the modal drags' nested event loop (NextTrackEvent).
//
// The back buffer is what the screen shows: invalidated areas are painted
// into it again from the drawing, transient XOR outlines are drawn straight
// onto it (GetDC), and the viewport only ever copies it out. So an outline
// drawn twice vanishes, as the editing code expects of a window surface.

#include "app/ViewBackBuffer.h"
#include "editing/DragOutline.h"
#include "editing/EditDocument.h"
#include "platform/Window.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <deque>
#include <map>
#include <memory>
#include <optional>

class CCommandActions;
class CDravikDoc;
class QAction;
class QEventLoop;
class QPainter;
class QPrinter;

class CDravikViewDrawing : public QAbstractScrollArea, public CWnd {
    Q_OBJECT
public:
    // The grid and the snap step, in logical units.
    static constexpr int kGridStep = 20;
    static constexpr int kSnapSize = 20;

    explicit CDravikViewDrawing(CDravikDoc* doc, QWidget* parent = nullptr);
    ~CDravikViewDrawing() override;

    CDravikDoc* GetDocument() const { return m_pDoc; }
    // Tool codes: 0 pointer, 1 line, 2 rectangle, ... as the element kinds.
    int GetTool() const { return m_nTool; }
    void SetTool(int tool);
    bool IsGridOn() const { return m_bGrid; }
    bool IsSnapOn() const { return m_bSnap; }
    // The snap size the tools and drags use: 0 (off) or kSnapSize.
    int GetSnap() const { return m_bSnap ? kSnapSize : 0; }
    // A creation drag, a rubber band or a point entry is in progress.
    bool IsCreating() const { return m_bCreating; }
    const CDragOutline& GetDragOutline() const { return *m_pDragOutline; }
    // A modal drag (a tracker's nested event loop) is running.
    bool IsTracking() const { return m_bCaptured; }

    // The view's commands (tools, grid, snap, print, the editing commands it
    // forwards to the document); nullopt / false for any other id.
    std::optional<CCommandState> QueryCommand(int id) const;
    bool ExecuteCommand(int id);

    // The window's actions, which the context menu shows (their own
    // connections run the chosen command). Without them the view builds
    // actions of its own that run its commands. Not owned.
    void SetCommandActions(const std::map<int, QAction*>* actions) { m_pActions = actions; }

    // Paints the drawing as the screen shows it, without handles, in
    // logical units (printing, previews of the picture): background, grid
    // when on, elements, over the painter's window (the device's area).
    void PaintDrawing(QPainter& painter) const;
    // One page of the drawing's top-left corner at 96 logical units per
    // inch; what Print and Print Preview paint.
    void PrintTo(QPrinter& printer) const;

    // CWnd: device units are viewport pixels.
    void InvalidateRect(const CRect& deviceRect, bool erase) override;
    void RedrawWindow(const CRect& deviceRect) override;
    void UpdateWindow() override;
    std::unique_ptr<CDC> GetDC() override;
    CPoint GetScrollOrigin() const override;
    void SetCapture() override;
    void ReleaseCapture() override;
    void SetCursor(CursorShape shape) override;
    bool HasCapture() const override { return m_bCaptured; }
    bool IsCaptureHeldElsewhere() const override;
    CTrackEvent NextTrackEvent() override;
    CPoint GetCursorPos() const override { return m_ptCursor; }

signals:
    // Status-bar pane 2: the pointer position in logical units.
    void pointerMoved(QPoint logical);
    // The selection, the tool or the undo stack may have changed: command
    // states need refreshing.
    void commandStatesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    int m_nTool { 0 };
    bool m_bGrid { false };
    bool m_bSnap { false };

private:
    // Input (DrawingViewInput.cpp).
    void OnLeftButtonDown(CPoint p, bool shift);
    void OnMouseMove(CPoint p, bool shift);
    void OnLeftButtonUp(CPoint p, bool shift);
    void OnRightButtonDown(CPoint p);
    void OnDoubleClick(CPoint p);
    bool OnKeyDown(int key);
    void ToggleInSelection(CPoint p);
    void FinishCreation();
    void CreateConnectorAt(int x, int y);
    void MoveOrResizeSelection(int dx, int dy);
    void ShowContextMenu(QPoint globalPos);
    void UpdateCursor();
    CPoint ToLogical(QPoint viewportPos) const;
    // After an edit: other views of the document repaint, the command
    // states are refreshed.
    void AfterEdit();

    // Drags (DrawingViewTrack.cpp): queues an input event for the drag loop
    // while the capture is held; false when no drag runs.
    bool QueueTrackEvent(const CTrackEvent& event);

    // Painting (DrawingViewPaint.cpp).
    void RenderDamage();
    void RenderPicture(CDC& dc, const CRect& logicalArea, bool handles) const;
    void DrawGrid(CDC& dc, const CRect& logicalArea) const;
    void UpdateScrollBars();
    void RedrawAll();
    void OnDocumentUpdated(QObject* sender, int hint);
    void RunPrintDialog();
    void RunPrintPreview();

    CDravikDoc* m_pDoc;
    CEditDocument& Edit() const;

    bool m_bShiftDown { false };
    bool m_bCreating { false };
    // The outline of the creation in progress has been drawn on the buffer
    // (so repainting an area draws it again there).
    bool m_bOutlineShown { false };
    std::unique_ptr<CDragOutline> m_pDragOutline;

    CViewBackBuffer m_buffer;

    bool m_bCaptured { false };
    std::deque<CTrackEvent> m_trackEvents;
    QEventLoop* m_pTrackLoop { nullptr };
    CPoint m_ptCursor;
    std::optional<CursorShape> m_cursor;

    const std::map<int, QAction*>* m_pActions { nullptr };
    std::unique_ptr<CCommandActions> m_pOwnActions;
};
