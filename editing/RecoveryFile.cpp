/*
 * Writes a document with its undo history to a block of bytes in timed slices, and restores a
 * document from such a block. WriteUntil is called until it returns true, TakeBytes then hands
 * over the block and SealRecoveryFile appends the checksum. RestoreRecoveryFile checks the start
 * mark, version and checksum before it parses anything, then reads the fields in the order
 * WriteUntil wrote them. The two must therefore change together, along with the format version.
 */
#include "editing/RecoveryFile.h"

#include "editing/EditDocument.h"
#include "editing/UndoManager.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/Translation.h"

#include <array>
#include <cstring>

namespace {

// Exactly 16 characters with no terminating zero, so it is written and compared by its size and
// not as a string.
constexpr char kMagic[16] = { 'D', 'r', 'a', 'V', 'i', 'k', ' ', 'r', 'e', 'c', 'o', 'v', 'e', 'r', 'y', '\n' };
constexpr std::uint32_t kEndMark = 0x444E4521; // "!END"
constexpr std::size_t kChecksumBytes = 4;
// The drawing's elements between two looks at the clock.
constexpr std::size_t kElementsPerClockCheck = 32;

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// The length goes first, so an empty string or one holding zero bytes comes back unchanged from
// ReadBytes.
void WriteBytes(CArchive& ar, const std::string& bytes)
{
    ar.WriteCount(static_cast<std::uint32_t>(bytes.size()));
    ar.Write(bytes.data(), bytes.size());
}

std::string ReadBytes(CArchive& ar)
{
    std::string bytes(ar.ReadCount(1), '\0');
    ar.ReadExact(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

// A table-driven CRC-32: the low byte of the running value, combined with the next byte, picks the
// table entry. The start value and the final inversion cancel out for no bytes, which give 0.
std::uint32_t RecoveryChecksum(const std::uint8_t* bytes, std::size_t n)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i)
        c = kCrcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string CRecoveryFileException::GetErrorMessage() const
{
    const char* text = nullptr;
    switch (m_cause) {
    case notRecoveryFile: text = QT_TRANSLATE_NOOP("Files", "%1 is not a DraVik recovery file."); break;
    case otherVersion: text = QT_TRANSLATE_NOOP("Files", "%1 was written by another version of DraVik."); break;
    case checksum:
    // The default shares this text, so text is not null for an unexpected cause.
    default: text = QT_TRANSLATE_NOOP("Files", "%1 is damaged: its contents do not match its checksum."); break;
    }
    return FormatText(Translate("Files", text), { m_strFileName });
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// About twice what a drawing file of the document's elements takes, so that
// the block is seldom copied as it grows; pages never written cost nothing.
std::vector<std::uint8_t> RoomFor(const CEditDocument& document)
{
    std::vector<std::uint8_t> room;
    // A drawing of 100 elements reserves 256 + 32000 = 32256 bytes.
    room.reserve(256 + static_cast<std::size_t>(document.GetSvgDocument()->GetCount()) * 320);
    return room;
}

} // namespace

CRecoveryWriter::CRecoveryWriter(const CEditDocument& document, CRecoveryHeader header)
    : m_document(document), m_header(std::move(header)), m_file(RoomFor(document)),
      m_pArchive(std::make_unique<CArchive>(m_file, CArchive::store, 64 * 1024))
{
}

CRecoveryWriter::~CRecoveryWriter() = default;

// False means the deadline passed and the call must be repeated. The stage, the next element and
// the history writer are members, so the next call goes on where this one stopped. The document
// must stay unchanged between the calls, because the element count is taken once and the list is
// then read by index.
bool CRecoveryWriter::WriteUntil(Deadline deadline)
{
    CArchive& ar = *m_pArchive;
    const CSvgDocument& drawing = *m_document.GetSvgDocument();
    for (;;) {
        switch (m_stage) {
        case Stage::header:
            ar.Write(kMagic, sizeof kMagic);
            ar << kFormatVersion;
            WriteBytes(ar, m_header.path);
            WriteBytes(ar, m_header.title);
            // The low half goes first: 0x100000002 is written as 2, then 1, and the reader joins
            // them in that order.
            ar << static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_header.lastChange) & 0xFFFFFFFFu)
               << static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_header.lastChange) >> 32);
            m_stage = Stage::drawing;
            break;
        case Stage::drawing:
            // What CSvgDocument::Store writes, with the element list in
            // pieces: the same bytes as a drawing file.
            m_nElements = static_cast<std::size_t>(drawing.GetCount());
            ar.SerializeClass(RUNTIME_CLASS(CSvgDocument));
            ar.WriteCount(static_cast<std::uint32_t>(m_nElements));
            ar.ReserveObjects(m_nElements * 2);
            m_stage = Stage::elements;
            break;
        case Stage::elements: {
            const auto& items = drawing.GetList().Items();
            while (m_nNextElement < m_nElements) {
                ar.WriteObject(items[m_nNextElement++].get());
                // With 70 elements the clock is looked at after 32 and 64. The index has already
                // moved on, so a resumed call neither repeats nor skips an element, and even a
                // deadline long past lets 32 more through.
                if (m_nNextElement % kElementsPerClockCheck == 0 && std::chrono::steady_clock::now() >= deadline)
                    return false;
            }
            ar << drawing.GetBackgroundColor();
            m_pHistory = std::make_unique<CUndoHistoryFormat::Writer>(*m_document.GetUndoManager(),
                                                                      m_document.IsModified());
            m_stage = Stage::history;
            break;
        }
        case Stage::history:
            if (!m_pHistory->WriteUntil(ar, deadline))
                return false;
            ar << kEndMark;
            // Closing passes on what the archive still buffers, so it must come before TakeBytes.
            ar.Close();
            m_stage = Stage::done;
            break;
        case Stage::done: return true;
        }
    }
}

std::vector<std::uint8_t> CRecoveryWriter::TakeBytes()
{
    return m_file.TakeData();
}

// Call it once, on the finished block. The checksum covers everything before it and is appended
// low byte first: 0x11223344 becomes 44 33 22 11.
void SealRecoveryFile(std::vector<std::uint8_t>& bytes)
{
    const std::uint32_t crc = RecoveryChecksum(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < kChecksumBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
}

// ---------------------------------------------------------------------------
// Reading

CRecoveryHeader RestoreRecoveryFile(CEditDocument& document, std::vector<std::uint8_t> file, const std::string& name)
{
    using Error = CRecoveryFileException;
    // The size is tested first so that the reads below stay inside the block: 16 bytes of mark, 4
    // of version and 4 of checksum make 24 at least.
    if (file.size() < sizeof kMagic + 4 + kChecksumBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        throw Error(Error::notRecoveryFile, name);
    std::uint32_t version = 0;
    std::memcpy(&version, file.data() + sizeof kMagic, sizeof version);
    // Tested before the checksum, so a file of another version is reported as that even when its
    // checksum does not match.
    if (version != CRecoveryWriter::kFormatVersion)
        throw Error(Error::otherVersion, name);
    const std::size_t body = file.size() - kChecksumBytes;
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < kChecksumBytes; ++i)
        stored |= std::uint32_t { file[body + i] } << (8 * i);
    if (RecoveryChecksum(file.data(), body) != stored)
        throw Error(Error::checksum, name);
    // Without the checksum bytes, the end mark is the last thing in the stream, which the
    // BytesLeft test relies on.
    file.resize(body);

    CMemFile stream(std::move(file));
    stream.SetFileName(name);
    CArchive ar(stream, CArchive::load);
    char magic[sizeof kMagic];
    // The mark and version were checked above; reading them again only moves the archive on to the
    // path.
    ar.ReadExact(magic, sizeof magic);
    ar >> version;
    CRecoveryHeader header;
    header.path = ReadBytes(ar);
    header.title = ReadBytes(ar);
    std::uint32_t low = 0, high = 0;
    ar >> low >> high;
    header.lastChange = static_cast<std::int64_t>((std::uint64_t { high } << 32) | low);

    // Read aside; the document takes them only when all is read. The
    // manager goes before the drawing its commands name.
    auto drawing = std::make_unique<CSvgDocument>();
    drawing->Load(ar);
    auto undo = std::make_unique<CUndoManager>(drawing.get());
    const bool modified = CUndoHistoryFormat::Read(ar, *undo, *drawing);
    std::uint32_t end = 0;
    ar >> end;
    // A wrong mark or leftover bytes mean the reading went out of step with the writing. The error
    // is thrown before RestoreContents, so the document keeps its present drawing.
    if (end != kEndMark || ar.BytesLeft() != 0)
        ar.ThrowError(CArchiveException::badIndex);
    document.RestoreContents(std::move(drawing), std::move(undo), modified);
    return header;
}
