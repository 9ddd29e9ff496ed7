// Renames a broken saved-state file and its SQLite companions without ever replacing a file.
#include "platform/store/BrokenFile.h"

#include "platform/store/StoreError.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace farm {

namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool nameIsFree(const std::string& base) {
    if (exists(base)) return false;
    for (const char* suffix : kCompanions)
        if (exists(base + suffix)) return false;
    return true;
}

// Fails with EEXIST instead of replacing; falls back to a checked rename on file systems that do not
// support RENAME_NOREPLACE.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (exists(to)) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

[[noreturn]] void failMove(const std::string& from, const std::string& to, int err) {
    throw StoreError("cannot move the broken saved-state file " + from + " to " + to + ": " +
                     std::strerror(err));
}

} // namespace

std::string brokenFileName(const std::string& path, const std::tm& localTime) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    return path + ".broken-" + stamp;
}

std::string moveBrokenFileAside(const std::string& path, const std::tm& localTime) {
    const std::string base = brokenFileName(path, localTime);
    for (int n = 1;; ++n) {
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        if (!nameIsFree(target)) continue;
        if (renameNoReplace(path, target) != 0) {
            if (errno == EEXIST) continue; // taken between the check and the rename
            failMove(path, target, errno);
        }
        for (const char* suffix : kCompanions) {
            const std::string from = path + suffix;
            if (!exists(from)) continue;
            if (renameNoReplace(from, target + suffix) != 0) failMove(from, target + suffix, errno);
        }
        return target;
    }
}

} // namespace farm
