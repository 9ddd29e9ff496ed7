// The size-limited SQLite VFS: every call goes to the default VFS, writes past the limit fail.
#include "platform/store/QuotaVfs.h"

#include "platform/store/StoreError.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

namespace farm {

// SQLite allocates vfs.szOsFile bytes per open file: this header, then the default VFS's own file.
struct QuotaVfs::File {
    sqlite3_file io; // first: SQLite reads io.pMethods
    QuotaVfs* owner;
    std::string* name; // counted under this name; nullptr for a file without one
    // Points into the same allocation, kRealOffset bytes from its start, so it is never freed on
    // its own.
    sqlite3_file* real;
};

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
// Rounds the header up to the strictest alignment, because the default VFS puts its own struct
// there. With an alignment of 16, a header of 32 bytes stays 32 and one of 40 becomes 48.
constexpr std::size_t kRealOffset = (sizeof(QuotaVfs::File) + kAlign - 1) / kAlign * kAlign;

// Gives each instance in the process its own VFS name; SQLite looks a VFS up by name, so two must
// not share one.
std::atomic<int> nextNumber{1};

} // namespace

// Static functions, because SQLite's tables hold plain C function pointers; nested in QuotaVfs so
// that they can reach its private counters.
struct QuotaVfs::Access {
    static QuotaVfs& of(sqlite3_vfs* vfs) { return *static_cast<QuotaVfs*>(vfs->pAppData); }
    // The cast holds because open() builds the File at the very start of SQLite's memory and io is
    // its first member.
    static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* real(sqlite3_file* file) { return of(file).real; }
    static const sqlite3_io_methods& io(sqlite3_file* file) { return *real(file)->pMethods; }

    // Refuses growth past the limit; on success records the file's new size.
    template <class Write>
    static int grow(sqlite3_file* file, std::uint64_t start, std::uint64_t newEnd, bool setSize,
                    Write write) {
        File& f = of(file);
        if (!f.name) return write();
        QuotaVfs& q = *f.owner;
        // Held across the write itself, so that the check and the bookkeeping are one step: two
        // threads cannot both take the last free bytes.
        std::lock_guard lock(q.mutex_);
        // A name that is not in the map, such as one deleted while still open, starts from zero
        // here.
        std::uint64_t& size = q.sizes_[*f.name];
        // Only the growth counts. With a limit of 100, 90 used and a file of 40, a write ending at
        // 50 just fits and one ending at 51 is refused. Testing newEnd > size first keeps the
        // unsigned difference from wrapping, and lets overwrites and shrinking through even when
        // the total is already past a lowered limit.
        if (newEnd > size && q.used_ + (newEnd - size) > q.limit_) {
            ++q.refusals_;
            // The default VFS's xGetLastError reports errno, as it would after a failed write().
            if (q.refusalErrno_) errno = q.refusalErrno_;
            return q.refusalCode_;
        }
        const int rc = write();
        // Counts the whole write, overwritten bytes included; a truncation writes no data and is
        // left out.
        if (rc == SQLITE_OK && !setSize) q.written_ += newEnd - start;
        // A write inside the file leaves its size alone, while a truncation sets it in either
        // direction. A failed call changes neither total.
        if (rc == SQLITE_OK && (setSize || newEnd > size)) {
            // The old size is part of used_, so taking it off first cannot go below zero: 90 used,
            // with a file going from 40 to 50, gives 90 - 40 + 50 = 100.
            q.used_ = q.used_ - size + newEnd;
            size = newEnd;
        }
        return rc;
    }

    // The size the default VFS reports, after a call that may have changed it behind our back.
    static void refreshSize(sqlite3_file* file) {
        File& f = of(file);
        if (!f.name) return;
        sqlite3_int64 now = 0;
        // When the size cannot be read, the last known one stands. The limit is not checked here,
        // since these bytes are already in the file, so used_ may end up above it.
        if (io(file).xFileSize(real(file), &now) != SQLITE_OK || now < 0) return;
        std::lock_guard lock(f.owner->mutex_);
        std::uint64_t& size = f.owner->sizes_[*f.name];
        f.owner->used_ = f.owner->used_ - size + static_cast<std::uint64_t>(now);
        size = static_cast<std::uint64_t>(now);
    }

    // --- file methods ---
    static int close(sqlite3_file* file) {
        File& f = of(file);
        const int rc = io(file).xClose(f.real);
        // Only the name goes; the entry in sizes_ stays, because a closed file still takes up
        // room.
        delete f.name;
        f.name = nullptr;
        return rc;
    }
    static int read(sqlite3_file* file, void* buf, int amount, sqlite3_int64 offset) {
        return io(file).xRead(real(file), buf, amount, offset);
    }
    static int write(sqlite3_file* file, const void* buf, int amount, sqlite3_int64 offset) {
        const auto end = static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(amount);
        // A write that starts past the end counts the gap as used but not as written: 4096 bytes
        // at offset 8192 of an empty file make its size 12288 and add 4096 to written_.
        return grow(file, static_cast<std::uint64_t>(offset), end, false,
                    [&] { return io(file).xWrite(real(file), buf, amount, offset); });
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        return grow(file, 0, static_cast<std::uint64_t>(size), true,
                    [&] { return io(file).xTruncate(real(file), size); });
    }
    static int sync(sqlite3_file* file, int flags) {
        if (File& f = of(file); f.name) {
            // Released before the sync starts, so a slow disk does not hold up other threads'
            // writes. The sync is counted whether or not it succeeds.
            std::lock_guard lock(f.owner->mutex_);
            ++f.owner->syncs_;
        }
        return io(file).xSync(real(file), flags);
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return io(file).xFileSize(real(file), size);
    }
    static int lock(sqlite3_file* file, int level) { return io(file).xLock(real(file), level); }
    static int unlock(sqlite3_file* file, int level) { return io(file).xUnlock(real(file), level); }
    static int checkReservedLock(sqlite3_file* file, int* out) {
        return io(file).xCheckReservedLock(real(file), out);
    }
    static int fileControl(sqlite3_file* file, int op, void* arg) {
        const int rc = io(file).xFileControl(real(file), op, arg);
        // A size hint may make the default VFS extend the file itself.
        if (op == SQLITE_FCNTL_SIZE_HINT) refreshSize(file);
        return rc;
    }
    static int sectorSize(sqlite3_file* file) { return io(file).xSectorSize(real(file)); }
    static int deviceCharacteristics(sqlite3_file* file) {
        return io(file).xDeviceCharacteristics(real(file));
    }
    static int shmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
        return io(file).xShmMap(real(file), page, pageSize, extend, out);
    }
    static int shmLock(sqlite3_file* file, int offset, int n, int flags) {
        return io(file).xShmLock(real(file), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* file) { io(file).xShmBarrier(real(file)); }
    static int shmUnmap(sqlite3_file* file, int deleteFlag) {
        return io(file).xShmUnmap(real(file), deleteFlag);
    }
    static int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
        return io(file).xFetch(real(file), offset, amount, out);
    }
    static int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* p) {
        return io(file).xUnfetch(real(file), offset, p);
    }

    // One table per version of the default VFS's files, so SQLite never calls a method it lacks.
    static const sqlite3_io_methods* methods(int version) {
        // Built once, on first use, and kept for the life of the process, since open files hold
        // pointers into it.
        static const sqlite3_io_methods tables[3] = {table(1), table(2), table(3)};
        // Clamps the version to 1..3 and then makes it an index: 0 gives the first table, 5 the
        // last.
        return &tables[(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
    }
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
        // SQLite reads the shared-memory methods, which WAL normally needs, only from version 2
        // on, and the memory-mapping ones only from version 3.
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

    // --- VFS methods ---
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        QuotaVfs& q = of(vfs);
        // SQLite hands over raw memory of vfs.szOsFile bytes.
        File& f = *new (file) File{{nullptr}, &q, nullptr, nullptr};
        f.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
        // The memory is raw, so this is cleared first; afterwards a non-null value means that the
        // default VFS set it.
        f.real->pMethods = nullptr;
        // The name is passed on as the same pointer, because a sqlite3_filename can carry URI
        // parameters behind its terminator that a copied string would lose.
        const int rc = q.base_->xOpen(q.base_, name, f.real, flags, outFlags);
        if (rc != SQLITE_OK) {
            // A file the default VFS half-opened still wants its close.
            if (f.real->pMethods) f.real->pMethods->xClose(f.real);
            // io.pMethods is still nullptr, which tells SQLite not to call xClose on this file; no
            // name has been allocated yet either.
            return rc;
        }
        // A delete-on-close file disappears without a call to xDelete, so its bytes would never be
        // given back if they were counted.
        if (name && !(flags & SQLITE_OPEN_DELETEONCLOSE)) {
            // On the heap because SQLite releases the File's memory without running a destructor;
            // close() deletes it. It must be set before refreshSize, which ignores files without a
            // name.
            f.name = new std::string(name);
            refreshSize(file);
        }
        f.io.pMethods = methods(f.real->pMethods->iVersion);
        return SQLITE_OK;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        QuotaVfs& q = of(vfs);
        const int rc = q.base_->xDelete(q.base_, name, syncDir);
        // A file that was already gone holds no room either, so its entry is dropped as well.
        if (rc == SQLITE_OK || rc == SQLITE_IOERR_DELETE_NOENT) {
            std::lock_guard lock(q.mutex_);
            if (auto it = q.sizes_.find(name); it != q.sizes_.end()) {
                q.used_ -= it->second;
                q.sizes_.erase(it);
            }
        }
        return rc;
    }
    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        // The default VFS receives itself as first argument, here and in the forwarders below,
        // because its functions expect their own sqlite3_vfs and not this one.
        return of(vfs).base_->xAccess(of(vfs).base_, name, flags, out);
    }
    static int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
        return of(vfs).base_->xFullPathname(of(vfs).base_, name, size, out);
    }
    static void* dlOpen(sqlite3_vfs* vfs, const char* name) {
        return of(vfs).base_->xDlOpen(of(vfs).base_, name);
    }
    static void dlError(sqlite3_vfs* vfs, int size, char* out) {
        of(vfs).base_->xDlError(of(vfs).base_, size, out);
    }
    static void (*dlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
        return of(vfs).base_->xDlSym(of(vfs).base_, handle, symbol);
    }
    static void dlClose(sqlite3_vfs* vfs, void* handle) { of(vfs).base_->xDlClose(of(vfs).base_, handle); }
    static int randomness(sqlite3_vfs* vfs, int size, char* out) {
        return of(vfs).base_->xRandomness(of(vfs).base_, size, out);
    }
    static int sleep(sqlite3_vfs* vfs, int micros) { return of(vfs).base_->xSleep(of(vfs).base_, micros); }
    static int currentTime(sqlite3_vfs* vfs, double* out) {
        return of(vfs).base_->xCurrentTime(of(vfs).base_, out);
    }
    static int lastError(sqlite3_vfs* vfs, int size, char* out) {
        return of(vfs).base_->xGetLastError(of(vfs).base_, size, out);
    }
    static int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
        return of(vfs).base_->xCurrentTimeInt64(of(vfs).base_, out);
    }
};

QuotaVfs::QuotaVfs(std::uint64_t limitBytes)
    : limit_(limitBytes), refusalCode_(SQLITE_FULL),
      name_("farm-quota-" + std::to_string(nextNumber.fetch_add(1))) {
    // A null name asks SQLite for its default VFS.
    base_ = sqlite3_vfs_find(nullptr);
    if (!base_) throw StoreError("SQLite has no default file system to limit");
    vfs_ = std::make_unique<sqlite3_vfs>();
    sqlite3_vfs& v = *vfs_;
    // Versions 1 and 2 only: the system-call overrides of version 3 are the default VFS's business.
    v.iVersion = base_->iVersion >= 2 ? 2 : 1;
    // Room for both parts of an open file: a 32-byte header and a default VFS asking for 120 make
    // 152.
    v.szOsFile = static_cast<int>(kRealOffset) + base_->szOsFile;
    v.mxPathname = base_->mxPathname;
    // SQLite keeps this pointer, so name_ must not change while the VFS is registered.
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
    // The default VFS has this method only from version 2 on, the same condition that set
    // v.iVersion.
    if (v.iVersion >= 2) v.xCurrentTimeInt64 = Access::currentTimeInt64;
    // Comes last, since other threads can find the VFS as soon as it is registered; the 0 keeps it
    // from becoming the default.
    if (sqlite3_vfs_register(vfs_.get(), 0) != SQLITE_OK)
        throw StoreError("SQLite refused the file system " + name_);
}

QuotaVfs::~QuotaVfs() {
    // Must run before the members go: SQLite's list still points at vfs_ and, through it, at
    // name_.
    sqlite3_vfs_unregister(vfs_.get());
}

void QuotaVfs::setLimit(std::uint64_t limitBytes) {
    std::lock_guard lock(mutex_);
    limit_ = limitBytes;
}

void QuotaVfs::refuseWith(int sqliteCode, int systemErrno) {
    // Both values change under one lock, so a refusal never pairs a new code with an old errno. An
    // errno of 0 leaves the thread's errno as it is.
    std::lock_guard lock(mutex_);
    refusalCode_ = sqliteCode;
    refusalErrno_ = systemErrno;
}

std::uint64_t QuotaVfs::limit() const {
    std::lock_guard lock(mutex_);
    return limit_;
}

std::uint64_t QuotaVfs::used() const {
    // The result can exceed limit(), after the limit was lowered or a large file was opened.
    std::lock_guard lock(mutex_);
    return used_;
}

std::uint64_t QuotaVfs::refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
}

std::uint64_t QuotaVfs::bytesWritten() const {
    // A page written twice counts twice, so this can be far more than used().
    std::lock_guard lock(mutex_);
    return written_;
}

std::uint64_t QuotaVfs::syncs() const {
    std::lock_guard lock(mutex_);
    return syncs_;
}

} // namespace farm
