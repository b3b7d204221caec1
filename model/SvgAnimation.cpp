/*
 * Writes motion animations as animateMotion text and moves them to and from an archive. Text is
 * appended straight into the caller's buffer by AppendSvg, and the GetSvg methods wrap the same
 * code to return a string. A list is stored as a count followed by its objects, and loading takes
 * those two steps in the same order.
 */
#include "model/SvgAnimation.h"

#include "model/SvgShape.h"
#include "platform/Archive.h"
#include "platform/Format.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSvgAnimation, CObject, 4, true)
IMPLEMENT_SERIAL(CSvgAnimationList, CObject, 4, true)

std::string CSvgAnimation::GetRepeatText() const
{
    if (m_nRepeat == -1)
        return "repeatCount='indefinite'";
    if (m_nRepeat == 0)
        return {};
    return Format("repeatCount='%d'", m_nRepeat);
}

std::string CSvgAnimation::GetFillText() const
{
    return m_bFreeze ? "fill='freeze'" : std::string();
}

std::string CSvgAnimation::GetPathText() const
{
    // The path is relative to the drawn position. For a distance of 30, -10 it runs 'M0,0 L30,-10'
    // when starting there, and otherwise 'M30,-10 L0,0', ending there.
    if (m_bFromCurrent)
        return Format("path='M%d,%d L%d,%d'", 0, 0, m_nDx, m_nDy);
    return Format("path='M%d,%d L%d,%d'", m_nDx, m_nDy, 0, 0);
}

void CSvgAnimation::AppendSvg(TextAppender& text, int depth) const
{
    // The text of "<animateMotion %s begin='%5.2fs' dur='%5.2fs' %s %s />"
    // with the path, fill and repeat texts, put together piece by piece.
    const std::int32_t from[2] = { m_bFromCurrent ? 0 : m_nDx, m_bFromCurrent ? 0 : m_nDy };
    const std::int32_t to[2] = { m_bFromCurrent ? m_nDx : 0, m_bFromCurrent ? m_nDy : 0 };
    TextRun path = text.Line(depth);
    path << "<animateMotion path='M";
    path.Pair(from[0], from[1]) << " L";
    path.Pair(to[0], to[1]) << "' begin='";
    text.End(path);
    // The times may be of any size: they go through the checked appender.
    AppendFixed(text, m_dBegin, 5, 2);
    text << std::string_view("s' dur='");
    AppendFixed(text, m_dDuration, 5, 2);
    TextRun rest = text.Run();
    rest << "s' ";
    if (m_bFreeze)
        rest << "fill='freeze'";
    // This space is written even without a fill text, as the pattern above has it.
    rest << ' ';
    if (m_nRepeat == -1) {
        rest << "repeatCount='indefinite'";
    } else if (m_nRepeat != 0) {
        rest << "repeatCount='";
        rest.Int(m_nRepeat) << '\'';
    }
    text.End(rest << " />");
}

std::string CSvgAnimation::GetSvg(int depth) const
{
    return AppendedText([&](TextAppender& out) { AppendSvg(out, depth); });
}

void CSvgAnimation::Store(CArchive& ar) const
{
    ar.SerializeClass(RUNTIME_CLASS(CSvgAnimation));
    // Load reads the fields back in exactly this order, so the two must change together.
    ar << m_dDuration << m_dBegin << m_nRepeat << m_bFreeze << m_bFromCurrent << m_nDx << m_nDy;
}

void CSvgAnimation::Load(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(CSvgAnimation));
    ar >> m_dDuration >> m_dBegin >> m_nRepeat >> m_bFreeze >> m_bFromCurrent >> m_nDx >> m_nDy;
}

void CSvgAnimationList::RemoveAndDelete(CSvgAnimation* animation)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [animation](const auto& item) { return item.get() == animation; });
    // Erasing destroys the animation, so the caller's pointer is dead afterwards; one that is not
    // in the list changes nothing.
    if (it != m_items.end())
        m_items.erase(it);
}

void CSvgAnimationList::AppendSvg(TextAppender& out, int depth) const
{
    for (const auto& animation : m_items)
        animation->AppendSvg(out, depth);
}

std::string CSvgAnimationList::GetSvg(int depth) const
{
    return AppendedText([&](TextAppender& out) { AppendSvg(out, depth); });
}

void CSvgAnimationList::Store(CArchive& ar) const
{
    ar.WriteCount(static_cast<std::uint32_t>(m_items.size()));
    for (const auto& animation : m_items)
        ar.WriteObject(animation.get());
}

void CSvgAnimationList::Load(CArchive& ar)
{
    ReadItems(ar, ReadCount(ar));
}

std::uint32_t CSvgAnimationList::ReadCount(CArchive& ar)
{
    // Every entry takes at least a two-byte tag.
    return ar.ReadCount(2);
}

void CSvgAnimationList::ReadItems(CArchive& ar, std::uint32_t count)
{
    m_items.clear();
    m_items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CSvgAnimation> animation = ar.ReadOwned<CSvgAnimation>();
        // Null entries are dropped, so the list can end up shorter than count.
        if (animation)
            m_items.push_back(std::move(animation));
    }
}
