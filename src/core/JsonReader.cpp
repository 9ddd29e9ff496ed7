/*
 * Parses JSON text and reads it through checks that report the first problem through the caller's
 * Fail function. Parsing yields a document; a Value pairs one element of it with its path, and
 * each step down into an array or object extends that path. An Object also remembers which fields
 * were asked for, so that the closing check can reject the others. Control leaves a failed check
 * by the exception Fail throws, so the code after a check relies on it having passed.
 */
#include "core/JsonReader.h"

#include <cstdlib>
#include <sstream>

namespace farm::jsonread {

std::string typeName(const Json& j) {
    // Tested first because is_number() is true for fractions as well.
    if (j.is_number_float()) return "a number with a fraction";
    if (j.is_number()) return "a number";
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        default:
            return "a value";
    }
}

namespace {

std::string position(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string reasonOf(const Json::parse_error& e) {
    // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 5: <reason>".
    std::string what = e.what();
    // The search starts at "parse error" with a space, which skips the bracketed prefix, spelled
    // with an underscore. If either text is absent, the general message is used.
    auto colon = what.find(": ", what.find("parse error"));
    return colon == std::string::npos ? "invalid JSON" : "invalid JSON: " + what.substr(colon + 2);
}

} // namespace

Json parseDocument(const std::string& text, const std::string& file, Fail fail) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        fail(file + ": " + position(text, e.byte) + ": " + reasonOf(e));
    } catch (const Json::out_of_range& e) {
        // A number no type holds ("1e400") stops nlohmann's parse with an error of another kind,
        // which tells no position: "[json.exception.out_of_range.406] number overflow parsing '1e400'".
        const std::string what = e.what();
        const auto close = what.find("] ");
        fail(file + ": invalid JSON: " + (close == std::string::npos ? what : what.substr(close + 2)));
    }
    std::abort(); // fail never returns
}

void Value::fail(const std::string& reason) const {
    // The root of the document has an empty path and is shown as "/".
    fail_(file_ + ": " + (path_.empty() ? "/" : path_) + ": " + reason);
    std::abort(); // fail_ never returns
}

int Value::integer(int min, int max) const {
    if (!j_.is_number_integer()) fail("expected an integer, found " + typeName(j_));
    // Read as 64 bits so that 3000000000, too large for an int, is still compared and reported
    // with its real value.
    std::int64_t v = j_.get<std::int64_t>();
    if (v < min || v > max) {
        // A max of kIntMax means the caller set no upper limit, so the message names the lower one
        // alone.
        std::string range = max == kIntMax ? "at least " + std::to_string(min)
                                           : std::to_string(min) + " to " + std::to_string(max);
        fail(std::to_string(v) + " is out of range (" + range + ")");
    }
    return static_cast<int>(v);
}

float Value::number(float min, float max) const {
    if (!j_.is_number()) fail("expected a number, found " + typeName(j_));
    double v = j_.get<double>();
    // Checked as a double, before narrowing to float; the negated form also refuses NaN.
    if (!(v >= min && v <= max)) {
        // A stream prints 0.5 where std::to_string would print 0.500000.
        std::ostringstream s;
        s << v << " is out of range (" << min << " to " << max << ")";
        fail(s.str());
    }
    return static_cast<float>(v);
}

bool Value::boolean() const {
    if (!j_.is_boolean()) fail("expected a boolean, found " + typeName(j_));
    return j_.get<bool>();
}

std::string Value::text(bool allowEmpty) const {
    if (!j_.is_string()) fail("expected a string, found " + typeName(j_));
    std::string s = j_.get<std::string>();
    if (!allowEmpty && s.empty()) fail("must not be empty");
    return s;
}

// Checks the form of the id, not that such a picture exists. Each size test demands something
// after the prefix, and an svg name is limited to lower-case letters, digits and underscores:
// "svg:Tree" fails at its "T".
std::string Value::picture() const {
    std::string s = text();
    bool emoji = s.rfind("emoji:", 0) == 0 && s.size() > 6;
    bool svg = s.rfind("svg:", 0) == 0 && s.size() > 4 &&
               s.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_", 4) == std::string::npos;
    if (!emoji && !svg) fail("\"" + s + "\" is not a picture id (emoji:<glyph> or svg:<name>)");
    return s;
}

void Value::forEach(const std::function<void(const Value&, int)>& fn) const {
    if (!j_.is_array()) fail("expected an array, found " + typeName(j_));
    // The Value handed to fn is a temporary that ends with the call, so fn must not keep a
    // reference to it or an Object built on it.
    for (std::size_t i = 0; i < j_.size(); ++i)
        fn(Value(file_, j_[i], path_ + "/" + std::to_string(i), fail_), int(i));
}

void Value::tuple(std::size_t n, const std::function<void(const Value&, int)>& fn) const {
    if (!j_.is_array()) fail("expected an array, found " + typeName(j_));
    // The length is checked before the first element is read, so fn sees no part of an array of
    // the wrong size.
    if (j_.size() != n)
        fail("expected " + std::to_string(n) + " elements, found " + std::to_string(j_.size()));
    forEach(fn);
}

Object::Object(const Value& v) : v_(v) {
    if (!v.raw().is_object()) v.fail("expected an object, found " + typeName(v.raw()));
}

// Marks the key as read once it is found. has() does not mark it, so an optional field that is
// present must still be fetched through here or done() will reject it.
Value Object::field(const std::string& key) {
    auto it = v_.raw().find(key);
    if (it == v_.raw().end()) v_.fail("missing field \"" + key + "\"");
    read_.insert(key);
    return Value(v_.file(), *it, v_.path() + "/" + key, v_.failer());
}

void Object::object(const std::string& key, const std::function<void(Object&)>& fn) {
    // Object holds a reference to its Value, so the Value needs a name that lives until done() has
    // run.
    Value v = field(key);
    Object o(v);
    fn(o);
    o.done();
}

void Object::objects(const std::string& key, const std::function<void(Object&, const Value&)>& fn) {
    field(key).forEach([&](const Value& v, int) {
        // Each element gets its own Object, so a field read in one does not count as read in the
        // next.
        Object o(v);
        fn(o, v);
        o.done();
    });
}

// Must come after the last field is read; it stops at the first field that was not asked for.
void Object::done() const {
    for (auto it = v_.raw().begin(); it != v_.raw().end(); ++it)
        if (!read_.count(it.key())) v_.fail("unknown field \"" + it.key() + "\"");
}

} // namespace farm::jsonread
