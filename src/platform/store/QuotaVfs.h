// A SQLite file system that behaves like a small disk: writes past its size fail as a full disk does.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3_vfs;

namespace farm {

// What a full disk looks like to the store, without root, a loop device or a real small disk: a
// SQLite VFS registered under its own name (pass name() to SqliteStore::open) that hands every call
// to the default VFS and keeps the bytes of the files opened through it (the database, its log and
// journal; the shared-memory index is not counted) within `limit`. A write or truncation that would
// take the total past the limit fails with SQLITE_FULL and changes nothing, exactly what SQLite
// reports for ENOSPC or a short write; a file deleted through the VFS gives its bytes back. A file
// counts with the size it had when it was opened, even after it is closed, until it is deleted.
// Tests and `farm --disk-limit` runs use it; it is safe to share between threads (the checkpoint
// worker's connection goes through it too). Every connection using it must be closed before it is
// destroyed.
class QuotaVfs {
public:
    // Registers a VFS with a name of its own (not as the default one); throws StoreError when SQLite
    // has no default VFS to wrap or refuses the registration.
    explicit QuotaVfs(std::uint64_t limitBytes);
    ~QuotaVfs();
    QuotaVfs(const QuotaVfs&) = delete;
    QuotaVfs& operator=(const QuotaVfs&) = delete;

    const std::string& name() const { return name_; }

    // Takes effect at the next write; a limit below what the files hold already only stops growth.
    void setLimit(std::uint64_t limitBytes);
    // How a refused write fails: SQLITE_FULL by default (what SQLite makes of ENOSPC and of a short
    // write), or another code with the system error the VFS then reports (SQLITE_IOERR_WRITE with
    // ENOSPC, as some file systems and system calls give it).
    void refuseWith(int sqliteCode, int systemErrno = 0);
    std::uint64_t limit() const;
    // The bytes of the files it counts.
    std::uint64_t used() const;
    // How many writes and truncations were refused for room so far.
    std::uint64_t refusals() const;
    // The bytes written to the files it counts so far (what the store costs the disk; a benchmark
    // reads it with no limit set), and how many syncs were asked of them.
    std::uint64_t bytesWritten() const;
    std::uint64_t syncs() const;

    struct File; // one open file, as SQLite sees it (QuotaVfs.cpp)

private:
    struct Access; // the VFS and file callbacks (QuotaVfs.cpp)

    // Sizes by file name; files without a name (SQLite's temporary files) are not counted.
    std::map<std::string, std::uint64_t> sizes_;
    std::uint64_t limit_;
    std::uint64_t used_ = 0;
    std::uint64_t refusals_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t syncs_ = 0;
    int refusalCode_;
    int refusalErrno_ = 0;
    mutable std::mutex mutex_;

    std::string name_;
    sqlite3_vfs* base_ = nullptr;
    std::unique_ptr<sqlite3_vfs> vfs_;
};

} // namespace farm
