#include "platform/Stream.h"

#include "platform/Exceptions.h"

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

} // namespace

CFile::CFile(const std::string& path, Mode mode) : m_path(path)
{
    m_file = std::fopen(path.c_str(), mode == Mode::read ? "rb" : "wb");
    if (!m_file)
        throw CFileException(path, ErrnoText(errno));
    if (mode == Mode::read) {
        struct stat info { };
        if (fstat(fileno(m_file), &info) != 0 || !S_ISREG(info.st_mode)) {
            std::fclose(m_file);
            m_file = nullptr;
            throw CFileException(path, "not a regular file");
        }
        m_length = static_cast<std::uint64_t>(info.st_size);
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
    CFile file(path, CFile::Mode::read);
    std::vector<std::uint8_t> bytes;
    bytes.resize(static_cast<std::size_t>(file.GetLength()));
    std::size_t got = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
    bytes.resize(got);
    // A file that grew while it was read: take the rest too.
    std::uint8_t chunk[4096];
    while (std::size_t n = file.Read(chunk, sizeof chunk))
        bytes.insert(bytes.end(), chunk, chunk + n);
    return bytes;
}

void WriteFileAtomically(const std::string& path, const void* bytes, std::size_t n)
{
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        throw CFileException(path, ErrnoText(errno));

    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw CFileException(path, ErrnoText(error));
    };

    // Keep the permissions of the file being replaced; a new file gets the
    // ordinary ones the user's umask allows.
    struct stat old { };
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        fail(errno);

    const auto* p = static_cast<const char*>(bytes);
    std::size_t left = n;
    while (left > 0) {
        const ssize_t wrote = ::write(fd, p, left);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        p += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    if (::fsync(fd) != 0)
        fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw CFileException(path, ErrnoText(error));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw CFileException(path, ErrnoText(error));
    }
}
