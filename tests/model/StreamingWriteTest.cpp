// The SVG, drawing and stencil text written to a file as it is made: the
// same bytes as the whole text made at once, in blocks far smaller than the
// whole, on one thread or several; a failure partway reaches the caller.
#include "ModelTestSupport.h"
#include "support/EveryKindDrawing.h"

#include "model/SvgBlockWriter.h"
#include "model/SvgDocument.h"
#include "platform/MeasuringDC.h"
#include "platform/qt/QtDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace modeltest;

namespace {

// Copies of every kind, read back from the stored form so that no text was
// ever laid out: the SVG lays out each on the measuring surface.
std::unique_ptr<CSvgDocument> LargeDrawing(int copies)
{
    CSvgDocument kinds;
    FillEveryKindDrawing(kinds);
    CSvgDocument many;
    many.SetBackgroundColor(kinds.GetBackgroundColor());
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < kinds.GetCount(); ++i) {
            std::unique_ptr<CSvgElement> element = kinds.GetAt(i)->Clone();
            element->MoveBy(copy % 40, copy / 40);
            many.Add(std::move(element));
        }
    }
    auto loaded = std::make_unique<CSvgDocument>();
    EXPECT_EQ(LoadFields(*loaded, many.ToBytes()), 0u);
    return loaded;
}

class StreamingWrite : public testing::Test {
protected:
    // The real fonts, which the threads then measure with at once.
    void SetUp() override { InstallQtMeasuringDC(); }
    void TearDown() override { SetMeasuringDCFactory(nullptr); }
};

} // namespace

TEST_F(StreamingWrite, SvgInBlocksIsTheWholeTextOnAnyNumberOfThreads)
{
    // Enough elements that several threads share them (runs of a thousand).
    constexpr int kCopies = 800;
    const std::string whole = LargeDrawing(kCopies)->GetSvg();
    ASSERT_GT(whole.size(), std::size_t { 3 } << 19);

    for (const unsigned threads : { 1u, 2u, 8u }) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        const std::unique_ptr<CSvgDocument> drawing = LargeDrawing(kCopies);
        std::string streamed;
        std::size_t blocks = 0, largest = 0;
        drawing->WriteSvg(
            [&](std::string_view block) {
                streamed += block;
                ++blocks;
                largest = std::max(largest, block.size());
            },
            SvgBlockOptions { threads });
        EXPECT_TRUE(streamed == whole) << "the streamed SVG differs from GetSvg's";
        EXPECT_GE(blocks, 4u);
        EXPECT_LT(largest, std::size_t { 1 } << 19) << "a block holds too much of the text";
    }
}

TEST_F(StreamingWrite, AFailingSinkStopsTheWritingAndReachesTheCaller)
{
    const std::unique_ptr<CSvgDocument> drawing = LargeDrawing(800);
    for (const unsigned threads : { 1u, 8u }) {
        for (const int failAt : { 0, 1, 5 }) {
            SCOPED_TRACE("threads " + std::to_string(threads) + ", failing at block " + std::to_string(failAt));
            int calls = 0;
            const auto sink = [&](std::string_view) {
                if (calls++ == failAt)
                    throw std::runtime_error("disk full");
            };
            EXPECT_THROW(drawing->WriteSvg(sink, SvgBlockOptions { threads }), std::runtime_error);
            EXPECT_EQ(calls, failAt + 1) << "the sink was called after it failed";
        }
    }
    // Nothing of the failed writing stays behind: the next one is whole.
    std::string again;
    drawing->WriteSvg([&](std::string_view block) { again += block; }, SvgBlockOptions { 8 });
    EXPECT_TRUE(again == drawing->GetSvg());
}

TEST_F(StreamingWrite, DrawingAndStencilFilesAreTheirStoredBytes)
{
    // Several of the archive's buffers' worth.
    const std::unique_ptr<CSvgDocument> drawing = LargeDrawing(800);
    const Bytes bytes = drawing->ToBytes();
    ASSERT_GT(bytes.size(), std::size_t { 1 } << 20);

    TempFile dkd(".dkd");
    drawing->SaveFile(dkd.Path());
    const std::string written = ReadText(dkd.Path());
    EXPECT_TRUE(Bytes(written.begin(), written.end()) == bytes);

    TempFile dks(".dks");
    drawing->GetList().WriteStencil(dks.Path());
    const std::string stencil = ReadText(dks.Path());
    EXPECT_TRUE(Bytes(stencil.begin(), stencil.end()) == drawing->GetList().ToBytes());
}
