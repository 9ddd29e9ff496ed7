// The in-memory half of the saved-state store: values, typed reads, and the record of what changed.
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <bit>

namespace farm {

namespace {

// Floats compare by their bits so that writing -0.0 over 0.0 (or one NaN over another) is stored.
bool sameValue(const std::variant<std::int32_t, float, std::string>& a,
               const std::variant<std::int32_t, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace

PrefStore::~PrefStore() = default;

const PrefStore::Value* PrefStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::int32_t PrefStore::getInt(std::string_view key) const {
    const Value* v = find(key);
    const std::int32_t* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : 0;
}

float PrefStore::getFloat(std::string_view key) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

std::string PrefStore::getString(std::string_view key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

void PrefStore::setInt(std::string_view key, std::int32_t value) {
    write(key, value);
}
void PrefStore::setFloat(std::string_view key, float value) {
    write(key, value);
}
void PrefStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

bool PrefStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefStore::setEntry(const PrefEntry& e) {
    if (e.type == PrefType::Int)
        setInt(e.key, e.i);
    else if (e.type == PrefType::Float)
        setFloat(e.key, e.f);
    else
        setString(e.key, e.s);
}

void PrefStore::setEntries(const std::vector<PrefEntry>& entries) {
    for (const PrefEntry& e : entries) setEntry(e);
}

void PrefStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markChanged(key);
}

void PrefStore::removeAll() {
    values_.clear();
    // Everything written before is gone with the single DELETE of all rows; only what is written
    // after this point needs its own statement.
    changed_.clear();
    removedAll_ = true;
}

std::vector<PrefEntry> PrefStore::entries(std::string_view prefix) const {
    std::vector<PrefEntry> out;
    for (const auto& [key, value] : values_) {
        if (!key.starts_with(prefix)) continue;
        PrefEntry e;
        e.key = key;
        e.type = static_cast<PrefType>(value.index());
        if (const auto* i = std::get_if<std::int32_t>(&value)) e.i = *i;
        if (const auto* f = std::get_if<float>(&value)) e.f = *f;
        if (const auto* s = std::get_if<std::string>(&value)) e.s = *s;
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

void PrefStore::clearPendingChanges() {
    changed_.clear();
    removedAll_ = false;
}

void PrefStore::loadValue(std::string key, Value value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

void PrefStore::write(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Timers rewrite the same values every second; an unchanged value costs no disk write.
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    markChanged(key);
}

void PrefStore::markChanged(std::string_view key) {
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

} // namespace farm
