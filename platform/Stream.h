#pragma once
// Byte streams the archive reads and writes: a file on disk and a growable
// block of memory.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CStream {
public:
    virtual ~CStream() = default;
    // Reads up to n bytes; returns how many were read (0 at the end).
    virtual std::size_t Read(void* buffer, std::size_t n) = 0;
    virtual void Write(const void* buffer, std::size_t n) = 0;
    virtual std::uint64_t GetPosition() const = 0;
    virtual std::uint64_t GetLength() const = 0;
    virtual void SeekToBegin() = 0;
    virtual void Flush() { }
    // A name for messages; empty for memory.
    virtual std::string GetFileName() const { return {}; }

    std::uint64_t BytesLeft() const
    {
        const auto pos = GetPosition(), len = GetLength();
        return pos < len ? len - pos : 0;
    }
};

class CMemFile final : public CStream {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<std::uint8_t> bytes) : m_data(std::move(bytes)) { }
    CMemFile(const void* bytes, std::size_t n);

    std::size_t Read(void* buffer, std::size_t n) override;
    void Write(const void* buffer, std::size_t n) override;
    std::uint64_t GetPosition() const override { return m_pos; }
    std::uint64_t GetLength() const override { return m_data.size(); }
    void SeekToBegin() override { m_pos = 0; }

    // A memory image of a file keeps the file's name for messages.
    void SetFileName(std::string name) { m_name = std::move(name); }
    std::string GetFileName() const override { return m_name; }

    const std::vector<std::uint8_t>& Data() const { return m_data; }
    std::vector<std::uint8_t> TakeData() { m_pos = 0; return std::move(m_data); }

private:
    std::vector<std::uint8_t> m_data;
    std::size_t m_pos { 0 };
    std::string m_name;
};

// A file opened for reading, or created for writing, read and written
// straight through its descriptor (an archive buffers). A file opened for
// reading must be a regular file of at most kMaxInputFileBytes, as for
// ReadWholeFile. Errors are CFileException naming the file.
class CFile final : public CStream {
public:
    enum class Mode { read, write };
    CFile(const std::string& path, Mode mode);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    std::size_t Read(void* buffer, std::size_t n) override;
    void Write(const void* buffer, std::size_t n) override;
    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_length; }
    void SeekToBegin() override;
    std::string GetFileName() const override { return m_path; }
    // Closes the file; reports a failure.
    void Close();

private:
    std::string m_path;
    int m_fd { -1 };
    std::uint64_t m_position { 0 };
    std::uint64_t m_length { 0 };
};

// The archive buffer for reading a file through a CFile: large enough that
// a read from the system per buffer costs little.
constexpr std::size_t kFileReadBufferSize = std::size_t { 256 } << 10;

// The largest file read as a drawing or stencil: far more than any real
// one holds, and little enough to read into memory.
constexpr std::uint64_t kMaxInputFileBytes = std::uint64_t { 1 } << 30;

// Reads a whole regular file into memory. A FIFO, a device or a folder is
// refused at once ("not a regular file"), and a file over
// kMaxInputFileBytes before anything is read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// Writes bytes to path through a CAtomicOutputFile (platform/AtomicFile.h):
// a failure leaves the old file as it was and no half-written file. A
// read-only file, or one of another user, is replaced only when
// replaceProtected says so.
void WriteFileAtomically(const std::string& path, const void* bytes, std::size_t n, bool replaceProtected = false);
inline void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                bool replaceProtected = false)
{
    WriteFileAtomically(path, bytes.data(), bytes.size(), replaceProtected);
}
inline void WriteFileAtomically(const std::string& path, const std::string& text, bool replaceProtected = false)
{
    WriteFileAtomically(path, text.data(), text.size(), replaceProtected);
}
