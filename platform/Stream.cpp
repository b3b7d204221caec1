/*
 * Moves bytes between callers and memory blocks or file descriptors, turning failed system calls
 * into CFileException. Both ways of reading a file go through OpenRegularFile and then apply the
 * same size limit, while writing either goes straight to the descriptor or through an atomic
 * replacement. Each stream keeps its own position, which reads and writes share.
 */
#include "platform/Stream.h"

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Translation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CMemFile::CMemFile(const void* bytes, std::size_t n)
    : m_data(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + n)
{
}

// Returns fewer than n bytes when the data runs out, and 0 at the end, leaving the buffer
// untouched then.
std::size_t CMemFile::Read(void* buffer, std::size_t n)
{
    const std::size_t available = m_pos < m_data.size() ? m_data.size() - m_pos : 0;
    const std::size_t count = n < available ? n : available;
    if (count != 0) {
        std::memcpy(buffer, m_data.data() + m_pos, count);
        m_pos += count;
    }
    return count;
}

// Overwrites from the current position and grows the block only as needed: at position 2 of 5
// bytes, writing 4 makes it 6 long and leaves the position at 6.
void CMemFile::Write(const void* buffer, std::size_t n)
{
    if (n == 0)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (m_pos == m_data.size()) {
        m_data.insert(m_data.end(), bytes, bytes + n);
    } else {
        if (m_pos + n > m_data.size())
            m_data.resize(m_pos + n);
        std::memcpy(m_data.data() + m_pos, bytes, n);
    }
    m_pos += n;
}

namespace {

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

std::string NotRegularText()
{
    return Translate("Files", QT_TRANSLATE_NOOP("Files", "not a regular file"));
}

std::string TooLargeText(std::uint64_t length)
{
    return FormatText(Translate("Files", QT_TRANSLATE_NOOP("Files", "the file is %1 bytes long, more than the 1 GiB a "
                                                                   "drawing or stencil may take; it was not read")),
                      { std::to_string(length) });
}

// Opens path for reading after making sure it is a regular file: a FIFO
// would wait for a writer, a device may act on being opened. Returns the
// descriptor and the file's length.
int OpenRegularFile(const std::string& path, std::uint64_t& length)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        throw CFileException(path, ErrnoText(errno));
    if (!S_ISREG(info.st_mode))
        throw CFileException(path, NotRegularText());
    // Not blocking, in case it was swapped for a FIFO meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw CFileException(path, ErrnoText(errno));
    // The path may name another file since the first check, so type and length are taken from the
    // descriptor, which is tied to the file actually opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw CFileException(path, NotRegularText());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    length = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

} // namespace

CFile::CFile(const std::string& path, Mode mode) : m_path(path)
{
    if (mode == Mode::write) {
        // An existing file loses its contents here, before anything is written.
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (m_fd < 0)
            throw CFileException(path, ErrnoText(errno));
        return;
    }
    m_fd = OpenRegularFile(path, m_length);
    // The destructor does not run when a constructor throws, so the descriptor has to be closed by
    // hand.
    if (m_length > kMaxInputFileBytes) {
        ::close(m_fd);
        m_fd = -1;
        throw CFileException(path, TooLargeText(m_length));
    }
}

CFile::~CFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t CFile::Read(void* buffer, std::size_t n)
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::size_t got = 0;
    // One read may deliver less than asked, so the loop goes on until n bytes are there or the
    // file ends; a short count therefore means the end. A read interrupted by a signal is simply
    // tried again.
    while (got < n) {
        const ssize_t r = ::read(m_fd, bytes + got, n - got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException(m_path, ErrnoText(errno));
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    m_position += got;
    return got;
}

void CFile::Write(const void* buffer, std::size_t n)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    // The system may take only part of the bytes. Position advances with each part, so it still
    // counts what was written if a later part throws.
    while (n > 0) {
        const ssize_t wrote = ::write(m_fd, bytes, n);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException(m_path, ErrnoText(errno));
        }
        bytes += wrote;
        n -= static_cast<std::size_t>(wrote);
        m_position += static_cast<std::uint64_t>(wrote);
    }
    // Rewriting after SeekToBegin does not lower the length: it stays at the furthest position
    // reached.
    m_length = std::max(m_length, m_position);
}

void CFile::SeekToBegin()
{
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        throw CFileException(m_path, ErrnoText(errno));
    m_position = 0;
}

// A second call does nothing. Call this rather than rely on the destructor when a failed close
// must be noticed, since the destructor ignores the result.
void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Cleared before closing, so that the destructor does not close the same number again after a
    // failure; it could by then belong to another file.
    m_fd = -1;
    if (::close(fd) != 0)
        throw CFileException(m_path, ErrnoText(errno));
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::uint64_t length = 0;
    const int fd = OpenRegularFile(path, length);
    if (length > kMaxInputFileBytes) {
        ::close(fd);
        throw CFileException(path, TooLargeText(length));
    }
    std::vector<std::uint8_t> bytes;
    try {
        // One byte more than the file's length shows at once whether it
        // grew while it was read; then the rest is taken too, up to the cap.
        bytes.resize(static_cast<std::size_t>(length) + 1);
        std::size_t got = 0;
        // For a file of 100 bytes the buffer holds 101: one read brings 100, the next returns 0
        // and the loop ends without growing. An empty file starts with one byte, which also gives
        // the doubling something to work on.
        for (;;) {
            if (got == bytes.size()) {
                if (bytes.size() > kMaxInputFileBytes)
                    throw CFileException(path, TooLargeText(bytes.size()));
                // Growth stops one byte past the limit. A file of exactly the limit still leaves a
                // byte spare and passes; filling that byte proves the file too large, and the
                // check above throws.
                bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxInputFileBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw CFileException(path, ErrnoText(errno));
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        // Drops the unused tail, including when the file shrank while being read.
        bytes.resize(got);
    } catch (...) {
        ::close(fd);
        // The descriptor is a bare number here, so each way out has to close it, including a
        // failed allocation.
        throw;
    }
    ::close(fd);
    return bytes;
}

void WriteFileAtomically(const std::string& path, const void* bytes, std::size_t n, bool replaceProtected)
{
    CAtomicOutputFile file(path, replaceProtected ? CAtomicOutputFile::Protected::replace
                                                  : CAtomicOutputFile::Protected::refuse);
    file.Write(bytes, n);
    // Reached only when the write did not throw, so incomplete contents are never committed.
    file.Commit();
}
