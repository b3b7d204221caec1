#pragma once
// How far two pictures of the view lie apart: pictures painted in parts or
// put together from layers may round smoothed pixels one level apart.

#include <QImage>

#include <algorithm>
#include <cstdlib>

struct ImageDifference {
    int pixels { 0 };  // pixels that differ at all
    int most { 0 };    // the largest difference of one channel
};

inline ImageDifference DifferenceOf(const QImage& a, const QImage& b)
{
    ImageDifference d;
    if (a.size() != b.size())
        return { a.width() * a.height() + 1, 255 };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q)
                continue;
            ++d.pixels;
            d.most = std::max({ d.most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)) });
        }
    return d;
}
