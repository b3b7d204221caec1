#pragma once
// The recovery files of one running editor, in the per-user data folder
// ($XDG_DATA_HOME/dravik/recovery, private to the user).
//
// Each run is a session with a name of its own ("<pid>.<random>"). It holds
// an exclusive lock (flock) on "<session>.lock" for as long as it runs, and
// names its documents' files "<session>-<n>.dkr". The kernel drops the lock
// when the process ends in any way, a kill included, so a session whose
// lock can be taken has ended: its files are what a crash left behind. The
// files of a session still running are never touched.
//
// Files are written and removed by one thread of the session, in the order
// asked, so that the editor never waits for the disk and a removal always
// follows the writes before it.

#include <QObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class CRecoverySession : public QObject {
    Q_OBJECT
public:
    // folder: where the files live (empty: DefaultFolder()). When the folder
    // or the lock cannot be made the session is inactive and keeps nothing.
    explicit CRecoverySession(const QString& folder = {}, QObject* parent = nullptr);
    // Waits for the writes asked for, then gives up the lock; the lock file
    // goes when none of the session's files is left.
    ~CRecoverySession() override;
    CRecoverySession(const CRecoverySession&) = delete;
    CRecoverySession& operator=(const CRecoverySession&) = delete;

    static QString DefaultFolder();
    QString Folder() const { return m_folder; }
    QString Name() const { return m_name; }
    bool IsActive() const { return m_lockFd >= 0; }

    // A file name for one more document of this session.
    QString NewFileName();

    // ----- writing (from the editor's thread) -----
    // An owner's writes can be forgotten together.
    int NewOwner() { return ++m_nLastOwner; }
    // Seals bytes (editing/RecoveryFile.h) and writes them to path
    // atomically. done runs on the editor's thread afterwards with an empty
    // message on success, unless a later write of the same owner took this
    // one's place before it began. release is let go of on the writing
    // thread (a large file's tables, whose freeing would be a pause).
    void Write(int owner, const QString& path, std::vector<std::uint8_t> bytes,
               std::function<void(const QString& error)> done, std::shared_ptr<void> release = {});
    // Removes path once the writes asked for before are done.
    void Remove(const QString& path);
    // The owner's writes not yet begun are dropped.
    void Forget(int owner);
    // Returns when everything asked for so far is done.
    void WaitForWork();

    // ----- start-up -----
    // The files of sessions that have ended, oldest first. Their locks are
    // held until ReleaseClaims, so that another editor starting meanwhile
    // leaves them alone.
    QStringList ClaimEndedSessions();
    // A claimed file moved into this session (Recover); its new name, or an
    // empty one when it could not be moved.
    QString Adopt(const QString& file);
    // Removes a claimed file (Discard).
    bool Discard(const QString& file);
    // Moves a file that cannot be read into the "damaged" folder beside the
    // others, under its own name (a number added when taken). Returns where
    // it went; empty when it could not be moved.
    QString KeepAside(const QString& file);
    // Gives up the claimed sessions' locks; a lock file goes with the last
    // of its session's files.
    void ReleaseClaims();

private:
    struct Job {
        enum class Kind { write, remove } kind;
        int owner { 0 };
        std::string path;
        std::vector<std::uint8_t> bytes;
        std::function<void(const QString&)> done;
        std::vector<std::shared_ptr<void>> release;
    };
    void Work();
    void RunJob(Job& job);
    // Whether session still has files in the folder.
    bool HasFiles(const QString& session) const;
    QString LockPath(const QString& session) const;

    QString m_folder;
    QString m_name;
    int m_lockFd { -1 };
    int m_nLastDocument { 0 };
    int m_nLastOwner { 0 };
    // Sessions claimed at start-up and their locks.
    std::map<QString, int> m_claims;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    std::set<int> m_forgotten;
    bool m_bBusy { false };
    bool m_bStopping { false };
    std::thread m_worker;
};
