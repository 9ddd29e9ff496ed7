// A SQLite file system for tests that fails the writes it is told to: a full disk, I/O errors, a
// file turned read-only.
#pragma once

#include <atomic>
#include <memory>
#include <string>

struct sqlite3_vfs;

namespace farm::drills {

// Registered under a name of its own (pass name() to SqliteStore::open, or to the scenario runner's
// `vfs`), it hands every call to the default VFS, and while a fault is set fails the calls of that
// fault with its code: from the `after`-th such call on (0: the very next), until heal(). Safe to
// share between threads (the store's checkpoint worker writes through it too). Every connection
// using it must be closed before it is destroyed.
class FaultVfs {
public:
    enum class Fault {
        None,
        Full,       // a write or truncation that would make a file longer: SQLITE_FULL (ENOSPC)
        WriteError, // every write and truncation: SQLITE_IOERR_WRITE (EIO)
        SyncError,  // every sync: SQLITE_IOERR_FSYNC
        ReadOnly,   // every write and truncation: SQLITE_READONLY (the file or folder turned read-only)
    };

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    const std::string& name() const { return name_; }
    void inject(Fault fault, int after = 0);
    void heal() { inject(Fault::None); }
    // Calls failed so far.
    long long refused() const { return refused_; }

    struct Access; // the callbacks (FaultVfs.cpp)

private:
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> untilFault_{0};
    std::atomic<long long> refused_{0};
    std::string name_;
    sqlite3_vfs* base_ = nullptr;
    std::unique_ptr<sqlite3_vfs> vfs_;
};

} // namespace farm::drills
