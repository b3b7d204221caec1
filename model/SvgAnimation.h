#pragma once
// Motion animations of an element: each moves it by a fixed distance, from
// or to its drawn position, and becomes an SVG animateMotion element.

#include "model/BlockPool.h"
#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TextAppender;

class CSvgAnimation : public CObject, public CPooledObject {
    DECLARE_SERIAL(CSvgAnimation)
public:
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

    std::string GetSvg(int depth) const;
    void AppendSvg(TextAppender& out, int depth) const;
    std::string GetRepeatText() const;
    std::string GetFillText() const;
    std::string GetPathText() const;

    double m_dDuration { 5.0 };
    double m_dBegin { 0.0 };
    std::int32_t m_nRepeat { -1 };     // -1 indefinitely, 0 no attribute, n > 0 that many
    std::int32_t m_bFreeze { 1 };
    std::int32_t m_bFromCurrent { 1 }; // a new animation moves from the drawn position
    std::int32_t m_nDx { 0 };
    std::int32_t m_nDy { 0 };
};

// The animations of one element, which it owns.
class CSvgAnimationList : public CObject, public CPooledObject {
    DECLARE_SERIAL(CSvgAnimationList)
public:
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    // Loading in two steps, for an owner that makes the list only when the
    // count is not zero: the count, then that many animations in place of
    // the present ones.
    static std::uint32_t ReadCount(CArchive& ar);
    void ReadItems(CArchive& ar, std::uint32_t count);

    int GetSize() const { return static_cast<int>(m_items.size()); }
    CSvgAnimation* GetAt(int i) const { return m_items[static_cast<std::size_t>(i)].get(); }
    void Add(std::unique_ptr<CSvgAnimation> animation) { m_items.push_back(std::move(animation)); }
    void RemoveAndDelete(CSvgAnimation* animation);
    void DeleteAll() { m_items.clear(); }

    std::string GetSvg(int depth) const;
    void AppendSvg(TextAppender& out, int depth) const;

private:
    std::vector<std::unique_ptr<CSvgAnimation>> m_items;
};
