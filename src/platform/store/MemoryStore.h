// A saved-state store that keeps everything in memory and writes nothing to disk.
#pragma once

#include "platform/store/PrefStore.h"

namespace farm {

// Unit tests and scenario runs use it where the real file would only slow them down or leave files
// behind. Its commits only forget the record of changed keys, so it behaves like SqliteStore in every
// way a game part can observe while it runs.
class MemoryStore final : public PrefStore {
public:
    void commitFrame() override { clearPendingChanges(); }
    void flush() override { clearPendingChanges(); }
};

} // namespace farm
