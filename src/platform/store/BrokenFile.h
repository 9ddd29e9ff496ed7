// Moving a saved-state file that cannot be used out of the way, under a name that says when.
#pragma once

#include <ctime>
#include <string>

namespace farm {

// "NAME.broken-YYYYMMDD-HHMMSS" for `path` NAME at `localTime`.
std::string brokenFileName(const std::string& path, const std::tm& localTime);

// Renames `path`, with its -wal, -shm and -journal files when present, to the first free name among
// brokenFileName(), then the same followed by -2, -3 ...; an existing file is never replaced. The
// companions must travel with it: a -wal left behind would be replayed into the fresh store. Returns
// the new name of `path`; throws StoreError when a rename fails.
std::string moveBrokenFileAside(const std::string& path, const std::tm& localTime);

} // namespace farm
