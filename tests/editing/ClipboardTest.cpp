// Copy, cut and paste through the clipboard: the formats a copy offers, the
// element stream byte for byte, pasted copies and their undo steps, and
// clipboards holding something else or damaged data.

#include "editing/Clipboard.h"
#include "editing/support/ScriptedChoices.h"
#include "shapes/ConnectionPoints.h"
#include "platform/qt/QtClipboard.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

using namespace edittest;

namespace {

using ElementList = std::vector<CSvgElement*>;
using ByteVector = std::vector<std::uint8_t>;

class ClipboardTest : public ::testing::Test, public DocumentFixture {
protected:
    ClipboardTest()
    {
        a = PutRect(10, 10, 110, 60);
        b = Put(kindEllipse, 200, 100, 260, 180);
        c = PutText(20, 200, 220, 260, "Text & <more>");
        b->SetHyperlink("http://example.com/");
        b->GetAnimations()->Add(std::make_unique<CSvgAnimation>());
    }

    ByteVector ElementStream() { return *clipboard.GetFormat(kElementsMimeType); }

    CSvgElement* a;
    CSvgElement* b;
    CSvgElement* c;
};

// The stream is exactly an element list of the selection in selection
// order, as stencils and drawings store lists.
TEST_F(ClipboardTest, CopyOffersTheElementStreamSvgAndPicture)
{
    doc.SetPngPainter(EncodePng);
    Select({ c, a });
    const auto before = Bytes();
    ASSERT_TRUE(doc.CopySelection());

    const CSvgElement* inOrder[] = { c, a };
    const std::vector<std::uint8_t> stored = CSvgList::ElementsToBytes(inOrder);
    EXPECT_EQ(ElementStream(), stored);
    EXPECT_EQ(ElementStream(), StoreSelection(Selection()));

    const ByteVector svgBytes = *clipboard.GetFormat(kSvgMimeType);
    const std::string svg(svgBytes.begin(), svgBytes.end());
    EXPECT_EQ(svg.rfind("\r\n<!DOCTYPE svg", 0), 0u);
    EXPECT_NE(svg.find("width='230' height='270'"), std::string::npos);
    const std::size_t text = svg.find(c->GetSvg(1)), rect = svg.find(a->GetSvg(1));
    EXPECT_NE(text, std::string::npos);
    EXPECT_LT(text, rect);
    EXPECT_EQ(svg.substr(svg.size() - 8), "\r\n</svg>");

    const ByteVector png = *clipboard.GetFormat(kPngMimeType);
    QImage image;
    ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    // The selection's bounds (10,10)-(220,260) with a margin of one unit.
    EXPECT_EQ(image.size(), QSize(212, 252));
    // The rectangle's outline at its top-left corner; transparent outside.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
}

// Each paste of the same content lands a step right of and below the last,
// the first a step from the originals, so that it shows; a paste at a point
// puts the copies' top-left corner there, and the next paste steps on from
// it. New content starts again from where it was copied.
TEST_F(ClipboardTest, PastedCopiesStepAwayFromTheLastSelectedAndTopmost)
{
    Select({ b, a });
    doc.CopySelection();
    EXPECT_TRUE(doc.CanPaste());
    // What a copy of e moved by (d, d) stores.
    const auto movedBy = [](const CSvgElement* e, int d) {
        std::unique_ptr<CSvgElement> copy = e->Clone();
        copy->MoveBy(d, d);
        return StoredFields(*copy);
    };
    EXPECT_TRUE(doc.PasteClipboard());
    ASSERT_EQ(Drawing().GetCount(), 5);
    CSvgElement* copyB = Drawing().GetAt(3);
    CSvgElement* copyA = Drawing().GetAt(4);
    EXPECT_EQ(Selected(), (ElementList { copyB, copyA }));
    EXPECT_EQ(StoredFields(*copyB), movedBy(b, 10));
    EXPECT_EQ(StoredFields(*copyA), movedBy(a, 10));
    EXPECT_EQ(Selection().GetBounds(), CRect(20, 20, 270, 190));
    EXPECT_EQ(Undo().GetCount(), 2);
    EXPECT_TRUE(doc.IsModified());

    const struct {
        std::optional<CPoint> at;
        CRect bounds;
    } next[] = {
        { std::nullopt, { 30, 30, 280, 200 } },
        { CPoint(500, 400), { 500, 400, 750, 570 } },
        { std::nullopt, { 510, 410, 760, 580 } },
    };
    for (const auto& paste : next) {
        EXPECT_TRUE(paste.at ? doc.PasteClipboardAt(*paste.at) : doc.PasteClipboard());
        EXPECT_EQ(Selection().GetBounds(), paste.bounds);
    }
    EXPECT_EQ(Drawing().GetCount(), 11);

    Select({ c });
    doc.CopySelection();
    EXPECT_TRUE(doc.PasteClipboard());
    EXPECT_EQ(Selection().GetFirst()->GetRect(), CRect(30, 210, 230, 270));
}

TEST_F(ClipboardTest, PasteOfThreeTakesThreeUndos)
{
    Select({ a, b, c });
    doc.CopySelection();
    const auto before = Bytes();
    doc.PasteClipboard();
    EXPECT_EQ(Drawing().GetCount(), 6);
    for (int remaining = 5; remaining >= 3; --remaining) {
        doc.UndoLast();
        EXPECT_EQ(Drawing().GetCount(), remaining);
    }
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ClipboardTest, CutTwoThenUndoBringsThemBackAndTheClipboardKeepsThem)
{
    Select({ a, c });
    ASSERT_TRUE(doc.CutSelection());
    EXPECT_EQ(Elements(), (ElementList { b }));
    const ByteVector stream = ElementStream();

    doc.UndoLast();
    EXPECT_EQ(Elements(), (ElementList { b, c, a }));
    EXPECT_EQ(ElementStream(), stream);
    EXPECT_TRUE(doc.CanPaste());
}

// Something else on the clipboard, no clipboard, a clipboard that cannot
// be written, and damaged streams: nothing is pasted, cut or changed.
TEST_F(ClipboardTest, NothingHappensWithoutReadableElements)
{
    Select({ a });
    const auto before = Bytes();
    const auto expectNothingChanged = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(Selected(), (ElementList { a }));
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_FALSE(doc.IsModified());
    };

    clipboard.SetText("another program's text");
    EXPECT_FALSE(doc.CanPaste());
    EXPECT_FALSE(doc.GetCommandState(idPaste)->enabled);
    EXPECT_FALSE(doc.PasteClipboard());
    expectNothingChanged("text");

    clipboard.SetWritable(false);
    EXPECT_FALSE(doc.CopySelection());
    EXPECT_FALSE(doc.CutSelection());
    expectNothingChanged("unwritable");
    clipboard.SetWritable(true);

    Select({ a, b, c });
    ASSERT_TRUE(doc.CopySelection());
    Select({ a });
    const ByteVector good = ElementStream();
    std::vector<ByteVector> damaged;
    for (std::size_t n : { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 7 }, good.size() / 2, good.size() - 1 })
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    ByteVector badClass = good;
    badClass[4] = 'X'; // the first class name
    damaged.push_back(badClass);
    damaged.push_back({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F }); // a count no stream holds
    damaged.push_back({ 0x00, 0x00 });                                     // an empty list
    for (const ByteVector& bytes : damaged) {
        clipboard.SetFormats({ { std::string(kElementsMimeType), bytes } });
        EXPECT_TRUE(doc.CanPaste());
        EXPECT_FALSE(doc.PasteClipboard()) << bytes.size() << " bytes";
        expectNothingChanged("damaged stream");
    }

    CEditDocument without;
    EXPECT_FALSE(without.CanPaste());
    EXPECT_FALSE(without.CopySelection());
    EXPECT_FALSE(without.PasteClipboard());
}

// A copied connector keeps its attachment to an element copied with it and
// comes free from one left behind; no copy of that element is pasted.
TEST_F(ClipboardTest, PastedConnectorsAttachOnlyToPastedElements)
{
    CSvgConnector* connector = PutConnector(a, 1, b, 3);
    Select({ connector, a });
    doc.CopySelection();
    doc.PasteClipboard();

    ASSERT_EQ(Drawing().GetCount(), 6);
    auto* pasted = dynamic_cast<CSvgConnector*>(Drawing().GetAt(4));
    CSvgElement* pastedA = Drawing().GetAt(5);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetStart(), pastedA);
    EXPECT_EQ(pasted->GetStartIndex(), 1);
    EXPECT_EQ(pasted->GetEnd(), nullptr);
    const CPoint free = connector->GetPoint2();
    EXPECT_EQ(pasted->GetPoint2(), CPoint(free.x + CEditDocument::kPasteOffset, free.y + CEditDocument::kPasteOffset));
    EXPECT_EQ(pasted->GetPoint1(), CollectConnectionPoints(*pastedA).GetAt(1)) << "on the pasted rectangle";
    EXPECT_EQ(connector->GetStart(), a);
    EXPECT_EQ(a->Dependents(), (ElementList { connector }));

    doc.UndoLast(); // the pasted rectangle goes; the connector's end comes free
    EXPECT_EQ(pasted->GetStart(), nullptr);
}

TEST(QtClipboardTest, FormatsRoundTripThroughTheSystemClipboard)
{
    CQtClipboard clipboard;
    const ByteVector stream { 0x02, 0x00, 0xFF, 0x00, 0x80 };
    ASSERT_TRUE(clipboard.SetFormats({ { std::string(kElementsMimeType), stream }, { "text/plain", { 'h', 'i' } } }));
    EXPECT_TRUE(clipboard.HasFormat(kElementsMimeType));
    EXPECT_TRUE(clipboard.HasFormat("text/plain"));
    EXPECT_FALSE(clipboard.HasFormat(kPngMimeType));
    EXPECT_EQ(clipboard.GetFormat(kElementsMimeType), stream);
    EXPECT_FALSE(clipboard.GetFormat(kPngMimeType).has_value());

    ASSERT_TRUE(clipboard.SetFormats({ { "text/plain", { 'x' } } }));
    EXPECT_FALSE(clipboard.HasFormat(kElementsMimeType));

    EXPECT_TRUE(EncodePng({ 0, 10 }, [](CDC&) { }).empty());
    EXPECT_TRUE(EncodePng({ 100000, 100000 }, [](CDC&) { }).empty());
}

} // namespace
