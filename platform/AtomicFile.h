#pragma once
// Writing a file so that it is either wholly there or not changed at all,
// whatever happens meanwhile (an error, a full disk, a kill, a power cut).
//
// The new content goes into an unnamed file in the target's folder
// (O_TMPFILE), is flushed to the disk, and only then gets the target's
// name. Where the file system has no unnamed files, a hidden name of a few
// bytes stands in (never one derived from the target's, which may be as
// long as a name can be); it is removed again on every path the program
// survives. A symbolic link is followed: the file it points to is replaced,
// in its own folder, and the link stays.

#include "platform/Stream.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What replacing the file at a path would do beyond changing its content.
struct CReplacedFile {
    // The file that would be replaced: path itself, or where its symbolic
    // links lead.
    std::string target;
    // Not writable by its owner (the command line refuses, the editor asks).
    bool readOnly { false };
    // Owned by another user: the new file would be the writer's.
    bool otherOwner { false };
    // Names of the file besides this one (hard links): they keep the old
    // content.
    std::uint64_t otherNames { 0 };
};

// What stands in the way of replacing path quietly; nullopt when there is
// no file there yet. Throws CFileException for a path that is no regular
// file ("not a regular file") or cannot be examined.
std::optional<CReplacedFile> ExamineReplacement(const std::string& path);

class CAtomicOutputFile {
public:
    // Whether a read-only file or one of another user may be replaced.
    enum class Protected { refuse, replace };

    // Starts a new file for path. Throws CFileException naming path when the
    // folder cannot take it, when path is no regular file, and for a
    // protected file unless protectedFiles allows it.
    explicit CAtomicOutputFile(const std::string& path, Protected protectedFiles = Protected::refuse);
    // Without Commit, the new content is thrown away and the old file stays.
    ~CAtomicOutputFile();
    CAtomicOutputFile(const CAtomicOutputFile&) = delete;
    CAtomicOutputFile& operator=(const CAtomicOutputFile&) = delete;

    // Appends bytes; a stream of blocks may come in any number of calls.
    void Write(const void* bytes, std::size_t n);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Makes the content durable, gives it the target's name (keeping the
    // old file's permissions) and flushes the folder. After a failure the old
    // file is as it was.
    void Commit();

    // The name in messages: the path as given.
    const std::string& GetFileName() const { return m_path; }

    // Tests of the file systems without unnamed files: false makes every
    // new file take the hidden-name path.
    static void SetUnnamedFilesAllowed(bool allowed);

private:
    [[noreturn]] void Fail(int error) const;
    // Closes what is open and removes the hidden name, if any.
    void Discard();
    void LinkIntoPlace();
    void StartWritingBack();

    // Bytes written, and how many of them the disk was asked to take.
    static constexpr std::uint64_t kWriteBackStretch = std::uint64_t { 8 } << 20;
    std::uint64_t m_written { 0 };
    std::uint64_t m_writtenBack { 0 };

    std::string m_path;
    std::string m_name; // the target's name in its folder
    std::string m_hiddenName; // the intermediate name, while there is one
    int m_folder { -1 };
    int m_fd { -1 };
    bool m_replacing { false };
    bool m_committed { false };
};

// An atomic output file as the stream an archive writes into, so that a
// drawing or stencil goes to the file a buffer at a time as it is stored.
// Nothing can be read from it.
class CAtomicFileStream final : public CStream {
public:
    explicit CAtomicFileStream(CAtomicOutputFile& file) : m_file(file) { }

    std::size_t Read(void*, std::size_t) override { return 0; }
    void Write(const void* buffer, std::size_t n) override
    {
        m_file.Write(buffer, n);
        m_length += n;
    }
    std::uint64_t GetPosition() const override { return m_length; }
    std::uint64_t GetLength() const override { return m_length; }
    void SeekToBegin() override { }
    std::string GetFileName() const override { return m_file.GetFileName(); }

private:
    CAtomicOutputFile& m_file;
    std::uint64_t m_length { 0 };
};

// The archive buffer for storing into a file: large enough that a write to
// the system per buffer costs little.
constexpr std::size_t kFileWriteBufferSize = std::size_t { 256 } << 10;
