#pragma once
// A change sink that records the notices it gets, for tests of what the
// model and the editing operations report.

#include "platform/ChangeNotice.h"

#include <algorithm>
#include <vector>

class RecordingChanges : public CChangeSink {
public:
    void AreaChanged(const CRect& area) override { areas.push_back(area); }
    void AllChanged() override { ++all; }
    void SelectionChanged() override { ++selection; }

    void Clear()
    {
        areas.clear();
        all = 0;
        selection = 0;
    }
    // Whether one recorded area holds all of r.
    bool Covers(const CRect& r) const
    {
        return std::any_of(areas.begin(), areas.end(), [&](const CRect& a) {
            return a.left <= r.left && a.top <= r.top && a.right >= r.right && a.bottom >= r.bottom;
        });
    }
    // Whether every point lies in some recorded area.
    bool CoversPoints(std::initializer_list<CPoint> points) const
    {
        return std::all_of(points.begin(), points.end(), [&](CPoint p) {
            return std::any_of(areas.begin(), areas.end(), [&](const CRect& a) { return a.PtInRect(p); });
        });
    }
    // Whether a recorded area meets r.
    bool Touches(const CRect& r) const
    {
        return std::any_of(areas.begin(), areas.end(), [&](const CRect& a) {
            return a.left < r.right && r.left < a.right && a.top < r.bottom && r.top < a.bottom;
        });
    }

    std::vector<CRect> areas;
    int all { 0 };
    int selection { 0 };
};
