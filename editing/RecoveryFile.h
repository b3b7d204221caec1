#pragma once
// The recovery file: what the editor keeps of an open drawing with unsaved
// changes, so that a crash or a kill loses none of them. It holds the
// drawing and its undo history, so that after a recovery Undo still works
// back to the last save.
//
// The layout is the program's own, little-endian, versioned:
//   "DraVik recovery\n" (16 bytes) and the format version (4 bytes);
//   the drawing's file name as its bytes (none: never saved), its title,
//   and the time of its last change (milliseconds since 1970, UTC);
//   the drawing exactly as a drawing file holds it, then the removed
//   elements and the undo history (editing/UndoHistoryFormat.h), all one
//   archive stream, so that the history names the drawing's own elements;
//   an end mark, and a CRC-32 of every byte before it.
//
// A file is written in pieces (CRecoveryWriter::WriteUntil), so that a large
// drawing costs the editor no pause, and the checksum is added afterwards,
// off the editor's thread (SealRecoveryFile). Reading checks the mark, the
// version and the checksum before anything else, and then reads with the
// archive's checks: a damaged file is refused with a message and never
// changes the document it was to be read into.

#include "editing/UndoHistoryFormat.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CEditDocument;

struct CRecoveryHeader {
    // The drawing's file name as its bytes; empty for one never saved.
    std::string path;
    // The name people know it by ("DraVik1", "plan.dkd"), UTF-8.
    std::string title;
    // When the drawing last changed: milliseconds since 1970, UTC.
    std::int64_t lastChange { 0 };
};

// A file that is not a recovery file of this version, or whose checksum
// does not match (for damage the archive finds: CArchiveException).
class CRecoveryFileException : public CException {
public:
    enum Cause { notRecoveryFile, otherVersion, checksum };
    CRecoveryFileException(Cause cause, std::string fileName)
        : m_cause(cause), m_strFileName(std::move(fileName)) { }

    Cause GetCause() const { return m_cause; }
    std::string GetErrorMessage() const override;
    const char* GetClassName() const override { return "CRecoveryFileException"; }

private:
    Cause m_cause;
    std::string m_strFileName;
};

class CRecoveryWriter {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    static constexpr std::uint32_t kFormatVersion = 1;

    // Starts a file of the document as it is now. The document must not
    // change while the writer works (the caller drops the writer when it
    // does and starts again).
    CRecoveryWriter(const CEditDocument& document, CRecoveryHeader header);
    ~CRecoveryWriter();
    CRecoveryWriter(const CRecoveryWriter&) = delete;
    CRecoveryWriter& operator=(const CRecoveryWriter&) = delete;

    // Writes until the file is complete (true) or the deadline has passed
    // (false: call again). Every call does some work.
    bool WriteUntil(Deadline deadline);
    // The complete file but its checksum (see SealRecoveryFile).
    std::vector<std::uint8_t> TakeBytes();

private:
    enum class Stage { header, drawing, elements, history, done };

    const CEditDocument& m_document;
    CRecoveryHeader m_header;
    Stage m_stage { Stage::header };
    std::size_t m_nNextElement { 0 };
    std::size_t m_nElements { 0 };
    CMemFile m_file;
    std::unique_ptr<CArchive> m_pArchive;
    std::unique_ptr<CUndoHistoryFormat::Writer> m_pHistory;
};

// Appends the checksum that completes a file CRecoveryWriter wrote.
void SealRecoveryFile(std::vector<std::uint8_t>& bytes);

// Reads a recovery file (named name in messages) into the document in place
// of its drawing and undo history; it then counts as modified as the saved
// one did. Returns the file's header. A damaged file raises
// CRecoveryFileException or CArchiveException and leaves the document as it
// was.
CRecoveryHeader RestoreRecoveryFile(CEditDocument& document, std::vector<std::uint8_t> file, const std::string& name);

// The CRC-32 of the bytes (the one of zlib and PNG).
std::uint32_t RecoveryChecksum(const std::uint8_t* bytes, std::size_t n);
