/*
 * Gives this editor a name in the recovery folder, a lock that shows it is running, and a thread
 * for its disk work. The lock is a flock held as long as the process lives; the system drops it
 * however the process ends, so whoever can take a session's lock knows that the session has ended.
 * Write and Remove queue jobs under m_mutex, and Work runs them in order and reports back through
 * the event loop. The start-up methods work on the files directly: ClaimEndedSessions comes first,
 * ReleaseClaims last, and the files are moved or deleted in between.
 */
#include "app/RecoverySession.h"

#include "app/FileNames.h"
#include "editing/RecoveryFile.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLockSuffix = QStringLiteral(".lock");
const QString kFileSuffix = QStringLiteral(".dkr");

// "<pid>.<hex>" sessions; their files "<session>-<n>.dkr".
const QRegularExpression& SessionFileName()
{
    // The capture is the session: "4711.0a1b2c3d-2.dkr" gives "4711.0a1b2c3d".
    static const QRegularExpression name(QStringLiteral("^([0-9]+\\.[0-9a-f]+)-[0-9]+\\.dkr$"));
    return name;
}

const QRegularExpression& SessionLockName()
{
    // The end anchor leaves out "<session>.lock.new", the name under which the constructor takes
    // its lock.
    static const QRegularExpression name(QStringLiteral("^([0-9]+\\.[0-9a-f]+)\\.lock$"));
    return name;
}

std::string Bytes(const QString& path)
{
    return FileNameToBytes(path);
}

// Makes folder (and the ones above it), the last one private to the user.
bool MakePrivateFolder(const QString& folder)
{
    // mkpath also succeeds for a folder that is there already, so the mode is set again each time.
    if (!QDir().mkpath(folder))
        return false;
    ::chmod(Bytes(folder).c_str(), 0700);
    return true;
}

// The lock file opened and locked for good, or -1 (taken by a running
// session, or not to be made).
int TakeLock(const std::string& path, bool mustBeNew)
{
    // O_CLOEXEC matters for the lock itself: a flock lasts while any copy of the descriptor is
    // open, so a program started from here could otherwise keep it after the editor ended. Without
    // mustBeNew, a missing lock file is made, which lets files whose lock file is gone be claimed
    // too.
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (mustBeNew ? O_EXCL : 0);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0)
        return -1;
    // LOCK_NB fails at once instead of waiting for the running editor to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

CRecoverySession::CRecoverySession(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder.isEmpty() ? DefaultFolder() : folder)
{
    // Process ids are used again; the random part keeps a new session from taking the names of an
    // old one. Process 4711 with the number 42 becomes "4711.0000002a".
    m_name = QStringLiteral("%1.%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (m_folder.isEmpty() || !MakePrivateFolder(m_folder))
        return;
    // Locked under a name no editor looks at, then given its own: a lock
    // file that another editor starting finds is always locked already, and
    // never taken for one an ended session left.
    const std::string lock = Bytes(LockPath(m_name));
    const std::string pending = lock + ".new";
    m_lockFd = TakeLock(pending, true);
    // The lock belongs to the open file, not to its name, so it survives the rename.
    if (m_lockFd >= 0 && ::rename(pending.c_str(), lock.c_str()) != 0) {
        ::unlink(pending.c_str());
        ::close(m_lockFd);
        m_lockFd = -1;
    }
    if (m_lockFd >= 0)
        m_worker = std::thread([this] { Work(); });
}

CRecoverySession::~CRecoverySession()
{
    // Work returns only once the queue is empty, so removals asked for by closing documents are
    // still carried out. The flag is set under the mutex so that the thread cannot miss it between
    // its check and its wait.
    if (m_worker.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_bStopping = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }
    ReleaseClaims();
    if (m_lockFd >= 0) {
        // Unlinked before the close: once unlocked, the file could be locked by another editor and
        // would then be deleted under it. With files left, the lock file stays.
        if (!HasFiles(m_name))
            ::unlink(Bytes(LockPath(m_name)).c_str());
        ::close(m_lockFd);
    }
}

QString CRecoverySession::DefaultFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/dravik/recovery");
}

QString CRecoverySession::LockPath(const QString& session) const
{
    return m_folder + QLatin1Char('/') + session + kLockSuffix;
}

QString CRecoverySession::NewFileName()
{
    // Only a name is made, nothing on the disk. Adopt draws from the same counter, so adopted and
    // new files cannot collide.
    return m_folder + QLatin1Char('/') + m_name + QStringLiteral("-%1").arg(++m_nLastDocument) + kFileSuffix;
}

bool CRecoverySession::HasFiles(const QString& session) const
{
    // The hyphen keeps session "12.ab" from matching the files of "12.abc".
    const QStringList entries = QDir(m_folder).entryList({ session + QStringLiteral("-*") + kFileSuffix }, QDir::Files);
    return !entries.isEmpty();
}

// ---------------------------------------------------------------------------
// The writing thread

void CRecoverySession::Write(int owner, const QString& path, std::vector<std::uint8_t> bytes,
                             std::function<void(const QString&)> done, std::shared_ptr<void> release)
{
    if (!IsActive())
        return;
    Job next { Job::Kind::write, owner, Bytes(path), std::move(bytes), std::move(done), {} };
    next.release.push_back(std::move(release));
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // A newer state of the same document makes an older one not yet
        // written pointless; what it was to let go of goes with the newer.
        for (auto it = m_jobs.begin(); it != m_jobs.end();) {
            // A write already running has left the queue and is finished first. The done of an
            // erased job is not called.
            if (it->kind == Job::Kind::write && it->owner == owner) {
                // Otherwise the erase would free these objects here, on the caller's thread and
                // with the mutex held.
                for (std::shared_ptr<void>& kept : it->release)
                    next.release.push_back(std::move(kept));
                it = m_jobs.erase(it);
            } else {
                ++it;
            }
        }
        // At the end, so that a removal of the same path queued earlier runs before the new file
        // is written, not after.
        m_jobs.push_back(std::move(next));
    }
    m_wake.notify_one();
}

void CRecoverySession::Remove(const QString& path)
{
    if (!IsActive())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Neither Write nor Forget drops a removal, since both look for the kind write. Queue
        // order puts it after any write of the path asked for before.
        m_jobs.push_back(Job { Job::Kind::remove, 0, Bytes(path), {}, {}, {} });
    }
    m_wake.notify_one();
}

// A write already running is not stopped; a caller that wants no file left calls Remove
// afterwards.
void CRecoverySession::Forget(int owner)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_jobs, [owner](const Job& job) { return job.kind == Job::Kind::write && job.owner == owner; });
}

void CRecoverySession::WaitForWork()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The running job is no longer in m_jobs, hence m_bBusy. The done calls may still be waiting
    // in the event loop when this returns.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_bBusy; });
}

void CRecoverySession::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bStopping || !m_jobs.empty(); });
        if (m_jobs.empty()) {
            if (m_bStopping)
                return;
            continue;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_bBusy = true;
        // The mutex is free during the disk work, so the editor's thread can queue jobs without
        // waiting for it.
        lock.unlock();
        RunJob(job);
        // Lets go of the job's release objects on this thread, before the mutex is taken again.
        job = Job {};
        lock.lock();
        m_bBusy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

void CRecoverySession::RunJob(Job& job)
{
    if (job.kind == Job::Kind::remove) {
        ::unlink(job.path.c_str());
        return;
    }
    QString error;
    try {
        SealRecoveryFile(job.bytes);
        CAtomicOutputFile file(job.path);
        file.Write(job.bytes.data(), job.bytes.size());
        file.Commit();
    } catch (const CException& e) {
        error = QString::fromStdString(e.GetErrorMessage());
    } catch (const std::bad_alloc&) {
        error = tr("out of memory");
    }
    job.bytes = {};
    // Runs done on the thread the session lives in, with an empty error for success. Qt drops the
    // call if the session is destroyed first.
    if (job.done)
        QMetaObject::invokeMethod(
            this, [done = std::move(job.done), error] { done(error); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Start-up

QStringList CRecoverySession::ClaimEndedSessions()
{
    if (!IsActive())
        return {};
    QDir folder(m_folder);
    // Every session named by a file or a lock, this one and those claimed
    // already aside.
    std::set<QString> sessions;
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        QRegularExpressionMatch match = SessionFileName().match(entry);
        if (!match.hasMatch())
            match = SessionLockName().match(entry);
        // The set counts a session once however many files it has. Earlier claims are skipped
        // because this process holds their locks and a second flock would fail.
        if (match.hasMatch() && match.captured(1) != m_name && !m_claims.count(match.captured(1)))
            sessions.insert(match.captured(1));
    }
    for (const QString& session : sessions) {
        const int fd = TakeLock(Bytes(LockPath(session)), false);
        if (fd < 0)
            continue; // still running
        if (!HasFiles(session)) {
            ::unlink(Bytes(LockPath(session)).c_str());
            ::close(fd);
            continue;
        }
        // The descriptor stays open, and with it the lock, until ReleaseClaims.
        m_claims.emplace(session, fd);
    }

    std::vector<QFileInfo> found;
    // The wildcard would also let "12.ab-x.dkr" through; the pattern asks for a number.
    for (const auto& [session, fd] : m_claims)
        for (const QFileInfo& info : folder.entryInfoList({ session + QStringLiteral("-*") + kFileSuffix }, QDir::Files))
            if (SessionFileName().match(info.fileName()).hasMatch())
                found.push_back(info);
    // Oldest first.
    std::sort(found.begin(), found.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    QStringList files;
    for (const QFileInfo& info : found)
        files.append(info.absoluteFilePath());
    return files;
}

QString CRecoverySession::Adopt(const QString& file)
{
    // The new name carries this session's lock, so other editors pass the file over.
    const QString adopted = NewFileName();
    if (::rename(Bytes(file).c_str(), Bytes(adopted).c_str()) != 0)
        return {};
    return adopted;
}

bool CRecoverySession::Discard(const QString& file)
{
    return ::unlink(Bytes(file).c_str()) == 0;
}

QString CRecoverySession::KeepAside(const QString& file)
{
    const QString damaged = m_folder + QStringLiteral("/damaged");
    if (!MakePrivateFolder(damaged))
        return {};
    const QString name = QFileInfo(file).fileName();
    QString target = damaged + QLatin1Char('/') + name;
    // rename replaces an existing target without asking, so a free name is sought: "a.dkr", then
    // "a.dkr.1", then "a.dkr.2".
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = damaged + QLatin1Char('/') + name + QStringLiteral(".%1").arg(n);
    if (::rename(Bytes(file).c_str(), Bytes(target).c_str()) != 0)
        return {};
    return target;
}

void CRecoverySession::ReleaseClaims()
{
    // A session that still has files keeps its lock file, unlocked by the close, and can be
    // claimed at the next start.
    for (const auto& [session, fd] : m_claims) {
        if (!HasFiles(session))
            ::unlink(Bytes(LockPath(session)).c_str());
        ::close(fd);
    }
    m_claims.clear();
}
