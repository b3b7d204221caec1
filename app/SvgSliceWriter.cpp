#include "app/SvgSliceWriter.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "platform/TextAppender.h"

#include <QElapsedTimer>

namespace {

// Elements written between two looks at the clock: a few microseconds.
constexpr std::size_t kElementsPerClockCheck = 16;

} // namespace

CSvgSliceWriter::CSvgSliceWriter(CSvgDocument& drawing) : m_drawing(drawing)
{
    std::string header;
    AppendSvgEnvelopeStart(header, m_drawing.GetExtent());
    m_room = header.size();
    // As GetSvg reserves: room that is never written costs no memory.
    m_out.reserve(m_room + static_cast<std::size_t>(m_drawing.GetList().GetSize()) * 320 + 16);
    m_out.resize(m_room);
}

bool CSvgSliceWriter::Step(std::chrono::nanoseconds budget)
{
    if (m_done)
        return true;
    QElapsedTimer clock;
    clock.start();
    const auto& items = m_drawing.GetList().Items();
    if (m_next < items.size()) {
        TextAppender text(m_out);
        while (m_next < items.size()) {
            items[m_next++]->AppendSvg(text, 1);
            if (m_next % kElementsPerClockCheck == 0 && std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget)
                return false;
        }
        // The extent takes a pass over every element of its own: a step of
        // its own too, unless this one has time left.
        if (std::chrono::nanoseconds(clock.nsecsElapsed()) * 2 >= budget)
            return false;
    }
    Finish();
    return true;
}

void CSvgSliceWriter::Finish()
{
    const CSize extent = SvgExtentOf(m_drawing.GetList().Items());
    std::string header;
    AppendSvgEnvelopeStart(header, extent);
    if (header.size() == m_room)
        header.copy(m_out.data(), m_room);
    else
        m_out.replace(0, m_room, header);
    AppendSvgEnvelopeEnd(m_out);
    m_done = true;
}

std::string CSvgSliceWriter::Take()
{
    return std::move(m_out);
}
