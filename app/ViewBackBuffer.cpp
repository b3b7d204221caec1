#include "app/ViewBackBuffer.h"

#include "platform/qt/QtDC.h"

#include <algorithm>
#include <utility>

namespace {

// Starts a surface from the painter's plain state, whatever another surface
// open on it has set, and puts that state back after the surface is gone
// (a base constructed before the surface and destroyed after it).
class PlainPainterState {
public:
    explicit PlainPainterState(QPainter& painter) : m_painter(painter)
    {
        m_painter.save();
        m_painter.resetTransform();
        m_painter.setClipping(false);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    ~PlainPainterState() { m_painter.restore(); }
    PlainPainterState(const PlainPainterState&) = delete;
    PlainPainterState& operator=(const PlainPainterState&) = delete;

    QPainter& Painter() { return m_painter; }

private:
    QPainter& m_painter;
};

} // namespace

// A device context on the buffer's painter.
class CViewBackBuffer::Surface final : private PlainPainterState, public CQtDC {
public:
    Surface(CViewBackBuffer& buffer, CPoint origin, std::function<void()> onClosed)
        : PlainPainterState(buffer.Painter()), CQtDC(PlainPainterState::Painter()), m_buffer(buffer),
          m_onClosed(std::move(onClosed))
    {
        ++m_buffer.m_nOpenSurfaces;
        SetViewportOrg(-origin.x, -origin.y);
    }
    ~Surface() override
    {
        --m_buffer.m_nOpenSurfaces;
        if (m_onClosed)
            m_onClosed();
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

private:
    CViewBackBuffer& m_buffer;
    std::function<void()> m_onClosed;
};

CViewBackBuffer::CViewBackBuffer()
{
    Allocate(QSize(1, 1));
}

CViewBackBuffer::~CViewBackBuffer()
{
    m_pPainter->end();
}

void CViewBackBuffer::Allocate(QSize size)
{
    // A painter cannot work on an empty image: a hidden viewport gets one
    // pixel.
    size = size.expandedTo(QSize(1, 1));
    if (m_pPainter)
        m_pPainter->end();
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    if (!m_pPainter)
        m_pPainter = std::make_unique<QPainter>();
    m_pPainter->begin(&m_image);
    m_damage = m_image.rect();
}

void CViewBackBuffer::Resize(QSize size)
{
    if (size.expandedTo(QSize(1, 1)) == m_image.size() && !m_bResizePending)
        return;
    m_pendingSize = size;
    m_bResizePending = true;
    ApplyPendingResize();
}

void CViewBackBuffer::ApplyPendingResize()
{
    if (!m_bResizePending || IsSurfaceOpen())
        return;
    m_bResizePending = false;
    if (m_pendingSize.expandedTo(QSize(1, 1)) != m_image.size())
        Allocate(m_pendingSize);
}

void CViewBackBuffer::Damage(const QRect& area)
{
    const QRect clipped = area.intersected(m_image.rect());
    if (!clipped.isEmpty())
        m_damage |= clipped;
}

void CViewBackBuffer::DamageAll()
{
    m_damage = m_image.rect();
}

QRect CViewBackBuffer::TakeDamage()
{
    return std::exchange(m_damage, QRect());
}

std::unique_ptr<CDC> CViewBackBuffer::OpenSurface(CPoint origin, std::function<void()> onClosed)
{
    return std::make_unique<Surface>(*this, origin, std::move(onClosed));
}
