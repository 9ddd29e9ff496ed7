// The game's saved-state store: one SQLite database in WAL mode, committed once per frame.
#pragma once

#include "platform/store/PrefStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    // moved aside or a commit failed (by default it goes to stderr). Throws StoreError when the
    // location cannot be created or written.
    static std::unique_ptr<SqliteStore> open(const std::string& path, WarnFn warn = defaultWarn());
    ~SqliteStore() override;

    // Commits the frame's changes in one transaction. While the log is longer than
    // CheckpointWorker::kHoldCommitsPages and a checkpoint is on its way, the changes wait in memory
    // and go out with a later frame's (commitsDone() tells); flush() and close() never wait.
    void commitFrame() override;
    // Commits, then asks the worker for a checkpoint so the log is synced to disk soon.
    void flush() override;

    // Commits, stops the worker, checkpoints the log into the database and closes. Later reads and
    // writes still work on memory; later commits do nothing.
    void close();
    // Closes without committing and without the closing checkpoint, leaving the files as a killed
    // process would; the changes since the last commit are dropped.
    void abandon();

    const std::string& path() const { return path_; }
    std::uint64_t commitsDone() const { return commits_; }
    std::uint64_t checkpointsDone() const;

    static WarnFn defaultWarn();

private:
    SqliteStore(std::string path, WarnFn warn);
    void openDatabase();
    void configure();
    void loadAll();
    void prepareStatements();
    // `mayHold`: a frame commit may be held back while the log is too long (see commitPending).
    void commitPending(bool mayHold);
    static int onWalCommit(void* self, sqlite3*, const char*, int walPages);
    void closeConnections(bool checkpoint);

    std::string path_;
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
};

} // namespace farm
