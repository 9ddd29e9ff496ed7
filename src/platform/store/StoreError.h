// The error the saved-state store throws when it cannot keep the game's state where it was asked to.
#pragma once

#include <stdexcept>
#include <string>

namespace farm {

// Thrown by SqliteStore::open when the location cannot be created or written (missing or read-only
// directory, a path that is not a file). A broken file is not an error: it is moved aside instead.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace farm
