// The saved-state store: integers, floats and strings under text keys, read from memory.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace farm {

enum class PrefType { Int, Float, String };

// One key and its value, as listed by PrefStore::entries(); only the field of `type` is meaningful.
struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

// Every part of the game keeps its state here and nowhere else, writing a value the moment it
// changes and reading it back when it needs it. All keys live in memory, so reads and writes cost a
// map lookup and never touch the disk; the base also remembers which keys changed since the last
// commit, so a persistent store only has to write those. The main loop calls commitFrame() once per
// frame; flush() is for the moments when the game must not lose anything (going to the background,
// quitting). SqliteStore is the game's store; MemoryStore serves tests and scenario runs.
class PrefStore {
public:
    virtual ~PrefStore();

    // A missing key, or a key holding another type, reads as 0, 0.0f or "".
    std::int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // A write replaces the key's value and type, and is visible to every later read at once.
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Writes the entry's key with its value and type; a list of them (what entries() gives,
    // from another store say) in order.
    void setEntry(const PrefEntry& entry);
    void setEntries(const std::vector<PrefEntry>& entries);

    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void removeAll();

    // The keys starting with `prefix`, sorted by key.
    std::vector<PrefEntry> entries(std::string_view prefix = {}) const;
    std::size_t size() const { return values_.size(); }

    // Commits what changed this frame; the main loop calls it once per frame.
    virtual void commitFrame() = 0;
    // Commits now: the game's own flush, going to the background, quitting.
    virtual void flush() = 0;
    // True while changes cannot be saved (commits fail, a full disk say) and are waiting in memory;
    // the game polls it to tell the player. A store without a disk never fails.
    virtual bool savingFails() const { return false; }

protected:
    using Value = std::variant<std::int32_t, float, std::string>; // index matches PrefType

    // What a commit has to write: whether removeAll() happened, then the keys written or removed
    // after it (a changed key missing from the map was removed).
    bool hasPendingChanges() const { return removedAll_ || !changed_.empty(); }
    bool removedAllPending() const { return removedAll_; }
    const std::set<std::string, std::less<>>& changedKeys() const { return changed_; }
    const Value* find(std::string_view key) const;

    // Forgets the pending changes once they are stored (or deliberately dropped).
    void clearPendingChanges();
    // Puts a key read from storage into memory without marking it changed.
    void loadValue(std::string key, Value value);

private:
    void write(std::string_view key, Value value);
    void markChanged(std::string_view key);

    // Looked up by hash: a big farm's start reads thousands of its keys. entries() sorts.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const noexcept { return std::hash<std::string_view>{}(k); }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    std::set<std::string, std::less<>> changed_;
    bool removedAll_ = false;
};

} // namespace farm
