// The measuring surface with the real fonts: a CQtDC on a small offscreen
// image.
#include "platform/MeasuringDC.h"
#include "platform/qt/QtDC.h"

#include <QImage>
#include <QPainter>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

QImage Blank()
{
    QImage blank(16, 16, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    return blank;
}

// Every text an export writes makes a measuring surface of its own, and a
// fresh image with its paint engine costs more than the measuring: each
// thread keeps one image, lent to one surface at a time. A surface made
// while the thread's image is lent gets an image of its own.
struct ThreadCanvas {
    QImage image { Blank() };
    bool lent { false };
};

thread_local std::optional<ThreadCanvas> t_canvas;

// Constructed before the CQtDC base that paints on it, destroyed after it.
class CanvasLease {
protected:
    CanvasLease() : m_painter(&Lend()) { }
    ~CanvasLease()
    {
        m_painter.end();
        if (!m_own)
            t_canvas->lent = false;
    }
    CanvasLease(const CanvasLease&) = delete;
    CanvasLease& operator=(const CanvasLease&) = delete;

private:
    QImage& Lend()
    {
        if (!t_canvas)
            t_canvas.emplace();
        if (!t_canvas->lent) {
            t_canvas->lent = true;
            return t_canvas->image;
        }
        return m_own.emplace(Blank());
    }

    // Before the painter, so that it is made first and goes last.
    std::optional<QImage> m_own;

protected:
    QPainter m_painter;
};

// The extents of texts measured on this thread, by font and text. Shaping
// a line with the real fonts takes tens of thousands of instructions, and
// the same labels come back again and again in most drawings. Forgotten
// wholesale when full.
class ExtentMemo {
public:
    const CSize* Find(const LOGFONT& font, std::string_view text)
    {
        MakeKey(font, text);
        const auto it = m_extents.find(m_key);
        return it == m_extents.end() ? nullptr : &it->second;
    }
    // After Find: the extent of what it was asked for.
    void Keep(CSize extent)
    {
        if (m_extents.size() >= kMaxEntries)
            m_extents.clear();
        m_extents.emplace(m_key, extent);
    }

private:
    static constexpr std::size_t kMaxEntries = 1 << 14;
    // Longer texts are rare and would make the memo large.
    static constexpr std::size_t kMaxTextBytes = 256;

    void MakeKey(const LOGFONT& font, std::string_view text)
    {
        // Every field of the font counts: each may change the Qt font.
        m_key.assign(reinterpret_cast<const char*>(&font), sizeof font);
        m_key.append(text);
    }

public:
    static bool Fits(std::string_view text) { return text.size() <= kMaxTextBytes; }

private:
    std::string m_key;
    std::unordered_map<std::string, CSize> m_extents;
};

thread_local ExtentMemo t_extents;

class CQtMeasuringDC : private CanvasLease, public CQtDC {
public:
    CQtMeasuringDC() : CanvasLease(), CQtDC(CanvasLease::m_painter) { }

    CSize GetTextExtent(std::string_view text) const override
    {
        if (!ExtentMemo::Fits(text))
            return CQtDC::GetTextExtent(text);
        if (const CSize* known = t_extents.Find(GetSelectedFont(), text))
            return *known;
        const CSize extent = CQtDC::GetTextExtent(text);
        t_extents.Keep(extent);
        return extent;
    }
};

std::unique_ptr<CDC> CreateQtMeasuringDC()
{
    return std::make_unique<CQtMeasuringDC>();
}

} // namespace

void InstallQtMeasuringDC()
{
    SetMeasuringDCFactory(&CreateQtMeasuringDC);
}
