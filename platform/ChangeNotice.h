#pragma once
// Change notices: what an edit changed, in drawing units. The model and the
// editing operations report to their document's sink; every view of the
// document turns the notices into the parts of its screen to paint again,
// through its own view transform (scroll, zoom, device pixels). Nothing
// below the views knows a window.

#include "platform/Geometry.h"

#include <vector>

class CChangeSink {
public:
    virtual ~CChangeSink() = default;
    // What is painted inside area (drawing units) may have changed.
    virtual void AreaChanged(const CRect& area) = 0;
    // Anything may have changed: another drawing, its background.
    virtual void AllChanged() = 0;
    // The selection changed, and with it the handles to show.
    virtual void SelectionChanged() = 0;
    // Whether anybody takes the notices in: working out the areas of a
    // change is spared otherwise.
    virtual bool IsListening() const { return true; }
};

// A sink that passes every notice on to its listeners, in the order they
// were added.
class CChangeBroadcast final : public CChangeSink {
public:
    void AddListener(CChangeSink* listener);
    void RemoveListener(CChangeSink* listener);

    void AreaChanged(const CRect& area) override;
    void AllChanged() override;
    void SelectionChanged() override;
    bool IsListening() const override { return !m_listeners.empty(); }

private:
    std::vector<CChangeSink*> m_listeners;
};
