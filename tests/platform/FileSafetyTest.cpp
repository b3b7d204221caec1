// Writing files atomically and reading only what is safe to read: what a
// folder holds after every write (the old file or the whole new one, never
// litter), names as the system has them, symbolic links, protected files and
// special files.
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Owns one fresh directory for the life of the object and deletes it with everything inside at the
// end. Copying is deleted because two owners would both remove the same directory.
class Folder {
public:
    Folder()
    {
        // mkdtemp overwrites the six X characters in place, so the name must be a writable array
        // and not a literal. If it fails, m_path stays empty, which Path() lets a caller detect.
        char name[] = "/tmp/dravik-files-XXXXXX";
        m_path = ::mkdtemp(name) ? name : "";
    }
    ~Folder()
    {
        // The error_code overload reports a failed removal without throwing filesystem_error;
        // thrown out of a destructor, that would end the whole test program.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string operator/(const std::string& name) const { return m_path + '/' + name; }
    const std::string& Path() const { return m_path; }
    // Every entry, hidden ones too, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        // The iterator skips "." and ".." but promises no order, so comparing the result with a
        // fixed list works only because of the sort below.
        for (const auto& entry : fs::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};

// Reads through a plain ifstream, independently of ReadWholeFile. A file that cannot be opened
// gives an empty string, just like an empty file.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// stat follows symbolic links, so for a link this is the target's mode. The mask drops the file
// type bits; a failed stat gives 0.
mode_t ModeOf(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The message of the file error that call throws; empty when none.
template <typename Call> std::string FileErrorOf(Call call)
{
    // Only CFileException is turned into text. Any other exception passes through and fails the
    // test.
    try {
        call();
    } catch (const CFileException& e) {
        return e.GetErrorMessage();
    }
    return {};
}

// Every test runs with unnamed temporary files and with the hidden names
// that stand in for them on other file systems.
class AtomicWrite : public testing::TestWithParam<bool> {
protected:
    // The switch is static and so shared by the whole process; TearDown sets it back to true, so
    // that tests outside this fixture do not inherit the last parameter.
    void SetUp() override
    {
        // With an empty path, operator/ would build names such as "/plan.dkd" in the root
        // directory. A fatal failure here keeps the test body from running.
        ASSERT_FALSE(m_folder.Path().empty());
        CAtomicOutputFile::SetUnnamedFilesAllowed(GetParam());
    }
    void TearDown() override { CAtomicOutputFile::SetUnnamedFilesAllowed(true); }

    Folder m_folder;
};

} // namespace

// Bool() supplies false and true, so each TEST_P body runs twice, and the suffix in the test name
// tells which kind failed.
INSTANTIATE_TEST_SUITE_P(TemporaryKinds, AtomicWrite, testing::Bool(),
                         [](const auto& kind) { return kind.param ? "Unnamed" : "HiddenName"; });

TEST_P(AtomicWrite, NewAndReplacedFilesKeepTheModeAndLeaveNothingElse)
{
    const std::string path = m_folder / "plan.dkd";
    WriteFileAtomically(path, std::string("first"));
    EXPECT_EQ(Read(path), "first");
    // The mask can be read only by setting it, so the next call puts it straight back. With a mask
    // of 022 the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(path), 0666 & ~mask);

    // 0640 is not what a common mask of 022 gives a new file, so finding it again after the commit
    // shows that the mode came from the replaced file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    {
        // A writer in blocks, as a streaming export writes.
        CAtomicOutputFile file(path);
        file.Write("sec");
        file.Write("ond", 3);
        // Both blocks are written by now, yet the path must still show the old content: only
        // Commit may change what a reader sees.
        EXPECT_EQ(Read(path), "first");
        file.Commit();
    }
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string> { "plan.dkd" });
}

TEST_P(AtomicWrite, AbandonedOrFailedWritesKeepTheOldFile)
{
    const std::string path = m_folder / "plan.dkd";
    WriteFileAtomically(path, std::string("old"));
    {
        // The inner scope destroys the writer without a Commit before the checks run, so they see
        // what its destructor leaves behind.
        CAtomicOutputFile file(path);
        file.Write("never committed");
    }
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string> { "plan.dkd" });

    // A full disk, as a file-size limit shows it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit { };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again. Writing 5000 bytes then passes 1000 and fails; with SIGXFSZ ignored the write returns
    // an error, where the default action would kill the process.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit applies to every file the process writes, so it is restored before any expectation
    // can print.
    const std::string message = FileErrorOf([&] { WriteFileAtomically(path, std::string(5000, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string> { "plan.dkd" });
}

TEST_P(AtomicWrite, NamesAreBytesOfAnyLengthTheSystemAllows)
{
    // Not UTF-8, and the longest names: the temporary name must not be what
    // runs past the limit.
    std::vector<std::string> names { "x\xff.dkd", "\xc3(\x80.svg" };
    // The four characters of ".dkd" are taken off first, so the whole names are 249 to 255 bytes
    // long. Adding even seven bytes to the shortest would pass 255.
    for (std::size_t length = 249; length <= 255; ++length)
        names.push_back(std::string(length - 4, 'n') + ".dkd");
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        WriteFileAtomically(m_folder / name, name);
        // The first write creates the file and this one replaces it; the added "!" tells the two
        // results apart.
        WriteFileAtomically(m_folder / name, name + "!");
        EXPECT_EQ(Read(m_folder / name), name + "!");
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(m_folder.Entries(), sorted);

    // 252 + 4 = 256 bytes, one more than the longest name accepted above. The failure must leave
    // no new entry.
    const std::string tooLong = m_folder / (std::string(252, 'n') + ".dkd");
    EXPECT_NE(FileErrorOf([&] { WriteFileAtomically(tooLong, std::string("x")); }), "");
    EXPECT_EQ(m_folder.Entries(), sorted);
}

TEST_P(AtomicWrite, SymbolicLinksAreFollowedAndKept)
{
    ASSERT_EQ(::mkdir((m_folder / "real").c_str(), 0700), 0);
    const std::string target = m_folder / "real/plan.dkd";
    WriteFileAtomically(target, std::string("old"));
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    // A relative link to a relative link.
    ASSERT_EQ(::symlink("real/plan.dkd", (m_folder / "inner.dkd").c_str()), 0);
    ASSERT_EQ(::symlink("inner.dkd", (m_folder / "outer.dkd").c_str()), 0);
    ASSERT_EQ(::symlink("real/new.dkd", (m_folder / "dangling.dkd").c_str()), 0);

    // Link texts are resolved from the folder that holds the link: outer.dkd leads to inner.dkd
    // and on to real/plan.dkd. The target of dangling.dkd does not exist yet, so that write has to
    // create it.
    WriteFileAtomically(m_folder / "outer.dkd", std::string("new"));
    WriteFileAtomically(m_folder / "dangling.dkd", std::string("made"));
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(ModeOf(target), 0604u);
    EXPECT_EQ(Read(m_folder / "real/new.dkd"), "made");
    // is_symlink examines the name itself without following it; a rename onto the link's own name
    // would have left a regular file here.
    for (const char* link : { "inner.dkd", "outer.dkd", "dangling.dkd" })
        EXPECT_TRUE(fs::is_symlink(m_folder / link)) << link;
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string> { "dangling.dkd", "inner.dkd", "outer.dkd", "real" }));
    EXPECT_EQ(fs::directory_entry(m_folder / "real").is_directory(), true);

    // A link to itself never reaches a target, so the write must end in a file error and not
    // follow it forever.
    ASSERT_EQ(::symlink("loop.dkd", (m_folder / "loop.dkd").c_str()), 0);
    EXPECT_NE(FileErrorOf([&] { WriteFileAtomically(m_folder / "loop.dkd", std::string("x")); }), "");
}

TEST_P(AtomicWrite, ProtectedFilesAreReplacedOnlyWhenAllowed)
{
    const std::string readOnly = m_folder / "read-only.dkd";
    WriteFileAtomically(readOnly, std::string("old"));
    // Renaming over a file needs write permission on its folder, not on the file, so the system
    // alone would not stop the replacement. The refusal is expected for root as well.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string message = FileErrorOf([&] { WriteFileAtomically(readOnly, std::string("new")); });
    EXPECT_EQ(message, readOnly + ": the file is read-only; it was left as it was");
    EXPECT_EQ(Read(readOnly), "old");
    // The third argument permits the replacement, but the new file must still come out read-only.
    WriteFileAtomically(readOnly, std::string("new"), true);
    EXPECT_EQ(Read(readOnly), "new");
    EXPECT_EQ(ModeOf(readOnly), 0444u);

    // The skip returns from the test, so without root the part above is still checked and the rest
    // is not.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const std::string others = m_folder / "others.dkd";
    WriteFileAtomically(others, std::string("theirs"));
    ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
    EXPECT_EQ(FileErrorOf([&] { WriteFileAtomically(others, std::string("mine")); }),
              others + ": the file belongs to another user; it was left as it was");
    EXPECT_EQ(Read(others), "theirs");
    WriteFileAtomically(others, std::string("mine"), true);
    EXPECT_EQ(Read(others), "mine");
    struct stat info { };
    ASSERT_EQ(::stat(others.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u); // root keeps the owner
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string> { "others.dkd", "read-only.dkd" }));
}

TEST(ExamineReplacement, TellsWhatReplacingWouldDo)
{
    Folder folder;
    const std::string path = folder / "plan.dkd";
    // A missing file is an empty result, not an error.
    EXPECT_FALSE(ExamineReplacement(path).has_value());
    WriteFileAtomically(path, std::string("x"));
    // The hard link gives the file two names, so otherNames is 1: the examined name is not
    // counted, nor is the symbolic link.
    ASSERT_EQ(::link(path.c_str(), (folder / "other-name.dkd").c_str()), 0);
    ASSERT_EQ(::symlink("plan.dkd", (folder / "link.dkd").c_str()), 0);
    const auto examined = ExamineReplacement(folder / "link.dkd");
    ASSERT_TRUE(examined.has_value());
    EXPECT_EQ(examined->target, folder / "plan.dkd");
    EXPECT_EQ(examined->otherNames, 1u);
    EXPECT_FALSE(examined->readOnly);
    EXPECT_FALSE(examined->otherOwner);
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    EXPECT_TRUE(ExamineReplacement(path)->readOnly);
}

// A FIFO with no writer, a device, a folder: refused at once, by reading
// and by writing; nothing is created in their place.
TEST(SpecialFiles, AreNotRegularFiles)
{
    Folder folder;
    const std::string fifo = folder / "fifo.dkd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((folder / "folder.dkd").c_str(), 0700), 0);
    for (const std::string& path : { fifo, folder / "folder.dkd", std::string("/dev/null") }) {
        SCOPED_TRACE(path);
        // An ordinary blocking open of a FIFO waits for the other end, so a lost check would show
        // as a hanging test.
        EXPECT_EQ(FileErrorOf([&] { ReadWholeFile(path); }), path + ": not a regular file");
        EXPECT_EQ(FileErrorOf([&] { WriteFileAtomically(path, std::string("x")); }), path + ": not a regular file");
        EXPECT_EQ(FileErrorOf([&] { ExamineReplacement(path); }), path + ": not a regular file");
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string> { "fifo.dkd", "folder.dkd" }));
}

TEST(ReadWholeFile, RefusesFilesOverOneGibibyteBeforeReading)
{
    Folder folder;
    const std::string path = folder / "huge.dkd";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Sparse: no disk space, and a read of it would take a gibibyte.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxInputFileBytes + 1)), 0);
    ::close(fd);
    const std::string message = FileErrorOf([&] { ReadWholeFile(path); });
    // rfind with position 0 matches only at the start, leaving the rest of the message free. The
    // size is 1073741824 + 1, the smallest that is refused.
    EXPECT_EQ(message.rfind(path + ": the file is 1073741825 bytes long", 0), 0u) << message;

    // The oversized file is replaced under the same name, so the successful read shows that the
    // refusal depended on size alone.
    WriteFileAtomically(path, std::string("small"));
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "small");
}
