#pragma once
// A window for driving the trackers without a screen: it hands out the
// scripted drag events in order, keeps the mouse capture as a flag, records
// what it is asked to invalidate and redraw and which cursor it shows, and
// gives out surfaces that either record their calls (into drawn) or paint
// onto a QImage the test owns.

#include "platform/RecordingDC.h"
#include "platform/Window.h"
#include "platform/qt/QtDC.h"

#include <QImage>
#include <QPainter>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace edittest {

class ScriptedWindow : public CWnd {
public:
    using Kind = CTrackEvent::Kind;

    // The script, in client coordinates.
    ScriptedWindow& Move(int x, int y) { return Push({ Kind::mouseMove, { x, y }, 0 }); }
    ScriptedWindow& Up(int x, int y) { return Push({ Kind::leftButtonUp, { x, y }, 0 }); }
    ScriptedWindow& RightDown() { return Push({ Kind::rightButtonDown, {}, 0 }); }
    ScriptedWindow& Key(int key) { return Push({ Kind::keyDown, {}, key }); }
    ScriptedWindow& Esc() { return Key(27); }
    ScriptedWindow& LoseCapture() { return Push({ Kind::captureLost, {}, 0 }); }
    ScriptedWindow& Other() { return Push({ Kind::other, {}, 0 }); }
    // The same in logical coordinates (converted with the scroll origin).
    ScriptedWindow& MoveL(int x, int y) { return Move(x - origin.x, y - origin.y); }
    ScriptedWindow& UpL(int x, int y) { return Up(x - origin.x, y - origin.y); }

    // Forgets the records (not the script or the state).
    void ClearRecords()
    {
        invalidated.clear();
        redrawn.clear();
        drawn.clear();
        updates = 0;
        cursorSets = 0;
    }

    // CWnd
    void InvalidateRect(const CRect& r, bool erase) override
    {
        invalidated.push_back(r);
        lastErase = erase;
    }
    void RedrawWindow(const CRect& r) override { redrawn.push_back(r); }
    void UpdateWindow() override { ++updates; }
    std::unique_ptr<CDC> GetDC() override
    {
        ++dcsOpened;
        std::unique_ptr<CDC> dc;
        if (image)
            dc = std::make_unique<ImageDC>(*image);
        else
            dc = std::make_unique<SinkDC>(drawn);
        dc->SetViewportOrg(-origin.x, -origin.y);
        if (auto* recording = dynamic_cast<SinkDC*>(dc.get()))
            recording->Clear();
        return dc;
    }
    CPoint GetScrollOrigin() const override { return origin; }
    void SetCapture() override
    {
        capture = true;
        ++captures;
    }
    void ReleaseCapture() override
    {
        capture = false;
        ++releases;
    }
    void SetCursor(CursorShape shape) override
    {
        cursor = shape;
        ++cursorSets;
    }
    bool HasCapture() const override { return capture; }
    bool IsCaptureHeldElsewhere() const override { return captureElsewhere; }
    CTrackEvent NextTrackEvent() override
    {
        ++eventsTaken;
        // A script that runs out ends the drag as a lost capture would, so
        // no test can hang in a drag loop.
        if (events.empty()) {
            capture = false;
            return { Kind::captureLost, {}, 0 };
        }
        const CTrackEvent event = events.front();
        events.pop_front();
        if (event.kind == Kind::captureLost)
            capture = false;
        return event;
    }
    CPoint GetCursorPos() const override { return cursorPos; }

    // State.
    CPoint origin;
    CPoint cursorPos;
    bool capture { false };
    bool captureElsewhere { false };
    CursorShape cursor { CursorShape::arrow };
    std::deque<CTrackEvent> events;
    QImage* image { nullptr }; // when set, surfaces paint onto it

    // Records.
    std::vector<CRect> invalidated;
    std::vector<CRect> redrawn;
    bool lastErase { false };
    std::vector<std::string> drawn; // the calls of every recording surface, in order
    int updates { 0 };
    int dcsOpened { 0 };
    int captures { 0 };
    int releases { 0 };
    int cursorSets { 0 };
    int eventsTaken { 0 };

    std::size_t Count(const std::string& prefix) const
    {
        std::size_t n = 0;
        for (const std::string& line : drawn)
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

private:
    ScriptedWindow& Push(CTrackEvent event)
    {
        events.push_back(event);
        return *this;
    }

    // A recording surface that hands its log to the window when released.
    class SinkDC : public CRecordingDC {
    public:
        explicit SinkDC(std::vector<std::string>& sink) : m_sink(sink) { }
        ~SinkDC() override { m_sink.insert(m_sink.end(), Calls().begin(), Calls().end()); }
        SinkDC(const SinkDC&) = delete;
        SinkDC& operator=(const SinkDC&) = delete;

    private:
        std::vector<std::string>& m_sink;
    };

    struct PainterOn {
        explicit PainterOn(QImage& image) : painter(&image) { }
        QPainter painter;
    };
    // A surface painting onto an image; the painter ends with it.
    class ImageDC : private PainterOn, public CQtDC {
    public:
        explicit ImageDC(QImage& image) : PainterOn(image), CQtDC(painter) { }
    };
};

// A white image of the given size that the raster operations work on.
inline QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Paints with a surface on image, as the view paints the drawing.
template <class Paint> void PaintOn(QImage& image, Paint paint)
{
    QPainter painter(&image);
    CQtDC dc(painter);
    paint(dc);
}

} // namespace edittest
