/*
 * Saves the undo history to an archive and rebuilds it from there. The writer works in stages that
 * can stop at a deadline and go on in a later call: the removed elements, the attachments to them,
 * the commands from newest to oldest, then the position of the saved state. Read takes the same
 * parts in the same order, so a change to one side needs the matching change on the other.
 * Elements are written as archive objects, and each one a command names must belong to the drawing
 * or the removed store. The commands reach the undo manager only after a trial walk through their
 * Undo order has succeeded.
 */
#include "editing/UndoHistoryFormat.h"

#include "editing/UndoCommands.h"
#include "editing/UndoManager.h"
#include "editing/UndoStyleCommands.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "shapes/SvgConnector.h"

#include <typeinfo>
#include <unordered_set>

namespace {

// The kinds as written; the numbers are part of the format.
enum Record : std::uint8_t {
    // CanStore turns such a command away before it is written, and ReadNode rejects the value as
    // bad data.
    recordUnknown = 0,
    recordAdd = 1,
    recordDelete = 2,
    recordZOrder = 3,
    recordSnapshot = 4,
    recordAnimations = 5,
    recordFillColour = 6,
    recordLineColour = 7,
    // Shared by bold, italic and underline; a flag byte in the record tells them apart.
    recordFontFlag = 8,
    recordJustify = 9,
    recordVAlign = 10,
    recordText = 11,
};

// One of these bytes stands before each attachment and each top-level command, since their number
// is not known when writing starts.
constexpr std::uint8_t kMore = 1;
constexpr std::uint8_t kEnd = 0;
// The elements and nodes between two looks at the clock.
constexpr int kItemsPerClockCheck = 32;

// Every object a command may name: the drawing's elements and the removed
// ones.
using OwnedSet = std::unordered_set<const CObject*>;

// The first 31 calls return false without reading the clock, and the 32nd reads it and starts the
// count again. As each stage counts from zero on every call, even a deadline already past lets up
// to 32 items through, so repeated calls make progress.
bool Expired(CUndoHistoryFormat::Deadline deadline, int& sinceCheck)
{
    if (++sinceCheck < kItemsPerClockCheck)
        return false;
    sinceCheck = 0;
    return std::chrono::steady_clock::now() >= deadline;
}

void WriteBytes(CArchive& ar, const std::vector<std::uint8_t>& bytes)
{
    ar.WriteCount(static_cast<std::uint32_t>(bytes.size()));
    ar.Write(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> ReadBytes(CArchive& ar)
{
    // The argument to ReadCount is the smallest size one item can have in the archive, here a
    // single byte.
    std::vector<std::uint8_t> bytes(ar.ReadCount(1));
    ar.ReadExact(bytes.data(), bytes.size());
    return bytes;
}

// Texts as their bytes, without the string form's re-coding of what is not
// UTF-8.
void WriteText(CArchive& ar, const std::string& text)
{
    ar.WriteCount(static_cast<std::uint32_t>(text.size()));
    ar.Write(text.data(), text.size());
}

std::string ReadText(CArchive& ar)
{
    std::string text(ar.ReadCount(1), '\0');
    ar.ReadExact(text.data(), text.size());
    return text;
}

void WriteLogFont(CArchive& ar, const LOGFONT& f)
{
    // The fields go out one by one in the order ReadLogFont takes them. The face name is written
    // as its whole fixed array, so the array's size in bytes is part of the format.
    ar << f.lfHeight << f.lfWidth << f.lfEscapement << f.lfOrientation << f.lfWeight << f.lfItalic << f.lfUnderline
       << f.lfStrikeOut << f.lfCharSet << f.lfOutPrecision << f.lfClipPrecision << f.lfQuality << f.lfPitchAndFamily;
    ar.Write(f.lfFaceName, sizeof f.lfFaceName);
}

LOGFONT ReadLogFont(CArchive& ar)
{
    // Left uninitialised because every member is filled from the archive below.
    LOGFONT f;
    ar >> f.lfHeight >> f.lfWidth >> f.lfEscapement >> f.lfOrientation >> f.lfWeight >> f.lfItalic >> f.lfUnderline
        >> f.lfStrikeOut >> f.lfCharSet >> f.lfOutPrecision >> f.lfClipPrecision >> f.lfQuality >> f.lfPitchAndFamily;
    ar.ReadExact(f.lfFaceName, sizeof f.lfFaceName);
    return f;
}

// Content errors found here surface as an archive exception, so a caller handles them like any
// other failed read.
[[noreturn]] void BadFormat(const CArchive& ar)
{
    ar.ThrowError(CArchiveException::badIndex);
}

// An element the drawing or the removed store holds (null only when
// allowed).
CSvgElement* ReadElement(CArchive& ar, const OwnedSet& owned, bool nullAllowed = false)
{
    auto* element = static_cast<CSvgElement*>(ar.ReadReference(RUNTIME_CLASS(CSvgElement)));
    // A non-null element must be among the owned ones, because commands keep plain pointers and
    // rely on the drawing or the store to keep the object alive. Null passes only where an end may
    // be free.
    if (element ? !owned.count(element) : !nullAllowed)
        BadFormat(ar);
    return element;
}

// A recorded state must read back, or its Undo would fail half way: it is
// read once into a fresh object of the class it will be read into.
void CheckStateReads(const CObject& into, const std::vector<std::uint8_t>& state, const CArchive& ar)
{
    // The class comes from the target object itself, and the trial object is thrown away
    // afterwards, so the real element is not touched.
    const std::unique_ptr<CObject> trial(into.GetRuntimeClass()->CreateObject());
    if (!trial)
        BadFormat(ar);
    CMemFile file(state.data(), state.size());
    CArchive trialArchive(file, CArchive::load);
    try {
        trial->Load(trialArchive);
    } catch (const CException&) {
        // An error in the trial archive is turned into one of the outer archive, so the caller
        // sees a single kind of failure.
        BadFormat(ar);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Kinds

std::uint8_t CUndoHistoryFormat::KindOf(const CUndoCommand& command)
{
    // Exact classes: a class derived from one of these may record more.
    const std::type_info& type = typeid(command);
    if (type == typeid(CAddCommand))
        return recordAdd;
    if (type == typeid(CDeleteCommand))
        return recordDelete;
    if (type == typeid(CZOrderCommand))
        return recordZOrder;
    if (type == typeid(CSnapshotCommand))
        return recordSnapshot;
    if (type == typeid(CAnimationsCommand))
        return recordAnimations;
    if (type == typeid(CFillColorCommand))
        return recordFillColour;
    if (type == typeid(CLineColorCommand))
        return recordLineColour;
    if (type == typeid(CBoldCommand) || type == typeid(CItalicCommand) || type == typeid(CUnderlineCommand))
        return recordFontFlag;
    if (type == typeid(CJustifyCommand))
        return recordJustify;
    if (type == typeid(CVAlignCommand))
        return recordVAlign;
    if (type == typeid(CTextCommand))
        return recordText;
    return recordUnknown;
}

// Judges the whole tree: one sub-command of an unknown kind, without an element or nested too deep
// makes the top command unfit. Depth kMaxDepth itself is still allowed, which matches ReadNode
// refusing sub-commands from that depth on.
bool CUndoHistoryFormat::CanStore(const CUndoCommand& command, int depth)
{
    if (depth > kMaxDepth || KindOf(command) == recordUnknown || !command.GetElement())
        return false;
    for (int i = 0; i < command.GetSubCount(); ++i)
        if (!CanStore(*command.GetSub(i), depth + 1))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Writing

CUndoHistoryFormat::Writer::Writer(const CUndoManager& undo, bool modified)
    : m_undo(undo), m_bModified(modified), m_nNextTop(undo.GetCount() - 1)
{
    // Copied into a vector so that a position in it can be kept from one call to the next. The
    // writer holds plain pointers, so the history must not change until writing is done.
    m_removed.reserve(undo.m_removed.m_elements.size());
    for (const auto& entry : undo.m_removed.m_elements)
        m_removed.push_back(entry.second.get());
}

CUndoHistoryFormat::Writer::~Writer() = default;

// Returns false when time ran out and true once everything is written. The stage and the positions
// live in the writer, so the next call continues where this one stopped; after the end, further
// calls write nothing.
bool CUndoHistoryFormat::Writer::WriteUntil(CArchive& ar, Deadline deadline)
{
    for (;;) {
        switch (m_stage) {
        case Stage::removedCount:
            ar.WriteCount(static_cast<std::uint32_t>(m_removed.size()));
            ar.ReserveObjects(m_removed.size() * 2);
            m_nNext = 0;
            m_stage = Stage::removed;
            break;
        case Stage::removed:
            if (!WriteRemoved(ar, deadline))
                return false;
            // The attachments stage walks the same list again from its start.
            m_nNext = 0;
            m_stage = Stage::attachments;
            break;
        case Stage::attachments:
            if (!WriteAttachments(ar, deadline))
                return false;
            m_stage = Stage::commands;
            break;
        case Stage::commands:
            if (!WriteCommands(ar, deadline))
                return false;
            m_stage = Stage::end;
            break;
        case Stage::end:
            WriteEnd(ar);
            m_stage = Stage::done;
            break;
        case Stage::done: return true;
        }
    }
}

bool CUndoHistoryFormat::Writer::WriteRemoved(CArchive& ar, Deadline deadline)
{
    int sinceCheck = 0;
    while (m_nNext < m_removed.size()) {
        // The position moves on before the clock is looked at, so a resumed call begins with the
        // next element and writes none twice.
        ar.WriteObject(m_removed[m_nNext++]);
        if (Expired(deadline, sinceCheck))
            return false;
    }
    return true;
}

bool CUndoHistoryFormat::Writer::WriteAttachments(CArchive& ar, Deadline deadline)
{
    // A connector in the drawing attached to a removed element loses that
    // end when the drawing is read (the element is not in its list): each
    // such attachment is written here and set again after reading.
    // Connectors in the removed store keep theirs through the archive.
    int sinceCheck = 0;
    while (m_nNext < m_removed.size()) {
        // All connectors of one removed element are written without a look at the clock. A
        // connector between two removed elements is written once for each; both records carry both
        // ends, so reading the second sets the same ends again.
        for (const CSvgElement* dependent : m_removed[m_nNext]->Dependents()) {
            const auto* connector = DynamicDowncast<CSvgConnector>(dependent);
            if (!connector)
                continue;
            ar << kMore;
            ar.WriteObject(connector);
            // The index comes before its element here, while a snapshot's record has the element
            // first; Read and ReadNode each follow their own order.
            ar << static_cast<std::int32_t>(connector->GetStartIndex());
            ar.WriteObject(connector->GetStart());
            ar << static_cast<std::int32_t>(connector->GetEndIndex());
            ar.WriteObject(connector->GetEnd());
        }
        ++m_nNext;
        if (Expired(deadline, sinceCheck))
            return false;
    }
    // Reached only when the list is used up. If time runs out after the last element, the next
    // call skips the loop and writes this mark, so it appears once.
    ar << kEnd;
    return true;
}

bool CUndoHistoryFormat::Writer::WriteCommands(CArchive& ar, Deadline deadline)
{
    int sinceCheck = 0;
    for (;;) {
        // The walk keeps its own stack instead of recursing, so it can stop between any two nodes.
        // A command A with sub-commands B, itself holding C, and D comes out as A, B, C, D.
        if (m_walk.empty()) {
            // The next command down the stack, unless the form cannot hold
            // it: the history written ends above it.
            const CUndoCommand* top = m_nNextTop >= 0 ? m_undo.GetAt(m_nNextTop) : nullptr;
            if (!top || !CanStore(*top)) {
                // Steps are undone from the top down, so those below one that cannot be stored
                // would be out of reach and are left out too.
                ar << kEnd;
                m_nNextTop = -1;
                return true;
            }
            --m_nNextTop;
            // Only top-level commands are counted; WriteEnd needs the number to place the saved
            // state.
            if (top->ChangesDrawing())
                ++m_nChangesWritten;
            ar << kMore;
            WriteNode(ar, *top);
            m_walk.push_back({ top, 0 });
        } else {
            Frame& frame = m_walk.back();
            if (frame.nextSub < frame.command->GetSubCount()) {
                // The position is advanced before the push, which may move the frames in memory;
                // the reference is not used after it.
                const CUndoCommand* sub = frame.command->GetSub(frame.nextSub++);
                WriteNode(ar, *sub);
                m_walk.push_back({ sub, 0 });
            } else {
                // Leaving a finished node also counts as a step towards the next look at the
                // clock.
                m_walk.pop_back();
            }
        }
        if (Expired(deadline, sinceCheck))
            return false;
    }
}

void CUndoHistoryFormat::Writer::WriteEnd(CArchive& ar)
{
    // The saved state as the number of changing commands below it among
    // those written: negative when it lies below what was written.
    const int notWritten = m_undo.m_nChanges - m_nChangesWritten;
    const int saved = m_undo.m_nSavedChanges - notWritten;
    const bool reachable = m_undo.m_bSavedReachable && saved >= 0;
    ar << static_cast<std::int32_t>(saved) << static_cast<std::uint8_t>(reachable ? 1 : 0)
       << static_cast<std::uint8_t>(m_bModified ? 1 : 0);
}

// Writes one node: kind, change flag, element, the data of its kind and last the number of
// sub-commands. The sub-commands themselves follow through the walk in WriteCommands.
void CUndoHistoryFormat::WriteNode(CArchive& ar, const CUndoCommand& command)
{
    const std::uint8_t kind = KindOf(command);
    ar << kind << static_cast<std::uint8_t>(command.ChangesDrawing() ? 1 : 0);
    ar.WriteObject(command.GetElement());
    switch (kind) {
    // The redo index is left out, because Undo sets it anew before Redo can use it.
    case recordZOrder: ar << static_cast<std::int32_t>(static_cast<const CZOrderCommand&>(command).m_nIndex); break;
    case recordSnapshot: {
        const auto& snapshot = static_cast<const CSnapshotCommand&>(command);
        WriteBytes(ar, snapshot.m_state);
        const auto& attached = snapshot.m_attachments;
        ar << static_cast<std::uint8_t>(attached ? 1 : 0);
        if (attached) {
            ar.WriteObject(attached->start);
            ar << static_cast<std::int32_t>(attached->startIndex);
            ar.WriteObject(attached->end);
            ar << static_cast<std::int32_t>(attached->endIndex);
        }
        break;
    }
    case recordAnimations: WriteBytes(ar, static_cast<const CAnimationsCommand&>(command).m_state); break;
    case recordFillColour: {
        const auto& fill = static_cast<const CFillColorCommand&>(command);
        ar << fill.m_newColour;
        ar.WriteCount(static_cast<std::uint32_t>(fill.m_old.size()));
        for (const auto& brush : fill.m_old)
            ar << brush.colour << static_cast<std::uint8_t>(brush.filled ? 1 : 0);
        break;
    }
    case recordLineColour: {
        const auto& line = static_cast<const CLineColorCommand&>(command);
        ar << line.m_newColour;
        ar.WriteCount(static_cast<std::uint32_t>(line.m_old.size()));
        for (const COLORREF colour : line.m_old)
            ar << colour;
        break;
    }
    case recordFontFlag: {
        // All three font commands are read through their common base, which holds the flag and the
        // value.
        const auto& flag = static_cast<const CFontFlagCommand&>(command);
        ar << static_cast<std::uint8_t>(flag.m_flag) << static_cast<std::uint8_t>(flag.m_bValue ? 1 : 0);
        break;
    }
    case recordJustify: {
        const auto& justify = static_cast<const CJustifyCommand&>(command);
        ar << static_cast<std::int32_t>(justify.m_nOld) << static_cast<std::int32_t>(justify.m_nNew);
        break;
    }
    case recordVAlign: {
        const auto& vAlign = static_cast<const CVAlignCommand&>(command);
        ar << static_cast<std::int32_t>(vAlign.m_nOld) << static_cast<std::int32_t>(vAlign.m_nNew);
        break;
    }
    case recordText: {
        const auto& text = static_cast<const CTextCommand&>(command);
        ar << static_cast<std::uint8_t>(text.m_bHasText ? 1 : 0);
        // Without a text the record ends at the flag, and ReadNode then leaves the command's state
        // as it was made.
        if (text.m_bHasText) {
            const auto& state = text.m_state;
            WriteText(ar, state.text);
            ar << static_cast<std::int32_t>(state.justify) << static_cast<std::int32_t>(state.vAlign) << state.colour
               << static_cast<std::int32_t>(state.size);
            WriteLogFont(ar, state.font);
        }
        break;
    }
    default: break; // add and delete record nothing beyond the element
    }
    ar.WriteCount(static_cast<std::uint32_t>(command.GetSubCount()));
}

// ---------------------------------------------------------------------------
// Reading

struct CUndoHistoryFormat::ReadContext {
    CUndoManager& undo;
    CSvgDocument& drawing;
    // Filled from the drawing and then with each removed element, all before the first attachment
    // or command is read and checked against it.
    OwnedSet owned;
    // Elements an Add's Undo destroys, as the check follows Undo down.
    std::unordered_set<const CSvgElement*> destroyed;
};

// The drawing must already hold its elements, as they are the first to count as owned. Bad data
// ends the read with an exception; by then removed elements may be in the store and connector ends
// set, but no command has been pushed.
bool CUndoHistoryFormat::Read(CArchive& ar, CUndoManager& undo, CSvgDocument& drawing)
{
    ReadContext context { undo, drawing, {}, {} };
    context.owned.reserve(static_cast<std::size_t>(drawing.GetCount()));
    for (const auto& element : drawing.GetList().Items())
        context.owned.insert(element.get());

    // The removed elements, each at least a two-byte tag.
    const std::uint32_t removedCount = ar.ReadCount(2);
    ar.ReserveObjects(std::size_t { removedCount } * 2);
    for (std::uint32_t i = 0; i < removedCount; ++i) {
        std::unique_ptr<CSvgElement> element = ar.ReadOwned<CSvgElement>();
        if (!element)
            BadFormat(ar);
        // The address is noted while the pointer still owns the element; the next line hands it to
        // the store.
        context.owned.insert(element.get());
        undo.m_removed.Take(std::move(element));
    }

    // The connectors' attachments to removed elements.
    for (std::uint8_t more = 0; (ar >> more, more) != kEnd;) {
        if (more != kMore)
            BadFormat(ar);
        auto* connector = static_cast<CSvgConnector*>(ar.ReadReference(RUNTIME_CLASS(CSvgConnector)));
        if (!connector || !context.owned.count(connector))
            BadFormat(ar);
        std::int32_t startIndex = -1, endIndex = -1;
        ar >> startIndex;
        CSvgElement* start = ReadElement(ar, context.owned, true);
        ar >> endIndex;
        CSvgElement* end = ReadElement(ar, context.owned, true);
        // A connector attached to itself is refused, here and in a snapshot's attachments.
        if (start == connector || end == connector)
            BadFormat(ar);
        // An index means something only together with an element, so a free end gets -1 whatever
        // the archive says.
        connector->SetStart(start, start ? startIndex : -1);
        connector->SetEnd(end, end ? endIndex : -1);
    }

    // The commands, newest first, which is the order Undo takes them in.
    std::vector<std::unique_ptr<CUndoCommand>> newestFirst;
    // The comma expression reads the mark before it is compared, so the starting value 0, which
    // equals kEnd, does not end the loop early.
    for (std::uint8_t more = 0; (ar >> more, more) != kEnd;) {
        if (more != kMore)
            BadFormat(ar);
        newestFirst.push_back(ReadNode(ar, context, 0));
    }
    std::int32_t saved = 0;
    std::uint8_t reachable = 0, modified = 0;
    ar >> saved >> reachable >> modified;
    if (reachable > 1 || modified > 1)
        BadFormat(ar);
    // The commands are checked newest first with one shared set of destroyed elements, so a
    // conflict between two separate steps is found as well.
    for (const auto& command : newestFirst)
        CheckUndoOrder(ar, *command, context);

    // Pushed from oldest to newest, which leaves the newest command on top of the stack.
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
        undo.Push(std::move(*it));
    // Set after the pushes, so the values from the archive stand whatever pushing did to them.
    undo.m_nSavedChanges = saved;
    undo.m_bSavedReachable = reachable != 0 && saved >= 0;
    return modified != 0;
}

std::unique_ptr<CUndoCommand> CUndoHistoryFormat::ReadNode(CArchive& ar, ReadContext& context, int depth)
{
    std::uint8_t kind = 0, changes = 0;
    ar >> kind >> changes;
    if (changes > 1)
        BadFormat(ar);
    // Null is not allowed here, in keeping with CanStore, which passes no command without an
    // element.
    CSvgElement* element = ReadElement(ar, context.owned);

    std::unique_ptr<CUndoCommand> command;
    switch (kind) {
    case recordAdd:
        // Made empty, so that making it adds nothing; then it names its
        // element.
        command = std::make_unique<CAddCommand>(nullptr, context.drawing);
        command->m_pElement = element;
        break;
    case recordDelete:
        // Removal::byCaller keeps the constructor from taking anything out of the drawing; only
        // the step is rebuilt, not carried out.
        command = std::make_unique<CDeleteCommand>(element, context.drawing, context.undo.m_removed,
                                                   CDeleteCommand::Removal::byCaller);
        break;
    case recordZOrder: {
        std::int32_t index = -1;
        ar >> index;
        auto zOrder = std::make_unique<CZOrderCommand>(nullptr, context.drawing);
        zOrder->m_pElement = element;
        // Taken without a range check, because Undo skips a negative index and limits one that is
        // too large to the top.
        zOrder->m_nIndex = index;
        command = std::move(zOrder);
        break;
    }
    case recordSnapshot: {
        std::vector<std::uint8_t> state = ReadBytes(ar);
        // Checked before the bytes are moved into the command, after which state is empty.
        CheckStateReads(*element, state, ar);
        // Uses new because this constructor is private and make_unique could not reach it. Unlike
        // the public one it does not record the element's present state.
        auto snapshot = std::unique_ptr<CSnapshotCommand>(new CSnapshotCommand(element, std::move(state)));
        std::uint8_t attached = 0;
        ar >> attached;
        if (attached > 1)
            BadFormat(ar);
        if (attached) {
            // Only a connector's snapshot records attachments: its Undo
            // attaches them again.
            if (!DynamicDowncast<CSvgConnector>(element))
                BadFormat(ar);
            CSnapshotCommand::Attachments ends;
            ends.start = ReadElement(ar, context.owned, true);
            std::int32_t index = -1;
            ar >> index;
            ends.startIndex = ends.start ? index : -1;
            ends.end = ReadElement(ar, context.owned, true);
            ar >> index;
            ends.endIndex = ends.end ? index : -1;
            if (ends.start == element || ends.end == element)
                BadFormat(ar);
            snapshot->m_attachments = ends;
        }
        command = std::move(snapshot);
        break;
    }
    case recordAnimations: {
        std::vector<std::uint8_t> state = ReadBytes(ar);
        CheckStateReads(*element->GetAnimations(), state, ar);
        auto animations = std::make_unique<CAnimationsCommand>(element);
        // Replaces the present list, which the constructor has just recorded.
        animations->m_state = std::move(state);
        command = std::move(animations);
        break;
    }
    case recordFillColour: {
        COLORREF colour = 0;
        ar >> colour;
        auto fill = std::make_unique<CFillColorCommand>(element, colour);
        // The constructor is given the live element, so anything it put into m_old is dropped in
        // favour of the recorded brushes.
        fill->m_old.clear();
        // Each brush takes five bytes, four for the colour and one for the filled flag.
        const std::uint32_t count = ar.ReadCount(5);
        fill->m_old.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            COLORREF old = 0;
            std::uint8_t filled = 0;
            ar >> old >> filled;
            fill->m_old.push_back({ old, filled != 0 });
        }
        command = std::move(fill);
        break;
    }
    case recordLineColour: {
        COLORREF colour = 0;
        ar >> colour;
        auto line = std::make_unique<CLineColorCommand>(element, colour);
        line->m_old.clear();
        const std::uint32_t count = ar.ReadCount(4);
        line->m_old.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            COLORREF old = 0;
            ar >> old;
            line->m_old.push_back(old);
        }
        command = std::move(line);
        break;
    }
    case recordFontFlag: {
        std::uint8_t flag = 0, value = 0;
        ar >> flag >> value;
        if (value > 1)
            BadFormat(ar);
        using Flag = CFontFlagCommand::Flag;
        // The flag picks the class to build, so the command gets its exact type back and KindOf
        // recognises it when the history is written again.
        switch (static_cast<Flag>(flag)) {
        case Flag::bold: command = std::make_unique<CBoldCommand>(element, value != 0); break;
        case Flag::italic: command = std::make_unique<CItalicCommand>(element, value != 0); break;
        case Flag::underline: command = std::make_unique<CUnderlineCommand>(element, value != 0); break;
        default: BadFormat(ar);
        }
        break;
    }
    case recordJustify: {
        std::int32_t oldValue = 0, newValue = 0;
        ar >> oldValue >> newValue;
        auto justify = std::make_unique<CJustifyCommand>(element, newValue);
        // The old value must come from the archive, since the element may have changed again after
        // this step was first made.
        justify->m_nOld = oldValue;
        command = std::move(justify);
        break;
    }
    case recordVAlign: {
        std::int32_t oldValue = 0, newValue = 0;
        ar >> oldValue >> newValue;
        auto vAlign = std::make_unique<CVAlignCommand>(element, newValue);
        vAlign->m_nOld = oldValue;
        command = std::move(vAlign);
        break;
    }
    case recordText: {
        std::uint8_t hasText = 0;
        ar >> hasText;
        if (hasText > 1)
            BadFormat(ar);
        auto text = std::make_unique<CTextCommand>(element);
        text->m_bHasText = hasText != 0;
        if (hasText) {
            CTextCommand::TextState state;
            state.text = ReadText(ar);
            // Read into 32-bit locals first, so the width in the archive does not depend on the
            // types of the state's members.
            std::int32_t justify = 0, vAlign = 0, size = 0;
            ar >> justify >> vAlign >> state.colour >> size;
            state.justify = justify;
            state.vAlign = vAlign;
            state.size = size;
            state.font = ReadLogFont(ar);
            text->m_state = std::move(state);
        }
        command = std::move(text);
        break;
    }
    default: BadFormat(ar);
    }
    // A new command counts as changing the drawing by default, so a step that changed nothing has
    // to be marked again.
    command->SetChangesDrawing(changes != 0);

    // Each sub-command takes a kind, a flag and an element tag at least.
    const std::uint32_t subs = ar.ReadCount(4);
    // Limits the recursion by the same depth CanStore allows: a node at kMaxDepth may exist but
    // may have no sub-commands.
    if (subs != 0 && depth >= kMaxDepth)
        BadFormat(ar);
    for (std::uint32_t i = 0; i < subs; ++i)
        command->AddSub(ReadNode(ar, context, depth + 1));
    return command;
}

// Plays Undo through without changing anything and fails where a step would use an element that an
// earlier one had destroyed. If the newest step adds E and an older one records a snapshot of E,
// undoing the first leaves the second without its element, so the history is rejected; the other
// way round it passes.
void CUndoHistoryFormat::CheckUndoOrder(const CArchive& ar, const CUndoCommand& command, ReadContext& context)
{
    const auto alive = [&](const CSvgElement* element) {
        if (element && context.destroyed.count(element))
            BadFormat(ar);
    };
    const auto subs = [&] {
        for (int i = 0; i < command.GetSubCount(); ++i)
            CheckUndoOrder(ar, *command.GetSub(i), context);
    };
    // The order each command's Undo takes: itself, then its sub-commands;
    // a deletion puts its sub-commands back first.
    switch (KindOf(command)) {
    case recordAdd:
        alive(command.GetElement());
        // Marked before the sub-commands are checked, so one that names the added element is
        // rejected, as is a second addition of it further down.
        context.destroyed.insert(command.GetElement());
        subs();
        break;
    case recordDelete:
        subs();
        alive(command.GetElement());
        break;
    case recordSnapshot: {
        alive(command.GetElement());
        if (const auto& ends = static_cast<const CSnapshotCommand&>(command).m_attachments) {
            // Undo attaches the connector to these elements again, so they must exist at that
            // point too; a free end is null and passes.
            alive(ends->start);
            alive(ends->end);
        }
        subs();
        break;
    }
    // The remaining kinds touch just their own element and then undo their sub-commands.
    default:
        alive(command.GetElement());
        subs();
        break;
    }
}
