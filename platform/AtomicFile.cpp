#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"
#include "platform/Translation.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_unnamedFilesAllowed { true };

// A chain of symbolic links longer than this is taken for a loop, as the
// kernel does.
constexpr int kMaxLinkHops = 40;

const char* const kReadOnly = QT_TRANSLATE_NOOP("Files", "the file is read-only; it was left as it was");
const char* const kOtherOwner = QT_TRANSLATE_NOOP("Files", "the file belongs to another user; it was left as it was");
const char* const kNotRegular = QT_TRANSLATE_NOOP("Files", "not a regular file");

[[noreturn]] void ThrowFileError(const std::string& path, int error)
{
    throw CFileException(path, std::strerror(error));
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where path leads through its symbolic links; a link to nothing leads to
// the name it holds, which the write then creates.
std::string ResolveLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info { };
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return current;
            ThrowFileError(path, errno);
        }
        if (!S_ISLNK(info.st_mode))
            return current;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0)
            ThrowFileError(path, errno);
        if (static_cast<std::size_t>(length) >= link.size())
            ThrowFileError(path, ENAMETOOLONG); // the link changed while read
        link.resize(static_cast<std::size_t>(length));
        current = link.starts_with('/') ? link : FolderOf(current) + '/' + link;
    }
    ThrowFileError(path, ELOOP);
}

bool IsReadOnly(const struct stat& info)
{
    return info.st_uid == ::geteuid() && (info.st_mode & S_IWUSR) == 0;
}

bool IsOtherOwners(const struct stat& info)
{
    return info.st_uid != ::geteuid();
}

// The permissions a new file gets: the ordinary ones the umask allows.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A name no file in the folder has yet, hidden, and short whatever the
// target's name is.
std::string HiddenName()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random { std::random_device {}() };
    std::string name = ".dravik-";
    for (int i = 0; i < 10; ++i)
        name += kAlphabet[random() % (sizeof kAlphabet - 1)];
    return name;
}

} // namespace

std::optional<CReplacedFile> ExamineReplacement(const std::string& path)
{
    CReplacedFile file;
    file.target = ResolveLinks(path);
    struct stat info { };
    if (::stat(file.target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowFileError(path, errno);
    }
    if (!S_ISREG(info.st_mode))
        throw CFileException(path, Translate("Files", kNotRegular));
    file.readOnly = IsReadOnly(info);
    file.otherOwner = IsOtherOwners(info);
    file.otherNames = info.st_nlink > 1 ? static_cast<std::uint64_t>(info.st_nlink - 1) : 0;
    return file;
}

void CAtomicOutputFile::SetUnnamedFilesAllowed(bool allowed)
{
    g_unnamedFilesAllowed = allowed;
}

CAtomicOutputFile::CAtomicOutputFile(const std::string& path, Protected protectedFiles) : m_path(path)
{
    if (path.empty() || path.back() == '/')
        throw CFileException(path, Translate("Files", kNotRegular));
    const std::string target = ResolveLinks(path);
    m_name = NameOf(target);

    struct stat old { };
    mode_t mode = 0;
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            throw CFileException(path, Translate("Files", kNotRegular));
        if (protectedFiles == Protected::refuse && IsReadOnly(old))
            throw CFileException(path, Translate("Files", kReadOnly));
        if (protectedFiles == Protected::refuse && IsOtherOwners(old))
            throw CFileException(path, Translate("Files", kOtherOwner));
        m_replacing = true;
        mode = old.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = NewFileMode();
    } else {
        ThrowFileError(path, errno);
    }

    try {
        m_folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_folder < 0)
            Fail(errno);
        if (g_unnamedFilesAllowed)
            m_fd = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        // File systems without unnamed files say so in several ways; the
        // hidden name then tells what is really wrong, if anything.
        while (m_fd < 0) {
            std::string name = HiddenName();
            m_fd = ::openat(m_folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (m_fd >= 0)
                m_hiddenName = std::move(name);
            else if (errno != EEXIST)
                Fail(errno);
        }
        if (::fchmod(m_fd, mode) != 0)
            Fail(errno);
        // Keeping the old file's owner and group is possible only for some
        // writers (the owner may change the group to one of theirs; root may
        // do both); where it is not, the file is the writer's.
        if (m_replacing && ::fchown(m_fd, old.st_uid, old.st_gid) != 0)
            (void)!::fchown(m_fd, static_cast<uid_t>(-1), old.st_gid);
    } catch (...) {
        Discard();
        throw;
    }
}

CAtomicOutputFile::~CAtomicOutputFile()
{
    Discard();
}

void CAtomicOutputFile::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_hiddenName.empty())
        ::unlinkat(m_folder, m_hiddenName.c_str(), 0);
    m_hiddenName.clear();
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
}

void CAtomicOutputFile::Fail(int error) const
{
    ThrowFileError(m_path, error);
}

void CAtomicOutputFile::Write(const void* bytes, std::size_t n)
{
    if (m_committed || m_fd < 0)
        Fail(EBADF);
    const auto* p = static_cast<const char*>(bytes);
    while (n > 0) {
        const ssize_t wrote = ::write(m_fd, p, n);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        p += wrote;
        n -= static_cast<std::size_t>(wrote);
        m_written += static_cast<std::uint64_t>(wrote);
    }
    StartWritingBack();
}

void CAtomicOutputFile::StartWritingBack()
{
    // The disk is asked to take each stretch written so far as soon as it is
    // complete, without waiting for it, so that it works while the rest is
    // made; Commit's flush then has only the last stretch left to wait for.
    // Only a hint: where it fails, the flush does it all.
    if (m_written - m_writtenBack < kWriteBackStretch)
        return;
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(m_fd, static_cast<off_t>(m_writtenBack), static_cast<off_t>(m_written - m_writtenBack),
                      SYNC_FILE_RANGE_WRITE);
#endif
    m_writtenBack = m_written;
}

void CAtomicOutputFile::Commit()
{
    if (m_committed || m_fd < 0)
        Fail(EBADF);
    if (::fsync(m_fd) != 0)
        Fail(errno);
    LinkIntoPlace();
    m_committed = true;
    // The new name is in the folder's entries, which must reach the disk
    // too; file systems that cannot flush a folder say EINVAL.
    if (::fsync(m_folder) != 0 && errno != EINVAL && errno != EROFS)
        Fail(errno);
}

void CAtomicOutputFile::LinkIntoPlace()
{
    if (m_hiddenName.empty()) {
        // An unnamed file is given a name by linking its descriptor; without
        // the privilege to link a descriptor directly, through /proc.
        const std::string procPath = "/proc/self/fd/" + std::to_string(m_fd);
        const auto link = [&](const std::string& name) {
            if (::linkat(m_fd, "", m_folder, name.c_str(), AT_EMPTY_PATH) == 0)
                return 0;
            if (errno != ENOENT && errno != EPERM)
                return errno;
            return ::linkat(AT_FDCWD, procPath.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        };
        // A new file takes its name at once. A link cannot replace a name,
        // so an old file is replaced by renaming a hidden link over it.
        int error = m_replacing ? EEXIST : link(m_name);
        if (error == 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        if (error != EEXIST)
            Fail(error);
        do {
            m_hiddenName = HiddenName();
            error = link(m_hiddenName);
        } while (error == EEXIST);
        if (error != 0) {
            m_hiddenName.clear();
            Fail(error);
        }
    }
    if (::close(m_fd) != 0) {
        m_fd = -1;
        Fail(errno);
    }
    m_fd = -1;
    if (::renameat(m_folder, m_hiddenName.c_str(), m_folder, m_name.c_str()) != 0)
        Fail(errno); // the destructor removes the hidden name
    m_hiddenName.clear();
}
