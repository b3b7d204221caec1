// The recovery file: a document with its undo history written in pieces and
// read back into another document gives the same drawing to the byte, and
// every Undo after that gives what the first document gives, down to the
// last save and below. Damaged files are refused without a crash and change
// nothing; a command the form does not know ends the history it keeps.

#include "editing/RecoveryFile.h"
#include "editing/UndoStyleCommands.h"
#include "editing/support/ScriptedChoices.h"
#include "model/SvgAnimation.h"
#include "shapes/SvgShapeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

using namespace edittest;

namespace {

// The drawing's elements, their places and what each stores.
struct Scene : DocumentFixture {
    CSvgElement* r1 = PutRect(20, 20, 120, 80);
    CSvgElement* r2 = PutRect(300, 20, 400, 100);
    CSvgElement* t1 = PutText(20, 200, 220, 260, "first");
    CSvgElement* t2 = PutText(300, 200, 500, 260, "second");
    CSvgElement* e1 = Put(kindEllipse, 600, 20, 700, 90);
    CSvgElement* c1 = PutConnector(r1, 1, r2, 3);
    CSvgElement* c2 = PutConnector(r2, 2, e1, 0);

    Scene()
    {
        choices.colourAnswer = RGB(9, 8, 7);
        choices.fontAnswer = [](kvFont& font) {
            font.SetSize(30);
            font.SetItalic(true);
            return true;
        };
        choices.textAnswer = [](CSvgShapeText& text) {
            text.SetTextString("edited \xC3\xA9");
            return true;
        };
        choices.propertiesAnswer = [](CSvgElement& element) {
            element.SetHyperlink("http://example.com/");
            return true;
        };
        choices.animationsAnswer = [](CSvgAnimationList& list) {
            list.Add(std::make_unique<CSvgAnimation>());
            return true;
        };
    }

    std::string Svg() { return Drawing().GetSvg(); }
};

using Step = std::function<void(Scene&)>;

Step Command(std::initializer_list<CSvgElement* Scene::*> selected, int id)
{
    std::vector<CSvgElement* Scene::*> members(selected);
    return [members, id](Scene& s) {
        s.Selection().RemoveAllQuiet();
        for (auto member : members)
            s.Selection().AddElement(s.*member);
        s.Selection().RecomputeBounds();
        ASSERT_TRUE(s.doc.GetCommandState(id)->enabled) << "command " << id;
        s.doc.ExecuteCommand(id);
    };
}

Step Nudge(std::initializer_list<CSvgElement* Scene::*> selected, int dx, int dy)
{
    std::vector<CSvgElement* Scene::*> members(selected);
    return [members, dx, dy](Scene& s) {
        s.Selection().RemoveAllQuiet();
        for (auto member : members)
            s.Selection().AddElement(s.*member);
        s.Selection().RecomputeBounds();
        s.doc.MoveSelection(dx, dy);
    };
}

// Every kind of command the editor records, some before the save and the
// rest after it, connectors moved, attached to deleted elements, grouped.
std::vector<Step> EveryKindOfStep()
{
    using S = Scene;
    return {
        [](S& s) { s.doc.AddElement(CreateElement(kindActor))->SetPoints(50, 400, 90, 480); },
        Nudge({ &S::r1 }, 10, 5),
        [](S& s) { s.doc.MarkSaved(); },
        Command({ &S::r1, &S::e1 }, idFillColour),
        Command({ &S::c1, &S::t1 }, idLineColour),
        Command({ &S::t1, &S::r1, &S::t2 }, idBold),
        Command({ &S::t2 }, idItalic),
        Command({ &S::t1, &S::t2 }, idUnderline),
        Command({ &S::t1 }, idJustifyCentre),
        Command({ &S::t2 }, idTextBottom),
        Command({ &S::t1 }, idEditText),
        Command({ &S::t1, &S::t2 }, idFont),
        Command({ &S::r2 }, idAnimations),
        Command({ &S::e1 }, idProperties),
        Command({ &S::r1 }, idBringToFront),
        Command({ &S::t2 }, idSendToBack),
        Nudge({ &S::c2 }, 0, 7),
        Nudge({ &S::r2 }, -3, 12),
        Command({ &S::r2 }, idDelete),     // both connectors keep an end on it
        Command({ &S::t1, &S::e1 }, idGroup),
        Command({ &S::r1, &S::t2 }, idAlignTop),
        [](S& s) { // a press and release that moves nothing
            s.Select({ s.t2 });
            const CPoint at = s.t2->GetRect().TopLeft();
            s.doc.BeginTrackSelection(at.x + 5, at.y + 5, 0);
            s.doc.EndTrack(at.x + 5, at.y + 5);
        },
        Command({ &S::c1 }, idDelete),
    };
}

// The file of a document, written a few items at a time.
std::vector<std::uint8_t> RecoveryBytes(const CEditDocument& doc, int* calls = nullptr)
{
    CRecoveryWriter writer(doc, CRecoveryHeader { "/home/u/plan\xFF.dkd", "plan\xFF.dkd", 1'700'000'000'123 });
    int n = 1;
    // A deadline in the past: every call writes only until the clock is
    // next looked at.
    while (!writer.WriteUntil(std::chrono::steady_clock::time_point {}))
        ++n;
    if (calls)
        *calls = n;
    std::vector<std::uint8_t> bytes = writer.TakeBytes();
    SealRecoveryFile(bytes);
    return bytes;
}

void Reseal(std::vector<std::uint8_t>& bytes)
{
    bytes.resize(bytes.size() - 4);
    SealRecoveryFile(bytes);
}

// Undoes both to the bottom, comparing the drawings at every step.
void ExpectSameUndoSteps(Scene& original, Scene& recovered)
{
    int step = 0;
    while (original.doc.CanUndo()) {
        SCOPED_TRACE("undo " + std::to_string(++step));
        ASSERT_TRUE(recovered.doc.CanUndo());
        original.doc.UndoLast();
        recovered.doc.UndoLast();
        ASSERT_EQ(recovered.Bytes(), original.Bytes());
        EXPECT_EQ(recovered.Svg(), original.Svg());
        EXPECT_EQ(recovered.doc.IsModified(), original.doc.IsModified());
        EXPECT_EQ(recovered.Undo().GetRemoved().GetCount(), original.Undo().GetRemoved().GetCount());
    }
    EXPECT_FALSE(recovered.doc.CanUndo());
}

} // namespace

TEST(RecoveryFileTest, RecoveredDocumentUndoesLikeTheOriginalDownToTheLastSaveAndBelow)
{
    Scene original;
    // Enough elements that the writer's pieces fall inside the drawing.
    for (int i = 0; i < 300; ++i)
        original.Put(i % 2 ? kindRect : kindEllipse, i, 600, i + 30, 640);
    for (const Step& step : EveryKindOfStep())
        step(original);
    ASSERT_TRUE(original.doc.IsModified());
    const auto before = original.Bytes();

    int calls = 0;
    const std::vector<std::uint8_t> file = RecoveryBytes(original.doc, &calls);
    EXPECT_GT(calls, 2) << "written in pieces";
    EXPECT_EQ(original.Bytes(), before) << "writing changes nothing";

    Scene recovered;
    const CRecoveryHeader header = RestoreRecoveryFile(recovered.doc, file, "recovery.dkr");
    EXPECT_EQ(header.path, "/home/u/plan\xFF.dkd");
    EXPECT_EQ(header.title, "plan\xFF.dkd");
    EXPECT_EQ(header.lastChange, 1'700'000'000'123);
    ASSERT_EQ(recovered.Bytes(), original.Bytes());
    EXPECT_EQ(recovered.Svg(), original.Svg());
    EXPECT_TRUE(recovered.doc.IsModified());
    EXPECT_EQ(recovered.Undo().GetCount(), original.Undo().GetCount());
    EXPECT_EQ(recovered.Undo().GetRemoved().GetCount(), original.Undo().GetRemoved().GetCount());

    // The recovered connectors follow the elements they are attached to,
    // deleted ones included, as the originals do.
    ExpectSameUndoSteps(original, recovered);
}

// The drawing inside the file is byte for byte the drawing file, which
// nothing about recovery changes.
TEST(RecoveryFileTest, HoldsTheDrawingFileUnchanged)
{
    Scene s;
    for (const Step& step : EveryKindOfStep())
        step(s);
    const std::vector<std::uint8_t> file = RecoveryBytes(s.doc);
    const std::vector<std::uint8_t> drawing = s.Bytes();
    EXPECT_NE(std::search(file.begin(), file.end(), drawing.begin(), drawing.end()), file.end());
}

// A new document never saved, and one saved where it stands: the recovered
// document is modified in both, and Undo of the first reaches its empty
// start unmodified.
TEST(RecoveryFileTest, ModifiedStateComesBackAsItWas)
{
    Scene untitled;
    untitled.doc.ResetContents();
    untitled.doc.AddElement(CreateElement(kindRect))->SetPoints(0, 0, 40, 40);
    Scene recovered;
    RestoreRecoveryFile(recovered.doc, RecoveryBytes(untitled.doc), "a.dkr");
    EXPECT_TRUE(recovered.doc.IsModified());
    recovered.doc.UndoLast();
    EXPECT_FALSE(recovered.doc.IsModified());
    EXPECT_EQ(recovered.Drawing().GetCount(), 0);

    // Changed outside the history (nothing to undo), yet unsaved.
    Scene outside;
    outside.doc.MarkModified();
    Scene again;
    RestoreRecoveryFile(again.doc, RecoveryBytes(outside.doc), "b.dkr");
    EXPECT_TRUE(again.doc.IsModified());
    EXPECT_EQ(again.Bytes(), outside.Bytes());
}

namespace {

// A command of a kind the recovery form does not know.
class CUnknownCommand final : public CUndoCommand {
public:
    using CUndoCommand::CUndoCommand;
};

} // namespace

TEST(RecoveryFileTest, UnknownCommandEndsTheHistoryKept)
{
    Scene original;
    original.doc.MarkSaved();
    Nudge({ &Scene::r1 }, 5, 0)(original);
    original.Undo().Push(std::make_unique<CUnknownCommand>(original.r2));
    Nudge({ &Scene::r1 }, 0, 9)(original);
    Command({ &Scene::t1 }, idBold)(original);

    Scene recovered;
    RestoreRecoveryFile(recovered.doc, RecoveryBytes(original.doc), "r.dkr");
    ASSERT_EQ(recovered.Bytes(), original.Bytes());
    ASSERT_EQ(recovered.Undo().GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        original.doc.UndoLast();
        recovered.doc.UndoLast();
        EXPECT_EQ(recovered.Bytes(), original.Bytes());
    }
    // The saved state lay below the unknown step: it cannot come back.
    EXPECT_FALSE(recovered.doc.CanUndo());
    EXPECT_TRUE(recovered.doc.IsModified());
}

// Damage of every kind: cut short, a changed byte (caught by the checksum),
// another version, not a recovery file at all, and every byte changed with
// a checksum made to fit, which the reader itself must refuse or read into
// a history that undoes safely. A refused file leaves the document as it
// was.
TEST(RecoveryFileTest, DamagedFilesAreRefusedAndChangeNothing)
{
    Scene source;
    for (const Step& step : EveryKindOfStep())
        step(source);
    const std::vector<std::uint8_t> good = RecoveryBytes(source.doc);

    Scene target;
    Nudge({ &Scene::r1 }, 1, 1)(target);
    const auto targetBytes = target.Bytes();
    const auto expectRefused = [&](std::vector<std::uint8_t> file, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_THROW(RestoreRecoveryFile(target.doc, std::move(file), "x.dkr"), CException);
        EXPECT_EQ(target.Bytes(), targetBytes);
        EXPECT_EQ(target.Undo().GetCount(), 1);
    };

    for (std::size_t size : { std::size_t { 0 }, std::size_t { 10 }, std::size_t { 40 }, good.size() / 2,
                              good.size() - 1 }) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        expectRefused(cut, "cut short");
        if (cut.size() >= 4) {
            Reseal(cut);
            expectRefused(cut, "cut short, with a checksum that fits");
        }
    }
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    expectRefused(flipped, "a byte changed");
    std::vector<std::uint8_t> version = good;
    version[16] = 2;
    Reseal(version);
    expectRefused(version, "another version");
    std::vector<std::uint8_t> drawingFile = source.Bytes();
    expectRefused(drawingFile, "a drawing file");

    // Past the header, every byte changed, with a checksum that fits.
    int refused = 0, read = 0;
    for (std::size_t at = 20; at + 4 < good.size(); ++at) {
        for (std::uint8_t mask : { std::uint8_t { 0xFF }, std::uint8_t { 0x01 } }) {
            std::vector<std::uint8_t> changed = good;
            changed[at] ^= mask;
            Reseal(changed);
            // Nobody listens, so that a damaged coordinate costs no areas.
            CEditDocument scratch;
            try {
                RestoreRecoveryFile(scratch, std::move(changed), "x.dkr");
            } catch (const CException&) {
                ++refused;
                continue;
            }
            ++read;
            // Whatever was read undoes to the bottom without harm.
            while (scratch.CanUndo())
                scratch.UndoLast();
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}
