// The fault-injecting SQLite VFS: the default VFS, with chosen writes, truncations or syncs failed.
#include "drills/FaultVfs.h"

#include <sqlite3.h>

#include <cstddef>
#include <new>
#include <stdexcept>

namespace farm::drills {

namespace {

// SQLite allocates vfs.szOsFile bytes per open file: this header, then the default VFS's file.
struct File {
    sqlite3_file io; // first: SQLite reads io.pMethods
    FaultVfs* owner;
    // Points into the same SQLite allocation, kRealOffset bytes past this header, so it is not
    // freed on its own.
    sqlite3_file* real;
};

constexpr std::size_t kAlign = alignof(std::max_align_t);
// Rounds the header up to the strictest alignment so the default VFS's file can start after it: a
// 24-byte header with 16-byte alignment gives (24 + 15) / 16 * 16 = 32.
constexpr std::size_t kRealOffset = (sizeof(File) + kAlign - 1) / kAlign * kAlign;

// SQLite looks a VFS up by name, so two instances alive together need different ones; the atomic
// step keeps the numbers distinct across threads.
std::atomic<int> nextNumber{1};

} // namespace

// Nested in FaultVfs so that the callbacks can reach its private members while keeping the plain
// function signatures SQLite calls. File callbacks go from the sqlite3_file to the real file, VFS
// callbacks from pAppData to the default VFS. Writes, truncations and syncs ask verdict first; the
// other callbacks forward at once.
struct FaultVfs::Access {
    static FaultVfs& of(sqlite3_vfs* vfs) { return *static_cast<FaultVfs*>(vfs->pAppData); }
    static File& of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return of(f).real; }
    static const sqlite3_io_methods& io(sqlite3_file* f) { return *real(f)->pMethods; }

    // The code this call fails with, or SQLITE_OK to let it through.
    static int verdict(sqlite3_file* f, bool write, bool grows, bool sync) {
        FaultVfs& v = *of(f).owner;
        // Read once, so a fault changed by another thread cannot alter the decision halfway
        // through.
        const Fault fault = v.fault_.load();
        int code = SQLITE_OK;
        switch (fault) {
            case Fault::None:
                return SQLITE_OK;
            case Fault::Full:
                code = write && grows ? SQLITE_FULL : SQLITE_OK;
                break;
            case Fault::WriteError:
                code = write ? SQLITE_IOERR_WRITE : SQLITE_OK;
                break;
            case Fault::SyncError:
                code = sync ? SQLITE_IOERR_FSYNC : SQLITE_OK;
                break;
            case Fault::ReadOnly:
                code = write ? SQLITE_READONLY : SQLITE_OK;
                break;
        }
        if (code == SQLITE_OK) return SQLITE_OK;
        // Reached just by calls the fault applies to, so other traffic does not use up the count.
        // After inject(fault, 2) the counter reads 2, then 1, and those calls pass; the third
        // reads 0 and fails, as do the ones after it while the count goes negative.
        if (v.untilFault_.fetch_sub(1) > 0) return SQLITE_OK;
        ++v.refused_;
        return code;
    }
    static bool grows(sqlite3_file* f, sqlite3_int64 end) {
        sqlite3_int64 size = 0;
        // A size that cannot be read counts as growth. Otherwise the end must lie past the current
        // size: in a 4096-byte file, 1024 bytes at 3072 end at 4096 and do not grow it, at 3073
        // they do.
        return io(f).xFileSize(real(f), &size) != SQLITE_OK || end > size;
    }

    static int close(sqlite3_file* f) { return io(f).xClose(real(f)); }
    static int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
        return io(f).xRead(real(f), buf, n, at);
    }
    static int write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
        if (int rc = verdict(f, true, grows(f, at + n), false)) return rc;
        return io(f).xWrite(real(f), buf, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (int rc = verdict(f, true, grows(f, size), false)) return rc;
        return io(f).xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) {
        if (int rc = verdict(f, false, false, true)) return rc;
        return io(f).xSync(real(f), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return io(f).xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return io(f).xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return io(f).xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out) { return io(f).xCheckReservedLock(real(f), out); }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return io(f).xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return io(f).xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) { return io(f).xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return io(f).xShmMap(real(f), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return io(f).xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { io(f).xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int del) { return io(f).xShmUnmap(real(f), del); }
    static int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return io(f).xFetch(real(f), at, n, out);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return io(f).xUnfetch(real(f), at, p); }

    // SQLite reads iVersion to know how far the table goes, so the shared-memory and mapping
    // entries are filled in just for the versions that have them.
    static sqlite3_io_methods table(int version) {
        sqlite3_io_methods m{};
        m.iVersion = version;
        m.xClose = close;
        m.xRead = read;
        m.xWrite = write;
        m.xTruncate = truncate;
        m.xSync = sync;
        m.xFileSize = fileSize;
        m.xLock = lock;
        m.xUnlock = unlock;
        m.xCheckReservedLock = checkReservedLock;
        m.xFileControl = fileControl;
        m.xSectorSize = sectorSize;
        m.xDeviceCharacteristics = deviceCharacteristics;
        if (version >= 2) {
            m.xShmMap = shmMap;
            m.xShmLock = shmLock;
            m.xShmBarrier = shmBarrier;
            m.xShmUnmap = shmUnmap;
        }
        if (version >= 3) {
            m.xFetch = fetch;
            m.xUnfetch = unfetch;
        }
        return m;
    }
    static const sqlite3_io_methods* methods(int version) {
        static const sqlite3_io_methods tables[3] = {table(1), table(2), table(3)};
        // Clamped to the three tables: version 0 uses the first, version 4 the third.
        return &tables[(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        FaultVfs& v = of(vfs);
        // SQLite hands over raw memory of szOsFile bytes. Placement new sets up the header with
        // io.pMethods null, which tells SQLite there is nothing to close if the open fails.
        File& f = *new (file) File{{nullptr}, &v, nullptr};
        f.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
        f.real->pMethods = nullptr;
        const int rc = v.base_->xOpen(v.base_, name, f.real, flags, outFlags);
        if (rc != SQLITE_OK) {
            // The default VFS may fail and still ask for xClose by having set pMethods. SQLite
            // sees the null in our header and will not make that call, so it is made here.
            if (f.real->pMethods) f.real->pMethods->xClose(f.real);
            return rc;
        }
        // Set last, and matched to the real file's version so that SQLite does not call a method
        // that file lacks.
        f.io.pMethods = methods(f.real->pMethods->iVersion);
        return SQLITE_OK;
    }
    // Forwarded calls pass the default VFS itself as their first argument, because its callbacks
    // expect their own structure and pAppData.
    static sqlite3_vfs* base(sqlite3_vfs* vfs) { return of(vfs).base_; }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        return base(vfs)->xDelete(base(vfs), name, syncDir);
    }
    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        return base(vfs)->xAccess(base(vfs), name, flags, out);
    }
    static int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
        return base(vfs)->xFullPathname(base(vfs), name, size, out);
    }
    static void* dlOpen(sqlite3_vfs* vfs, const char* name) { return base(vfs)->xDlOpen(base(vfs), name); }
    static void dlError(sqlite3_vfs* vfs, int size, char* out) { base(vfs)->xDlError(base(vfs), size, out); }
    static void (*dlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
        return base(vfs)->xDlSym(base(vfs), handle, symbol);
    }
    static void dlClose(sqlite3_vfs* vfs, void* handle) { base(vfs)->xDlClose(base(vfs), handle); }
    static int randomness(sqlite3_vfs* vfs, int size, char* out) {
        return base(vfs)->xRandomness(base(vfs), size, out);
    }
    static int sleep(sqlite3_vfs* vfs, int micros) { return base(vfs)->xSleep(base(vfs), micros); }
    static int currentTime(sqlite3_vfs* vfs, double* out) { return base(vfs)->xCurrentTime(base(vfs), out); }
    static int lastError(sqlite3_vfs* vfs, int size, char* out) {
        return base(vfs)->xGetLastError(base(vfs), size, out);
    }
    static int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
        return base(vfs)->xCurrentTimeInt64(base(vfs), out);
    }
};

FaultVfs::FaultVfs() : name_("farm-faults-" + std::to_string(nextNumber.fetch_add(1))) {
    base_ = sqlite3_vfs_find(nullptr);
    if (!base_) throw std::runtime_error("SQLite has no default file system");
    vfs_ = std::make_unique<sqlite3_vfs>();
    sqlite3_vfs& v = *vfs_;
    // Capped at 2, since version 3 adds the system-call methods, which are not filled in here.
    v.iVersion = base_->iVersion >= 2 ? 2 : 1;
    v.szOsFile = static_cast<int>(kRealOffset) + base_->szOsFile;
    v.mxPathname = base_->mxPathname;
    // SQLite keeps this pointer and not a copy, so name_ must stay unchanged while the VFS is
    // registered.
    v.zName = name_.c_str();
    v.pAppData = this;
    v.xOpen = Access::open;
    v.xDelete = Access::remove;
    v.xAccess = Access::access;
    v.xFullPathname = Access::fullPathname;
    v.xDlOpen = Access::dlOpen;
    v.xDlError = Access::dlError;
    v.xDlSym = Access::dlSym;
    v.xDlClose = Access::dlClose;
    v.xRandomness = Access::randomness;
    v.xSleep = Access::sleep;
    v.xCurrentTime = Access::currentTime;
    v.xGetLastError = Access::lastError;
    if (v.iVersion >= 2) v.xCurrentTimeInt64 = Access::currentTimeInt64;
    // The 0 leaves the default VFS in place, so connections that do not ask for this name are
    // unaffected and a later FaultVfs does not wrap this one.
    if (sqlite3_vfs_register(vfs_.get(), 0) != SQLITE_OK) throw std::runtime_error("SQLite refused " + name_);
}

FaultVfs::~FaultVfs() {
    // Runs before the members are destroyed, so SQLite lets go of vfs_ and its name while both
    // still exist.
    sqlite3_vfs_unregister(vfs_.get());
}

void FaultVfs::inject(Fault fault, int after) {
    // The count goes first: a thread that sees the new fault then finds its count already set.
    untilFault_ = after;
    fault_ = fault;
}

} // namespace farm::drills
