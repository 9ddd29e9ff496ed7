// Opening, checking, loading and per-frame committing of the SQLite saved-state store.
#include "platform/store/SqliteStore.h"

#include "platform/store/BrokenFile.h"
#include "platform/store/CheckpointWorker.h"
#include "platform/store/StoreError.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace farm {

namespace {

// One row per key. The value column has no declared type, so SQLite keeps each value exactly in the
// storage class it was bound with (INTEGER, REAL or TEXT) and never turns a REAL such as -0.0 into
// an INTEGER. WITHOUT ROWID keeps the rows in the key's own B-tree instead of a second index.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type "
                                     "TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kTypeNames[] = {"int", "float", "string"}; // indexed by PrefType

// The file is there and readable but is not a sound store of ours; what() says why.
class BrokenDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// SQLite's answers for a file whose bytes are wrong, as opposed to a location that cannot be used.
bool meansBrokenFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ;
}

[[noreturn]] void fail(sqlite3* db, int rc, const std::string& path, const std::string& doing) {
    const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (meansBrokenFile(rc)) throw BrokenDatabase(why);
    throw StoreError("saved state " + path + ": " + doing + " failed: " + why);
}

// A statement used once (checks and loading at open); finalized however the scope is left.
class Query {
public:
    Query(sqlite3* db, const std::string& path, const char* sql) : db_(db), path_(path), sql_(sql) {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        if (rc != SQLITE_OK) fail(db, rc, path, sql);
    }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // True while there is a row.
    bool next() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(db_, rc, path_, sql_);
    }
    int type(int col) const { return sqlite3_column_type(stmt_, col); }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    sqlite3_int64 integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }

private:
    sqlite3* db_;
    const std::string& path_;
    const char* sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

void execute(sqlite3* db, const std::string& path, const char* sql) {
    Query q(db, path, sql);
    while (q.next()) {}
}

// Checks the location before SQLite does, because its own answer ("unable to open database file")
// says neither what nor where.
void checkLocation(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = ".";
    const std::string where = "cannot keep the saved state at " + path + ": ";
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0)
        throw StoreError(where + "directory " + dir.string() + " cannot be used (" + std::strerror(errno) +
                         ")");
    if (!S_ISDIR(st.st_mode)) throw StoreError(where + dir.string() + " is not a directory");
    // The log and its index are created beside the file, so the directory itself must be writable.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        throw StoreError(where + "directory " + dir.string() + " is not writable (" + std::strerror(errno) +
                         ")");
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw StoreError(where + "it exists and is not a regular file");
        if (::access(path.c_str(), R_OK | W_OK) != 0)
            throw StoreError(where + "the file is not writable (" + std::strerror(errno) + ")");
    }
}

sqlite3* connect(const std::string& path, const std::string& vfs) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        vfs.empty() ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw StoreError("cannot open the saved state at " + path + ": " + why);
    }
    sqlite3_extended_result_codes(db, 1);
    // Until the file has passed inspection, closing must not checkpoint: SQLite would replay the
    // -wal beside a broken file into it, or delete it, before we move both aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close(db);
        throw StoreError("cannot keep the saved state at " + path + ": it can only be opened read-only");
    }
    return db;
}

// Throws BrokenDatabase unless the file is empty or holds exactly our table and passes the full
// integrity check (which reads every page, a few milliseconds for a game's worth of keys). Returns
// whether the table is there.
bool inspect(sqlite3* db, const std::string& path) {
    {
        Query check(db, path, "PRAGMA integrity_check(1)");
        if (!check.next()) throw BrokenDatabase("integrity check gave no answer");
        const std::string verdict = check.text(0);
        if (verdict != "ok") throw BrokenDatabase("integrity check: " + verdict);
    }
    std::vector<std::string> tables;
    {
        Query q(
            db, path,
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        while (q.next()) tables.push_back(q.text(0));
    }
    if (tables.empty()) return false; // a new, empty file
    if (tables.size() != 1 || tables[0] != "prefs")
        throw BrokenDatabase("not a saved-state database (unexpected tables)");
    Query columns(db, path, "PRAGMA table_info(prefs)");
    const char* expected[] = {"key", "type", "value"};
    int n = 0;
    while (columns.next()) {
        const std::string name = columns.text(1);
        const bool isKey = columns.integer(5) != 0;
        if (n >= 3 || name != expected[n] || isKey != (n == 0))
            throw BrokenDatabase("table prefs has an unexpected shape");
        ++n;
    }
    if (n != 3) throw BrokenDatabase("table prefs has an unexpected shape");
    return true;
}

// A commit that may have failed for lack of room: SQLite's code for a full disk (what it makes of
// ENOSPC and of a short write), or an I/O error, which is what ENOSPC from a sync, a truncation or
// the log's index becomes; SQLite does not always say which system error it was, and a checkpoint
// tried on a disk that fails for another reason costs nothing but the attempt.
bool mayBeNoRoom(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

} // namespace

std::string SqliteStore::warningLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    bool lineBreak = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n' || c == '\r') {
            lineBreak = !line.empty();
            continue;
        }
        if (lineBreak) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            line += "; ";
            lineBreak = false;
        }
        line += (c < 0x20 || c == 0x7f) ? ' ' : ch;
    }
    return line;
}

SqliteStore::WarnFn SqliteStore::defaultWarn() {
    return [](const std::string& line) { std::cerr << "farm store: " << line << std::endl; };
}

SqliteStore::SqliteStore(std::string path, WarnFn warn, std::string vfs)
    : path_(std::move(path)), vfs_(std::move(vfs)) {
    // The one way out for warnings, so that each is one line of a log.
    warn_ = [out = std::move(warn)](const std::string& text) {
        if (out) out(warningLine(text));
    };
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, WarnFn warn, const std::string& vfs) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(warn), vfs));
    store->openDatabase();
    return store;
}

SqliteStore::~SqliteStore() {
    close();
}

void SqliteStore::openDatabase() {
    checkLocation(path_);
    try {
        try {
            db_ = connect(path_, vfs_);
            if (inspect(db_, path_)) loadAll();
        } catch (const BrokenDatabase& broken) {
            sqlite3_close(db_);
            db_ = nullptr;
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            const std::string moved = moveBrokenFileAside(path_, local);
            warn_("saved state " + path_ + " could not be used (" + broken.what() + "); moved it to " +
                  moved + " and started a new one");
            db_ = connect(path_, vfs_);
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        configure();
    } catch (const BrokenDatabase& e) {
        // Only a file that turned bad after passing inspection, or the fresh one, gets here.
        closeConnections(false);
        throw StoreError("saved state " + path_ + ": " + e.what());
    } catch (...) {
        closeConnections(false);
        throw;
    }
}

void SqliteStore::configure() {
    // Each statement here writes: this is where a location that only looked usable fails.
    usePageSize();
    {
        Query mode(db_, path_, "PRAGMA journal_mode = WAL");
        if (!mode.next() || mode.text(0) != "wal")
            throw StoreError("cannot keep the saved state at " + path_ +
                             ": write-ahead logging is not available");
    }
    execute(db_, path_, "PRAGMA synchronous = NORMAL");
    execute(db_, path_, "PRAGMA wal_autocheckpoint = 0");
    // When the log starts over, the commit doing it truncates a file larger than this limit, and
    // truncating pages the checkpoint is still writing back costs that frame 10-20 ms. Commits are
    // held back before the log reaches kHoldCommitsPages, so only an unusual log (another program
    // holding a read open on the file) gets this large and is trimmed.
    const std::string sizeLimit =
        "PRAGMA journal_size_limit = " + std::to_string(2 * CheckpointWorker::kHoldCommitsPages * pageSize());
    execute(db_, path_, sizeLimit.c_str());
    execute(db_, path_, kCreateTable);
    keepRoomForCheckpoints();
    prepareStatements();
    worker_ = std::make_unique<CheckpointWorker>(path_, vfs_);
    sqlite3_wal_hook(db_, onWalCommit, this);
}

int SqliteStore::pageSize() const {
    Query q(db_, path_, "PRAGMA page_size");
    return q.next() ? static_cast<int>(q.integer(0)) : 4096;
}

void SqliteStore::usePageSize() {
    // A new file takes the page size before its first write. A file made with another one (SQLite's
    // default of 4 KB, before the store chose its own) is rebuilt once: the page size of a file in
    // WAL mode cannot change, so it leaves WAL, is rewritten whole with the new pages (VACUUM, in
    // one transaction: a kill or a full disk leaves it as it was) and goes back to WAL below.
    const std::string set = "PRAGMA page_size = " + std::to_string(kPageSize);
    execute(db_, path_, set.c_str());
    if (pageSize() == kPageSize) return;
    try {
        {
            Query mode(db_, path_, "PRAGMA journal_mode = DELETE");
            if (!mode.next() || mode.text(0) != "delete") throw StoreError("the log could not be closed");
        }
        execute(db_, path_, set.c_str());
        execute(db_, path_, "VACUUM");
    } catch (const StoreError& e) {
        // It keeps working with the pages it has; the next open tries again.
        warn_("saved state " + path_ + ": could not change to pages of " + std::to_string(kPageSize) +
              " bytes (" + e.what() + "); it keeps pages of " + std::to_string(pageSize()));
    }
}

void SqliteStore::keepRoomForCheckpoints() {
    // A checkpoint copies the log into the database file, which grows for every page it has not held
    // before; on a full disk that growth fails, the log can never be emptied and nothing more is
    // saved. So, while there is room, the file is given a reserve of free pages for the pages a
    // session adds (a blob written and dropped in one transaction leaves its pages free), and what
    // the log holds now (a new file's table, the last run's frames after a kill) is copied in. Both
    // are best effort: on a disk that is full already they fail and commits report it.
    int freePages = 0, pageSize = 4096;
    {
        Query q(db_, path_, "PRAGMA freelist_count");
        if (q.next()) freePages = static_cast<int>(q.integer(0));
    }
    {
        Query q(db_, path_, "PRAGMA page_size");
        if (q.next()) pageSize = static_cast<int>(q.integer(0));
    }
    if (freePages < kReservePages) {
        const std::string reserve =
            "BEGIN IMMEDIATE; CREATE TABLE farm_reserve (b); INSERT INTO farm_reserve VALUES (zeroblob(" +
            std::to_string((kReservePages - freePages) * (pageSize - 4)) +
            ")); DROP TABLE farm_reserve; COMMIT";
        if (sqlite3_exec(db_, reserve.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK &&
            !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    checkpointNow();
}

void SqliteStore::loadAll() {
    // Nothing reaches memory until every row has passed, so a broken file leaves the store empty.
    std::vector<std::pair<std::string, Value>> loaded;
    Query rows(db_, path_, "SELECT key, type, value FROM prefs");
    while (rows.next()) {
        if (rows.type(0) != SQLITE_TEXT || rows.type(1) != SQLITE_TEXT)
            throw BrokenDatabase("a row of prefs has no text key or type");
        std::string key = rows.text(0);
        const std::string type = rows.text(1);
        const int valueType = rows.type(2);
        if (type == kTypeNames[0] && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 v = rows.integer(2);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                throw BrokenDatabase("key " + key + " holds an integer out of 32-bit range");
            loaded.emplace_back(std::move(key), static_cast<std::int32_t>(v));
        } else if (type == kTypeNames[1] && valueType == SQLITE_FLOAT) {
            loaded.emplace_back(std::move(key), static_cast<float>(rows.real(2)));
        } else if (type == kTypeNames[1] && valueType == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            loaded.emplace_back(std::move(key), std::numeric_limits<float>::quiet_NaN());
        } else if (type == kTypeNames[2] && valueType == SQLITE_TEXT) {
            loaded.emplace_back(std::move(key), rows.text(2));
        } else {
            throw BrokenDatabase("key " + key + " has type '" + type +
                                 "' and a value that does not match it");
        }
    }
    for (auto& [key, value] : loaded) loadValue(std::move(key), std::move(value));
}

void SqliteStore::prepareStatements() {
    auto prepare = [this](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) fail(db_, rc, path_, sql);
        return stmt;
    };
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
    upsert_ = prepare(kUpsert);
    delete_ = prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = prepare("DELETE FROM prefs");
}

int SqliteStore::onWalCommit(void* self, sqlite3*, const char*, int walPages) {
    auto* store = static_cast<SqliteStore*>(self);
    store->walPages_ = walPages;
    if (store->worker_) store->worker_->logGrew(walPages);
    return SQLITE_OK;
}

void SqliteStore::commitFrame() {
    commitPending(true);
}

void SqliteStore::flush() {
    commitPending(false);
    // With synchronous=NORMAL a commit is safe from a killed process but not yet from a power cut;
    // the checkpoint syncs the log, off this thread.
    if (worker_) worker_->request();
}

void SqliteStore::commitPending(bool mayHold) {
    if (!db_ || !hasPendingChanges()) return;
    // The log starts over only once a checkpoint has copied all of it, and a PASSIVE checkpoint
    // never copies a commit made while it runs. When the log is long and a checkpoint is on its way,
    // the frame's changes wait in memory (for a few frames at most: as long as the checkpoint takes)
    // so that the next commit can start the log over; they go out together with the next frame's.
    if (mayHold && worker_ && walPages_ >= CheckpointWorker::kHoldCommitsPages &&
        worker_->checkpointPending())
        return;
    std::optional<CommitError> error = writePending();
    // The database is locked for a moment by the store's own worker (it checkpoints, or starts the
    // log over: CheckpointWorker::startingLog), whichever moment of it the commit met: the frame's
    // changes wait for the next frame, as when the log is long, for up to kBusyFramesHeld frames
    // in a row; a flush waits the milliseconds it takes. A lock held longer is another program's,
    // and fails as it always did.
    const bool busy = error && (error->rc & 0xff) == SQLITE_BUSY && worker_;
    if (busy && mayHold && busyFramesHeld_ < kBusyFramesHeld) {
        ++busyFramesHeld_;
        return;
    }
    for (int waited = 0; error && (error->rc & 0xff) == SQLITE_BUSY && worker_ && !mayHold && waited < 100;
         ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        error = writePending();
    }
    busyFramesHeld_ = 0;
    if (error && mayBeNoRoom(error->rc)) {
        // What fills the disk is the log: commits only append to it, and it starts over only after
        // a checkpoint. One that copies all of it into the database and empties it gives its room
        // back, so the frame can go out at once instead of waiting for the worker.
        if (checkpointNow()) error = writePending();
    }
    if (error) {
        // Keep the changes pending: the next frame tries again, and a disk that is full for a while
        // costs the game nothing it has not already got in memory.
        if (!commitFailing_)
            warn_("saved state " + path_ + ": commit failed, will retry every frame: " + error->message);
        commitFailing_ = true;
        return;
    }
    if (commitFailing_) warn_("saved state " + path_ + ": commits work again");
    commitFailing_ = false;
    ++commits_;
    clearPendingChanges();
}

std::optional<SqliteStore::CommitError> SqliteStore::writePending() {
    int rc = SQLITE_OK;
    // Runs one prepared statement to completion and leaves it ready for the next use.
    auto run = [&rc](sqlite3_stmt* stmt) {
        sqlite3_step(stmt);
        rc = sqlite3_reset(stmt);
        return rc == SQLITE_OK;
    };
    bool ok = run(begin_);
    if (ok && removedAllPending()) ok = run(deleteAll_);
    for (auto it = changedKeys().begin(); ok && it != changedKeys().end(); ++it) {
        const std::string& key = *it;
        const Value* value = find(key);
        if (!value) {
            if (removedAllPending()) continue; // already gone with every other row
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = run(delete_);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, kTypeNames[value->index()], -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(value)) {
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(value)) {
            if (std::isnan(*f))
                sqlite3_bind_null(upsert_, 3);
            else
                sqlite3_bind_double(upsert_, 3, *f); // every float is exactly a double
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = run(upsert_);
    }
    if (ok) ok = run(commit_);
    if (ok) return std::nullopt;
    CommitError error{rc, sqlite3_errmsg(db_)};
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    return error;
}

bool SqliteStore::checkpointNow() {
    for (int attempt = 0;; ++attempt) {
        int logPages = -1, copied = -1;
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logPages, &copied);
        if (rc == SQLITE_OK) {
            walPages_ = 0;
            return true;
        }
        // A checkpoint of the worker's keeps this one out (SQLite answers at once, without a busy
        // handler) for the milliseconds it runs: wait for it, so that whether a frame on a full disk
        // goes out does not depend on the worker's timing. Another program's read is not waited for.
        const bool workerBusy = worker_ && worker_->checkpointRunning();
        if (rc != SQLITE_BUSY || (attempt > 0 && !workerBusy)) return false;
        if (workerBusy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool SqliteStore::checkpointRunning() const {
    return worker_ && worker_->checkpointRunning();
}

std::uint64_t SqliteStore::checkpointsDone() const {
    return worker_ ? worker_->checkpointsDone() : checkpoints_;
}

void SqliteStore::close() {
    if (!db_) return;
    stopWorker();
    if (hasPendingChanges()) {
        // Checkpoint first: on a full disk the log holds the room that the last changes need, and
        // they must not be tried, fail and be dropped before it is given back.
        checkpointNow();
        commitPending(false);
        if (hasPendingChanges())
            warn_("saved state " + path_ + ": closed with " + std::to_string(changedKeys().size()) +
                  " changed keys that could not be saved");
    }
    closeConnections(true);
}

void SqliteStore::abandon() {
    clearPendingChanges();
    closeConnections(false);
}

void SqliteStore::stopWorker() {
    if (!worker_) return;
    worker_->stop();
    checkpoints_ = worker_->checkpointsDone();
    worker_.reset();
}

void SqliteStore::closeConnections(bool checkpoint) {
    stopWorker();
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (!db_) return;
    if (checkpoint) {
        // The worker keeps the log under its threshold, so this copies at most a few megabytes, once,
        // at quit; TRUNCATE leaves an empty log even if some other program still has the file open.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    } else {
        // Leave the log exactly as a killed process would: the next open has to recover it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

} // namespace farm
