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
        m_file = std::fopen(path.c_str(), "wb");
        if (!m_file)
            throw CFileException(path, ErrnoText(errno));
        return;
    }
    const int fd = OpenRegularFile(path, m_length);
    m_file = ::fdopen(fd, "rb");
    if (!m_file) {
        const int error = errno;
        ::close(fd);
        throw CFileException(path, ErrnoText(error));
    }
}

CFile::~CFile()
{
    if (m_file)
        std::fclose(m_file);
}

std::size_t CFile::Read(void* buffer, std::size_t n)
{
    const std::size_t got = std::fread(buffer, 1, n, m_file);
    if (got < n && std::ferror(m_file))
        throw CFileException(m_path, ErrnoText(errno));
    return got;
}

void CFile::Write(const void* buffer, std::size_t n)
{
    if (n != 0 && std::fwrite(buffer, 1, n, m_file) != n)
        throw CFileException(m_path, ErrnoText(errno));
    const auto pos = GetPosition();
    if (pos > m_length)
        m_length = pos;
}

std::uint64_t CFile::GetPosition() const
{
    const long pos = std::ftell(m_file);
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

void CFile::SeekToBegin()
{
    std::rewind(m_file);
}

void CFile::Flush()
{
    if (std::fflush(m_file) != 0)
        throw CFileException(m_path, ErrnoText(errno));
}

void CFile::Close()
{
    if (!m_file)
        return;
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0)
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
        for (;;) {
            if (got == bytes.size()) {
                if (bytes.size() > kMaxInputFileBytes)
                    throw CFileException(path, TooLargeText(bytes.size()));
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
        bytes.resize(got);
    } catch (...) {
        ::close(fd);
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
    file.Commit();
}
