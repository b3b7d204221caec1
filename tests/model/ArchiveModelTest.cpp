// Drawings and stencils in the archive: the two file layouts, the schema
// rules, and the checks on what an element list and an element may hold.
#include "support/SampleDrawings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The one-ellipse drawing: class record of the drawing at 0, element count
// at 18, element record at 20 (schema word at 22), shape record at 56.
Bytes EllipseDrawing()
{
    // A class record takes 6 bytes (tag, schema and name length) plus the name, so CSvgDocument
    // ends at 6 + 12 = 18. The tests below cut and patch at these offsets; a change to the
    // element's stored fields moves the shape record.
    CSvgDocument drawing;
    auto element = CreateElement(kindEllipse);
    element->SetPoints(10, 20, 110, 70);
    drawing.Add(std::move(element));
    return drawing.ToBytes();
}

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to = SIZE_MAX)
{
    // Takes from up to but not including to; the default end is clamped to the size. from is not
    // clamped and must lie within the bytes.
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(std::min(to, bytes.size())));
}

Bytes Patched(Bytes bytes, std::size_t at, const Bytes& with)
{
    // Overwrites in place without growing, so the patch must fit. The caller's bytes stay
    // unchanged because bytes is a copy.
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(at));
    return bytes;
}

std::size_t Find(const Bytes& bytes, const Bytes& what)
{
    // Gives the first match. A missing pattern fails the test but does not stop it, and the size
    // of bytes is returned.
    const auto it = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
    EXPECT_NE(it, bytes.end());
    return static_cast<std::size_t>(it - bytes.begin());
}

} // namespace

TEST(ArchiveModel, EmptyDrawingAndEmptyStencil)
{
    CSvgDocument empty;
    const Bytes bytes = empty.ToBytes();
    // After the 18-byte class record come a zero count and the default colour, stored as red,
    // green, blue and a zero byte: 18 + 2 + 4 = 24.
    EXPECT_EQ(bytes, ClassRecord("CSvgDocument") + Hex("00 00 FF FF F0 00"));
    EXPECT_EQ(bytes.size(), 24u);

    CSvgDocument loaded;
    LoadDrawing(loaded, ClassRecord("CSvgDocument") + Hex("00 00 03 02 01 00"));
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_EQ(loaded.GetBackgroundColor(), RGB(3, 2, 1));

    CSvgList list;
    EXPECT_EQ(StencilBytes(list), Hex("00 00"));
    LoadStencil(list, Hex("00 00"));
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(ArchiveModel, StencilIsTheListInPlace)
{
    CSvgDocument source;
    FillSampleDrawing(source);
    // The 21 bytes compared below are the count (2), the class record of CSvgElement (6 + 11) and
    // the first element's animation count (2).
    const CSvgElement* inList[] = { source.GetAt(0), source.GetAt(2) };
    const Bytes bytes = CSvgList::ElementsToBytes(inList);
    // No class record for the list and no colour: the count, then the
    // element records, numbered afresh (the first holds two animations).
    EXPECT_EQ(Slice(bytes, 0, 21), Hex("02 00") + ClassRecord("CSvgElement") + Hex("02 00"));

    CSvgList read;
    LoadStencil(read, bytes);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read.GetAt(0)->GetHyperlink(), source.GetAt(0)->GetHyperlink());
    EXPECT_EQ(read.GetAt(0)->GetAnimations()->GetSize(), 2);
    EXPECT_EQ(read.GetAt(1)->GetPoint2(), CPoint(40, 30));
    EXPECT_EQ(StencilBytes(read), bytes);
    read.DeleteAll();
}

TEST(ArchiveModel, WhatAListAndAnElementMayHold)
{
    const Bytes e = EllipseDrawing();
    // Archive numbers start at 1 and are shared by classes and objects: the drawing class is 1,
    // the element class 2 and the element 3. So 02 80 names the element class and 03 00 the
    // element itself, neither of which will do as a shape. The null entry raises the count to 2,
    // yet one element is expected because nulls are not kept.
    const struct {
        const char* what;
        Bytes bytes;
        const char* outcome;
        int count;
    } cases[] = {
        { "as written", e, "loaded", 1 },
        { "element of schema 5", Patched(e, 22, Hex("05 00")), "badSchema", 0 },
        { "element of schema 3", Patched(e, 22, Hex("03 00")), "badSchema", 0 },
        { "ellipse of schema 5", Patched(e, 58, Hex("05 00")), "loaded", 1 },
        { "shape record naming kvPen", Slice(e, 0, 56) + ClassRecord("kvPen"), "badClass", 0 },
        { "shape naming the element class", Slice(e, 0, 56) + Hex("02 80"), "badClass", 0 },
        { "shape naming the element", Slice(e, 0, 56) + Hex("03 00"), "badClass", 0 },
        { "a pen in the list", Slice(e, 0, 20) + ClassRecord("kvPen"), "badClass", 0 },
        { "a shape in the list", Slice(e, 0, 20) + ClassRecord("CSvgShapeEllipse"), "badClass", 0 },
        { "a null entry", Slice(e, 0, 18) + Hex("02 00 00 00") + Slice(e, 20), "loaded", 1 },
        { "bytes after the drawing", e + Hex("DE AD BE EF 00"), "loaded", 1 },
        { "a list where the drawing belongs", ClassRecord("CSvgList") + Hex("00 00"), "badClass", 0 },
        { "an object tag where the drawing class belongs", Hex("01 00 00 00"), "badIndex", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSvgDocument drawing;
        EXPECT_EQ(Outcome([&] { LoadDrawing(drawing, c.bytes); }), c.outcome);
        EXPECT_EQ(drawing.GetCount(), c.count);
    }
}

TEST(ArchiveModel, ErrorsNameTheFile)
{
    const Bytes badSchema = Patched(EllipseDrawing(), 22, Hex("05 00"));
    CSvgDocument drawing;
    try {
        LoadDrawing(drawing, badSchema);
        FAIL() << "loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetErrorMessage(), "an unnamed file contains an incorrect schema.");
    }

    // A file: its path is in the message and the drawing stays as it was.
    char path[] = "/tmp/dravik-archive-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The first 100 bytes break off inside the drawing, so the load fails partway through, after
    // some of it has been read.
    WriteFileAtomically(path, Slice(EllipseDrawing(), 0, 100));
    FillSampleDrawing(drawing);
    // Comparing the complete stored form before and after shows that the failed load changed
    // nothing that would be saved.
    const Bytes before = drawing.ToBytes();
    try {
        drawing.LoadFile(path);
        FAIL() << "loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetErrorMessage(), std::string("An attempt was made to access ") + path + " past its end.");
    }
    EXPECT_EQ(drawing.ToBytes(), before);
    std::remove(path);
}

TEST(ArchiveModel, RectangleVersions)
{
    CSvgDocument source;
    auto element = CreateElement(kindRect);
    element->SetPoints(0, 0, 100, 50);
    auto* shape = static_cast<CSvgShapeRect*>(element->GetShape());
    shape->SetCornerRadii(5, 7);
    shape->SetRelativePosition(CRect(0, 0, 100, 50), CRect(0, 0, 100, 50));
    source.Add(std::move(element));
    const Bytes v4 = source.ToBytes();
    // The name is preceded by its 2-byte length and, before that, the 2-byte schema.
    const std::size_t schemaAt = Find(v4, Ascii("CSvgShapeRect")) - 4;
    // The relative radii (y, then x) are the last 16 bytes before the colour.
    const std::size_t radiiAt = v4.size() - 4 - 16;
    // Radii 5 and 7 on a 100 by 50 rectangle give 0.05 across and 0.14 down. Stops the test on a
    // mismatch, since the patches below rely on radiiAt.
    ASSERT_EQ(Slice(v4, radiiAt, radiiAt + 16), Store([](CArchive& ar) { ar << 7 / 50.0 << 5 / 100.0; }));

    auto rectOf = [](const CSvgDocument& drawing) {
        return static_cast<const CSvgShapeRect*>(drawing.GetAt(0)->GetShape());
    };

    // Schema 5 is accepted and read like 4; saving writes 4.
    CSvgDocument v5;
    LoadDrawing(v5, Patched(v4, schemaAt, Hex("05 00")));
    EXPECT_EQ(rectOf(v5)->GetCornerRadii(), (CSize { 5, 7 }));
    EXPECT_EQ(rectOf(v5)->GetRelativeRadiusY(), 7 / 50.0);
    EXPECT_EQ(v5.ToBytes(), v4);

    // Version 3 ends after the radii; the relative radii keep 1.0, and
    // saving writes version 4 with them.
    const Bytes v3 = Slice(Patched(v4, schemaAt, Hex("03 00")), 0, radiiAt) + Slice(v4, v4.size() - 4);
    CSvgDocument old;
    LoadDrawing(old, v3);
    EXPECT_EQ(rectOf(old)->GetCornerRadii(), (CSize { 5, 7 }));
    EXPECT_EQ(rectOf(old)->GetRelativeRadiusX(), 1.0);
    EXPECT_EQ(rectOf(old)->GetRelativeRadiusY(), 1.0);
    // Apart from the two relative radii, the upgraded drawing must match the version 4 bytes
    // exactly.
    EXPECT_EQ(old.ToBytes(), Patched(v4, radiiAt, Store([](CArchive& ar) { ar << 1.0 << 1.0; })));
}
