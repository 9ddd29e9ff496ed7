// Checked reading of the game's JSON content: every value knows its file and JSON path, so a
// broken file is one error saying where and why ("catalogues/DataNongSan.json: /data/3/time: ...").
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>

namespace farm::jsonread {

using Json = nlohmann::json;
// Throws the loader's own error type with the message; never returns.
using Fail = void (*)(const std::string& message);

constexpr int kIntMax = std::numeric_limits<std::int32_t>::max();

// "a string", "an array", "a number with a fraction", ... for "expected X, found Y".
std::string typeName(const Json& j);
// Parses a whole file; a syntax error fails with "FILE: line L, column C: invalid JSON: reason".
Json parseDocument(const std::string& text, const std::string& file, Fail fail);

// One value at a known place in a known file, with the checked readers of its kinds. It refers
// to the file name and the value, which outlive it.
class Value {
public:
    Value(const std::string& file, const Json& j, std::string path, Fail fail)
        : file_(file), j_(j), path_(std::move(path)), fail_(fail) {}

    [[noreturn]] void fail(const std::string& reason) const;

    const Json& raw() const { return j_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    Fail failer() const { return fail_; }

    int integer(int min, int max = kIntMax) const;
    float number(float min, float max) const;
    bool boolean() const;
    std::string text(bool allowEmpty = false) const;
    // "emoji:<glyph>" or "svg:<name>" with a lower-case name.
    std::string picture() const;
    void forEach(const std::function<void(const Value&, int)>& fn) const;
    // An array of exactly `n` elements, each read by `fn`.
    void tuple(std::size_t n, const std::function<void(const Value&, int)>& fn) const;

private:
    const std::string& file_;
    const Json& j_;
    std::string path_;
    Fail fail_;
};

// An object whose fields are read one by one; done() rejects fields nobody read (typing mistakes).
class Object {
public:
    explicit Object(const Value& v);

    Value field(const std::string& key);
    bool has(const std::string& key) const { return v_.raw().contains(key); }
    int integer(const std::string& key, int min, int max = kIntMax) { return field(key).integer(min, max); }
    std::string text(const std::string& key) { return field(key).text(); }
    std::string picture(const std::string& key) { return field(key).picture(); }
    // Reads a sub-object with `fn` and checks it has nothing else.
    void object(const std::string& key, const std::function<void(Object&)>& fn);
    // Reads an array of objects, each checked the same way.
    void objects(const std::string& key, const std::function<void(Object&, const Value&)>& fn);
    void done() const;
    const Value& value() const { return v_; }

private:
    const Value& v_;
    std::set<std::string> read_;
};

} // namespace farm::jsonread
