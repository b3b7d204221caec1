/*
 * A coordinate pair that shapes keep by value in a vector, hence copyable, and that can also pass
 * through an archive.
 */
#pragma once
// A precise point: two doubles.

#include "platform/Object.h"

class kvPoint : public CObject {
    DECLARE_SERIAL(kvPoint)
public:
    kvPoint() = default;
    kvPoint(double px, double py) : x(px), y(py) { }
    kvPoint(const kvPoint&) = default;
    kvPoint& operator=(const kvPoint&) = default;

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

    double x { 0.0 };
    double y { 0.0 };
};
