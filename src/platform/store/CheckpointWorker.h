// The background thread that copies the saved state's write-ahead log back into the database file.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace farm {

// A checkpoint reads the log, writes the database pages and syncs both files: milliseconds of disk
// work that must never land in a frame. SqliteStore turns the automatic checkpoint off on its own
// connection and owns one of these instead: a thread with a second connection to the same file that
// runs a PASSIVE checkpoint (it never waits for, nor blocks, the game's writes) whenever the store
// reports that the log has grown past the threshold, or asks for one after a flush.
class CheckpointWorker {
public:
    // Opens the second connection on the calling thread so that a failure shows up in
    // SqliteStore::open, through the SQLite VFS named `vfs` (empty: the default one); throws
    // StoreError.
    explicit CheckpointWorker(const std::string& path, const std::string& vfs = {});
    ~CheckpointWorker();
    CheckpointWorker(const CheckpointWorker&) = delete;
    CheckpointWorker& operator=(const CheckpointWorker&) = delete;

    // Called from the game connection's WAL hook after each commit: cheap, never blocks on disk.
    void logGrew(int walPages);
    // Wakes the worker for a checkpoint regardless of the log's size.
    void request();
    // Finishes the checkpoint in progress, if any, and joins the thread and closes the connection.
    void stop();

    std::uint64_t checkpointsDone() const { return done_.load(std::memory_order_relaxed); }
    // True from request() until a checkpoint that started after it has finished.
    bool checkpointPending() const { return pending_.load(std::memory_order_acquire); }
    // True while the thread is inside a checkpoint, which keeps every other one out of the log.
    bool checkpointRunning() const { return running_.load(std::memory_order_acquire); }
    // The log starts over at the first commit after a checkpoint has copied all of it, and that
    // commit writes and syncs the log's new header: milliseconds. So the worker makes that first
    // commit itself (a row written with the value it holds); while it does, a frame commit finds
    // the database locked. `logStarts()` counts these commits, begun or done, and `startingLog()`
    // is true during one, so the store can tell this lock from another program's.
    bool startingLog() const { return startingLog_.load(std::memory_order_acquire); }
    std::uint64_t logStarts() const { return logStarts_.load(std::memory_order_acquire); }

    // Log size, in pages, past which a checkpoint is started (about 4 MB with the store's 1 KB
    // pages: each checkpoint, and each start of the log over, syncs the files once).
    static constexpr int kThresholdPages = 4000;
    // Log size past which SqliteStore holds back frame commits while a checkpoint is pending. A
    // PASSIVE checkpoint copies only the frames committed before it started, and the log starts over
    // only when every frame has been copied; commits that keep landing during checkpoints (a slow
    // disk, or frames faster than a checkpoint) would otherwise grow the log without end.
    static constexpr int kHoldCommitsPages = 4 * kThresholdPages;

private:
    void run();
    void startLog();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::atomic<bool> pending_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> startingLog_{false};
    std::atomic<std::uint64_t> logStarts_{0};
    std::atomic<std::uint64_t> done_{0};
    std::thread thread_;
};

} // namespace farm
