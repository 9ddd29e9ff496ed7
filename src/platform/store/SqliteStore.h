// The game's saved-state store: one SQLite database in WAL mode, committed once per frame.
#pragma once

#include "platform/store/PrefStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace farm {

class CheckpointWorker;

// The store the game runs on. Every key is loaded into memory at open, so reads never wait for the
// disk; the keys changed during a frame are written in one transaction at the end of it, so a killed
// process loses at most that frame and never leaves half of a two-key update behind. Commits only
// append to the write-ahead log (synchronous=NORMAL, no sync per frame); a worker thread with its own
// connection copies the log back into the database when it grows, so a checkpoint never stalls a
// frame. A file that is not a sound store of ours is moved aside and a fresh one started, with one
// warning. The main loop owns it and calls commitFrame() every frame; everything but the checkpoints
// runs on the calling thread.
class SqliteStore final : public PrefStore {
public:
    using WarnFn = std::function<void(const std::string&)>;

    // Opens or creates the store at `path`; `warn` receives one line when a broken file had to be
    // moved aside or a commit failed (by default it goes to stderr). `vfs` names a registered SQLite
    // VFS that both connections keep the files through (QuotaVfs, for a run on a small disk); empty:
    // SQLite's default. Throws StoreError when the location cannot be created or written.
    static std::unique_ptr<SqliteStore> open(const std::string& path, WarnFn warn = defaultWarn(),
                                             const std::string& vfs = {});
    ~SqliteStore() override;

    // Commits the frame's changes in one transaction. While the log is longer than
    // CheckpointWorker::kHoldCommitsPages and a checkpoint is on its way, the changes wait in memory
    // and go out with a later frame's (commitsDone() tells); flush() and close() never wait. A commit
    // that fails for lack of room checkpoints the log away on this connection and is tried once
    // more; if that fails too, the changes stay pending for the next frame (savingFails()).
    void commitFrame() override;
    // Commits, then asks the worker for a checkpoint so the log is synced to disk soon.
    void flush() override;
    // True from a failed commit until a commit works again: changes are waiting that the disk has
    // not taken.
    bool savingFails() const override { return commitFailing_ && hasPendingChanges(); }

    // Stops the worker, checkpoints the log into the database (so that a full disk has the room the
    // last changes need), commits, checkpoints again and closes. Later reads and writes still work on
    // memory; later commits do nothing.
    void close();
    // Closes without committing and without the closing checkpoint, leaving the files as a killed
    // process would; the changes since the last commit are dropped.
    void abandon();

    const std::string& path() const { return path_; }
    // Bytes of a database page. Small pages keep a frame's commit small: a frame changes a few
    // dozen keys (timers that tick together are neighbours in the key order), and a commit writes
    // each page it changed whole.
    static constexpr int kPageSize = 1024;
    std::uint64_t commitsDone() const { return commits_; }
    std::uint64_t checkpointsDone() const;
    // True while the worker is copying the log into the database (benchmarks time the commits
    // made meanwhile).
    bool checkpointRunning() const;

    static WarnFn defaultWarn();
    // `text` as one line: every run of line breaks becomes "; " and any other control character a
    // space (SQLite's integrity verdict, say, puts each finding on a line of its own). Every warning
    // of the store goes through it.
    static std::string warningLine(std::string_view text);

private:
    // Why a transaction failed, read before the rollback can change it.
    struct CommitError {
        int rc = 0;
        std::string message;
    };

    SqliteStore(std::string path, WarnFn warn, std::string vfs);
    void openDatabase();
    void configure();
    void loadAll();
    // Free pages kept in the database so that a checkpoint on a full disk need not grow the file.
    static constexpr int kReservePages = 16;
    // Sets the store's page size on a new file, and rebuilds a file with other pages once.
    void usePageSize();
    int pageSize() const;
    void keepRoomForCheckpoints();
    void prepareStatements();
    // `mayHold`: a frame commit may be held back while the log is too long (see commitPending).
    void commitPending(bool mayHold);
    // Writes the pending changes in one transaction; rolls back and says why when it fails.
    std::optional<CommitError> writePending();
    // A TRUNCATE checkpoint on the game's connection: copies the whole log into the database and
    // empties it, giving its room back. False when it could not (another connection reading, or no
    // room for the database to grow).
    bool checkpointNow();
    static int onWalCommit(void* self, sqlite3*, const char*, int walPages);
    void stopWorker();
    void closeConnections(bool checkpoint);

    std::string path_;
    std::string vfs_;
    WarnFn warn_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unique_ptr<CheckpointWorker> worker_;
    int walPages_ = 0; // the log's length after the last commit, from the WAL hook
    std::uint64_t commits_ = 0;
    std::uint64_t checkpoints_ = 0; // the worker's count, kept when it stops
    bool commitFailing_ = false;    // warn once per run of failed commits, not once per frame
    // Frames in a row whose commit met the database locked and waited for the next frame.
    int busyFramesHeld_ = 0;
    static constexpr int kBusyFramesHeld = 60;
};

} // namespace farm
