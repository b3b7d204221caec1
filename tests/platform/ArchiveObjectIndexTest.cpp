// The storing archive's table of written objects under address layouts that
// crowd its slots: an object written again must come out as the tag of the
// object first written, whatever the addresses, with or without a size hint.
#include "model/kvPoint.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

// Points placed stride bytes apart in one block, so that their addresses
// differ only in chosen bits.
class SpacedPoints {
public:
    SpacedPoints(std::size_t count, std::size_t stride) : m_block(new std::byte[count * stride + 64])
    {
        const auto start = reinterpret_cast<std::uintptr_t>(m_block.get());
        std::byte* base = m_block.get() + ((64 - start % 64) % 64);
        for (std::size_t i = 0; i < count; ++i)
            m_points.push_back(new (base + i * stride) kvPoint(static_cast<double>(i), -1.0));
    }
    ~SpacedPoints()
    {
        for (kvPoint* p : m_points)
            p->~kvPoint();
    }
    SpacedPoints(const SpacedPoints&) = delete;
    SpacedPoints& operator=(const SpacedPoints&) = delete;

    const std::vector<kvPoint*>& Points() const { return m_points; }

private:
    std::unique_ptr<std::byte[]> m_block;
    std::vector<kvPoint*> m_points;
};

} // namespace

TEST(ArchiveObjectIndex, ObjectsWrittenAgainAreTagsWhateverTheirAddresses)
{
    const struct {
        std::size_t count, stride;
        bool reserve;
    } layouts[] = {
        { 3000, sizeof(kvPoint), false }, // several objects in one 64-byte unit
        { 3000, sizeof(kvPoint), true },
        { 1000, 64, false },
        // 64 KiB apart: every object falls on the same slot of a table of
        // fewer than 1024 slots, until the table mixes the addresses.
        { 200, 65536, false },
        { 200, 65536, true },
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(testing::Message() << layout.count << " points " << layout.stride << " bytes apart"
                                        << (layout.reserve ? ", reserved" : ""));
        const SpacedPoints spaced(layout.count, layout.stride);
        const std::vector<kvPoint*>& points = spaced.Points();
        const Bytes bytes = Store([&](CArchive& ar) {
            if (layout.reserve)
                ar.ReserveObjects(points.size());
            for (const kvPoint* p : points)
                ar.WriteObject(p);
            for (auto it = points.rbegin(); it != points.rend(); ++it)
                ar.WriteObject(*it);
        });
        // One class record, the point records with a class tag each after
        // the first, then a two-byte tag for every point written again.
        ASSERT_EQ(bytes.size(), ClassRecord("kvPoint").size() + 16 * points.size() + 2 * (points.size() - 1)
                                    + 2 * points.size());

        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        std::vector<std::unique_ptr<kvPoint>> read;
        for (std::size_t i = 0; i < points.size(); ++i) {
            read.push_back(ar.ReadOwned<kvPoint>());
            ASSERT_EQ(read.back()->x, static_cast<double>(i));
        }
        for (std::size_t i = points.size(); i-- > 0;)
            ASSERT_EQ(ar.ReadReference(RUNTIME_CLASS(kvPoint)), read[i].get()) << i;
        EXPECT_EQ(ar.BytesLeft(), 0u);
    }
}
