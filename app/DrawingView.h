#pragma once
// The drawing view: the 4096 x 4096 canvas of one document window, scrolled,
// with the tools that create elements by drag or by point entry, the Pointer
// tool's selection and drags, keys, double click and the context menu.
//
// Input: every mouse and key event is converted to drawing units through
// the view transform and handed to the view's tools (CDrawingTools), which
// keep the state of a drag in their objects; nothing waits for events in a
// loop of its own.
//
// Painting: the drawing is kept in a cached picture at the screen's
// device-pixel ratio (CViewPicture). The document's change notices (areas
// in drawing units) mark parts of it invalid and ask for those parts of the
// screen only; they are painted again from the drawing before being copied
// out. The selection's handles and the tools' feedback are painted on top,
// as an overlay, on every paint; they never enter the picture.

#include "app/ViewPicture.h"
#include "platform/DrawingRecorder.h"
#include "app/ViewTransform.h"
#include "editing/DrawingTools.h"
#include "editing/EditDocument.h"
#include "platform/ChangeNotice.h"
#include "platform/DrawingRecorder.h"
#include "platform/qt/QtParallelPaint.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <chrono>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CCommandActions;
class CDravikDoc;
class CQtDC;
class CSvgElement;
class QAction;
class QPainter;
class QPrinter;
class QRegion;
class QTimer;

class CDravikViewDrawing : public QAbstractScrollArea, private CChangeSink, private CToolObserver {
    Q_OBJECT
public:
    // The grid and the snap step, in logical units.
    static constexpr int kGridStep = 20;
    static constexpr int kSnapSize = 20;

    explicit CDravikViewDrawing(CDravikDoc* doc, QWidget* parent = nullptr);
    ~CDravikViewDrawing() override;

    CDravikDoc* GetDocument() const { return m_pDoc; }
    // Tool codes: 0 pointer, 1 line, 2 rectangle, ... as the element kinds.
    int GetTool() const;
    void SetTool(int tool);
    bool IsGridOn() const { return m_bGrid; }
    bool IsSnapOn() const { return m_bSnap; }
    // The snap size the tools and drags use: 0 (off) or kSnapSize.
    int GetSnap() const { return m_bSnap ? kSnapSize : 0; }
    // A creation drag, a rubber band or a point entry is in progress.
    bool IsCreating() const;
    const CDragOutline& GetDragOutline() const;
    // A drag of the selection runs: the left button belongs to it.
    bool IsTracking() const;
    // Ends a running drag as Esc would (before the window closes).
    void CancelDrag();
    // The view's tools; null once the document has gone.
    CDrawingTools* GetTools() const { return m_pTools.get(); }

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

    // How drawing units map to the viewport's pixels.
    const CViewTransform& GetTransform() const { return m_transform; }

    // Zoom (DrawingViewZoom.cpp): viewport pixels per drawing unit, 0.1 to
    // 32. Setting it keeps the drawing point under anchor (viewport pixels)
    // where it is; without an anchor the viewport's centre stays.
    double GetZoom() const { return m_transform.GetZoom(); }
    void SetZoom(double zoom, std::optional<QPointF> anchor = std::nullopt);
    // The next step up or down the zoom ladder (Ctrl++, Ctrl+-).
    static double NextZoomStep(double zoom, int direction);
    // Shows a drawing rectangle as large as the viewport allows, centred.
    void ZoomToArea(const CRect& area);
    // What Zoom to Fit shows: the elements' extent, or the canvas when the
    // drawing is empty.
    CRect GetFitArea() const;
    // A pan is running (middle button, or Space held with the left button).
    bool IsPanning() const { return m_panFrom.has_value(); }
    // The cached picture (device pixels at the screen's ratio).
    const CViewPicture& GetPicture() const { return m_picture; }
    // Paints what is invalid of the cached picture now, all of it (a paint
    // does this by itself first, for a while).
    void RenderPicture();
    // How long a paint spends on the picture before it shows what it has.
    static constexpr std::chrono::milliseconds kRenderBudget { 10 };
    // Drawings of more elements than this are painted over several paints
    // when a paint would take longer than the budget; smaller ones whole at
    // every paint.
    static constexpr int kBandedFromElements = 5'000;
    // A repaint of this many elements or fewer is done in one paint (an
    // edit's change, a scroll's strip), more over several.
    static constexpr std::size_t kDirectPaintElements = 3'000;
    // A repaint of this many elements or more is recorded and played on
    // several threads; fewer are drawn straight on the GUI thread ...
    static constexpr std::size_t kPlayedFromElements = 1'500;
    // ... or fewer elements filling this many device pixels or more.
    static constexpr double kPlayedFromPixels = 2'000'000;
    // How long the layers of such a repaint are kept after the last.
    static constexpr std::chrono::milliseconds kKeepLayers { 3000 };
    // Whether the picture shows the drawing as it is (nothing invalid, no
    // repaint spread over paints running).
    bool IsPictureUpToDate() const
    {
        return !m_picture.HasInvalid() && !m_pJob && !m_pOverviewJob
               && !(m_overviewScale > 0 && m_overview.HasInvalid());
    }
    // The whole picture is painted again at the next paint, as after an
    // expose or a jump: from the drawing, or far out from the overview.
    void InvalidatePicture();
    // Everything is painted again from the drawing, the overview too, as
    // after a change of the whole drawing.
    void InvalidateDrawing() { AllChanged(); }
    // Far out, a large drawing is shown from an overview: the whole canvas
    // painted at a power of two of device pixels per unit, a step finer
    // than the screen needs, halved and halved again for coarser zooms,
    // kept up to date by the change notices and scaled into the view, so
    // that scrolling, zooming and exposing there repaint from it instead of
    // from every element. The pixels per unit of the level shown; 0: none.
    double GetOverviewScale() const;
    // The finest overview: views of more device pixels per unit than this
    // paint the drawing itself.
    static constexpr double kMaxOverviewScale = 0.5;

signals:
    // Status-bar pane 2: the pointer position in logical units.
    void pointerMoved(QPoint logical);
    // The selection, the tool or the undo stack may have changed: command
    // states need refreshing.
    void commandStatesChanged();
    // The zoom changed (the status bar's zoom field follows).
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    bool m_bGrid { false };
    bool m_bSnap { false };

private:
    // CChangeSink: the document's change notices.
    void AreaChanged(const CRect& area) override;
    void AllChanged() override;
    void SelectionChanged() override;
    // CToolObserver.
    void FeedbackChanged() override;
    void ToolStateChanged() override;
    void DocumentEdited() override;

    // Input (DrawingViewInput.cpp).
    CToolEvent ToolEvent(const QMouseEvent* event) const;
    void OnDoubleClick(CPoint p);
    bool OnKeyDown(int key);
    void MoveOrResizeSelection(int key, int dx, int dy);
    void ShowContextMenu(QPoint globalPos);
    void UpdateCursor();
    // The document is going away: the view lets go of it.
    void OnDocumentClosing();
    void OnDocumentUpdated(QObject* sender, int hint);

    // Painting (DrawingViewPaint.cpp).
    void PaintPicture(CDC& dc, const CRect& logicalArea) const;
    // Elements recorded for painting on other threads: the calls, and where
    // each element's end.
    struct RecordedElements {
        CDrawingRecorder calls;
        std::vector<std::size_t> ends;
        // The painting work up to each element's end, estimated from its
        // calls and its pixels, to share it out evenly.
        std::vector<double> work;
        // The drawing units painted and device pixels per unit, for the
        // estimate.
        CRect shown;
        double scale { 1 };
        RecordedElements(const CRect& shown, double scale);
        void Add(CSvgElement& element);
    };
    // A repaint of a large drawing spread over several paints: its elements
    // are recorded a few at a time, then the recording is played into the
    // picture at once, on several threads. A scroll, a zoom or a closing
    // document cancels it; after a change notice it takes its elements
    // again (stale).
    struct RenderJob {
        QRegion region;
        std::vector<CRect> areas;
        std::vector<QRect> units;
        std::vector<CSvgElement*> elements;
        std::size_t next { 0 };
        bool stale { false };
        std::unique_ptr<RecordedElements> recording;
        // After a change: the elements still to record are those of now
        // that are not recorded yet. What was recorded stays; whatever
        // changed is invalid and painted after the job.
        void Retake(std::vector<CSvgElement*> now);
    };
    struct RegionParts {
        std::vector<CRect> areas; // drawing units
        std::vector<QRect> units; // the same, for the surface
    };
    // Paints what is invalid, for at most about budget; true when some is
    // left for the next paint.
    bool RenderPictureWithin(std::chrono::milliseconds budget);
    void CancelRenderJob();
    void RenderRegion(const QRegion& region);
    // Paints region of the picture: background, grid and elements. Many
    // elements are recorded and played on several threads.
    void PaintRegion(const QRegion& region, const RegionParts& parts, const std::vector<CSvgElement*>& elements);
    // Plays a recording of the elements over region of the picture, in
    // bands painted on several threads.
    void PlayIntoPicture(const QRegion& region, const RegionParts& parts, const RecordedElements& recording);
    RegionParts PartsOf(const QRegion& region) const;
    // The overview (DrawingViewOverview.cpp): the scale this view calls for
    // (0: none), the overview at that scale, what is invalid of it painted
    // (within budget: true when some is left), and the picture's parts
    // painted from it.
    double WantedOverviewScale() const;
    void FitOverview();
    bool RenderOverviewWithin(std::optional<std::chrono::milliseconds> budget);
    void PlayIntoOverview(const QRegion& region, const RecordedElements& recording);
    std::vector<CSvgElement*> ElementsForOverview(const QRegion& region) const;
    void PaintFromOverview(const QRegion& region);
    void OverviewAreaChanged(const CRect& area);
    // pixels: from viewport pixels to the painter's device.
    void PaintBackground(QPainter& painter, CQtDC& dc, const QRegion& region, const std::vector<CRect>& areas,
                         const QTransform& pixels = {}) const;
    std::vector<CSvgElement*> ElementsToPaint(const std::vector<CRect>& areas) const;
    // The elements that can paint in areas (drawing units), bottom first.
    std::vector<CSvgElement*> ElementsMeetingAreas(const std::vector<CRect>& areas) const;
    // The picture at the viewport's size and ratio.
    void FitPicture();
    void PaintOverlay(QPainter& painter, const QRegion& region) const;
    // The grid's lines every step units.
    void DrawGrid(CDC& dc, const CRect& logicalArea, int step) const;
    // The grid of the view's picture, over the region's viewport pixels
    // (pixels: from viewport pixels to the painter's device).
    void PaintGrid(QPainter& painter, const QRegion& region, const QTransform& pixels) const;
    void UpdateScrollBars();
    void SyncTransform();
    // The zoom and pan (DrawingViewZoom.cpp).
    bool ExecuteZoomCommand(int id);
    bool BeginPan(const QMouseEvent* event);
    bool PanTo(const QMouseEvent* event);
    bool EndPan(const QMouseEvent* event);
    bool SpaceKey(const QKeyEvent* event);
    bool NativeGesture(QEvent* event);
    // The canvas's size in viewport pixels at the zoom, and the offset
    // that centres a canvas smaller than the viewport.
    QSize CanvasPixels() const;
    QPoint CanvasOffset() const;
    void RunPrintDialog();
    void RunPrintPreview();

    CDravikDoc* m_pDoc;
    CEditDocument& Edit() const;
    std::unique_ptr<CDrawingTools> m_pTools;

    bool m_bShiftDown { false };
    CViewTransform m_transform;
    CViewPicture m_picture;
    std::unique_ptr<RenderJob> m_pJob;
    // The layers of repaints on several threads, kept while repaints come
    // (their pages stay mapped) and let go a while after the last.
    CPaintLayers m_layers;
    QTimer* m_pLayersRelease { nullptr };
    // The overview: its pixels (tiles of it invalid as the picture's are),
    // its device pixels per unit (0: none), and a repaint of it spread over
    // paints (canvas pixels, so a scroll does not cancel it).
    CViewPicture m_overview;
    double m_overviewScale { 0 };
    // The overview halved, halved again ...: each level's pixels and the
    // part of them still to be made from the level above.
    struct OverviewLevel {
        QImage image;
        QRegion stale;
    };
    std::vector<OverviewLevel> m_overviewLevels;
    // The level of pixels per unit scale, made up to date.
    const QImage& OverviewAt(double scale);
    std::unique_ptr<RenderJob> m_pOverviewJob;
    // The viewport area the feedback covered when last asked for.
    QRect m_feedbackArea;
    CPoint m_ptPointer;
    std::optional<CursorShape> m_cursor;
    // A zoom is setting the scroll bars: the picture is not scrolled.
    bool m_bZooming { false };
    // Space is held: a left drag pans.
    bool m_bSpaceDown { false };
    // The viewport position a running pan was last at.
    std::optional<QPointF> m_panFrom;

    const std::map<int, QAction*>* m_pActions { nullptr };
    std::unique_ptr<CCommandActions> m_pOwnActions;
};
