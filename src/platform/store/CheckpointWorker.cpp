// Runs PASSIVE WAL checkpoints of the saved-state database on a thread of its own.
#include "platform/store/CheckpointWorker.h"

#include "platform/store/StoreError.h"

#include <sqlite3.h>

namespace farm {

CheckpointWorker::CheckpointWorker(const std::string& path, const std::string& vfs) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   vfs.empty() ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open a checkpoint connection to the saved state at " + path + ": " + why);
    }
    // This connection commits only to start the log over; it must not checkpoint on its own.
    sqlite3_wal_autocheckpoint(db_, 0);
    // A connection learns that the file is in WAL mode only when it first reads it; until then a
    // checkpoint is a silent no-op.
    std::string mode;
    sqlite3_exec(
        db_, "PRAGMA journal_mode",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &mode, nullptr);
    if (mode != "wal") {
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("the saved state at " + path + " is not in write-ahead log mode (" + mode + ")");
    }
    thread_ = std::thread([this] { run(); });
}

CheckpointWorker::~CheckpointWorker() {
    stop();
}

void CheckpointWorker::logGrew(int walPages) {
    if (walPages >= kThresholdPages) request();
}

void CheckpointWorker::request() {
    {
        std::lock_guard lock(mutex_);
        wanted_ = true;
        pending_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
}

void CheckpointWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void CheckpointWorker::startLog() {
    logStarts_.fetch_add(1, std::memory_order_acq_rel);
    startingLog_.store(true, std::memory_order_release);
    // Without waiting: a frame commit holding the lock now starts the log itself.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        const int rc =
            sqlite3_exec(db_, "UPDATE prefs SET value = value WHERE key = (SELECT min(key) FROM prefs)",
                         nullptr, nullptr, nullptr);
        if (sqlite3_exec(db_, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) !=
                SQLITE_OK &&
            !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    startingLog_.store(false, std::memory_order_release);
}

void CheckpointWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) return;
        wanted_ = false;
        lock.unlock();
        // SQLITE_BUSY only means another checkpoint holds the lock; the next commit asks again.
        int logPages = -1, copied = -1;
        running_.store(true, std::memory_order_release);
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
        running_.store(false, std::memory_order_release);
        if (rc == SQLITE_OK && logPages >= 0) done_.fetch_add(1, std::memory_order_relaxed);
        // All of the log is in the database: the next commit starts it over, and this one it is.
        if (rc == SQLITE_OK && logPages > 0 && copied == logPages) startLog();
        lock.lock();
        // A request made while this checkpoint ran wants one that sees its commit.
        if (!wanted_) pending_.store(false, std::memory_order_release);
    }
}

} // namespace farm
