// Loading and checking the notice table.
#include "core/NoticeTexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace farm {

namespace {

using nlohmann::json;

// The highest number allowed, itself included; the range check and its message both use it.
constexpr int kMaxId = 999;

// The whole-number test must come before the general one, since an integer passes both: 5 is "a
// whole number", 5.0 "a fractional number".
std::string typeName(const json& v) {
    if (v.is_number_integer()) return "a whole number";
    if (v.is_number()) return "a fractional number";
    if (v.is_string()) return "a text";
    if (v.is_boolean()) return "true or false";
    if (v.is_null()) return "null";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return v.type_name();
}

// Line and column (both from 1) of a byte offset, for parse errors.
std::string lineAndColumn(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A missing key is reported at the entry's path, because the field has no place of its own; a
// wrong type or a blank text is reported at the field, such as "$.notices[3].VNI".
std::string readText(const std::string& fileName, const std::string& path, const json& entry,
                     const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) throw NoticeTextsError(fileName, path, std::string("missing \"") + key + "\"");
    const std::string at = path + "." + key;
    if (!it->is_string()) throw NoticeTextsError(fileName, at, "expected a text, got " + typeName(*it));
    auto s = it->get<std::string>();
    // A text of spaces, tabs or line breaks alone counts as empty. Other texts are returned as
    // written, with outer spaces kept.
    if (s.find_first_not_of(" \t\r\n") == std::string::npos)
        throw NoticeTextsError(fileName, at, "the text is empty");
    return s;
}

} // namespace

// The base class is built first and only copies from the three strings; they are moved into the
// members after that, so the message is complete.
NoticeTextsError::NoticeTextsError(std::string file, std::string jsonPath, std::string reason)
    : std::runtime_error(file + ": " + jsonPath + ": " + reason), file_(std::move(file)),
      jsonPath_(std::move(jsonPath)), reason_(std::move(reason)) {}

// Opened as binary so that the byte offsets in parse errors match the file. An empty file gets
// through here and is refused by parse as invalid JSON.
NoticeTexts NoticeTexts::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw NoticeTextsError(file.string(), "$", "cannot open the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw NoticeTextsError(file.string(), "$", "cannot read the file");
    return parse(buffer.str(), file.string());
}

std::filesystem::path NoticeTexts::defaultFile(const std::filesystem::path& contentDir) {
    return contentDir / "texts" / "notices.json";
}

// Stops at the first problem and throws, so a caller gets either a fully checked table or none.
NoticeTexts NoticeTexts::parse(std::string_view text, const std::string& fileName) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // nlohmann's message is "[json.exception.parse_error.101] parse error at line 1, column 5: ...";
        // keep only its reason and give the position ourselves.
        auto colon = what.find(": ");
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        // The library counts bytes from 1 and lineAndColumn takes an offset from 0, hence the
        // minus one. A count of 0 is kept as 0, because subtracting would wrap the unsigned value.
        throw NoticeTextsError(fileName, "$",
                               "not valid JSON at " + lineAndColumn(text, e.byte ? e.byte - 1 : 0) + ": " +
                                   reason);
    } catch (const json::out_of_range& e) {
        // A number no type holds ("1e400"): nlohmann's message names it, with no position.
        std::string what = e.what();
        // Drops the library's bracketed exception tag and keeps the sentence after it.
        auto close = what.find("] ");
        throw NoticeTextsError(
            fileName, "$", "not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2)));
    }

    if (!doc.is_object()) throw NoticeTextsError(fileName, "$", "expected an object, got " + typeName(doc));
    // Unknown keys are looked for before the required one, so a misspelt "notice" is reported by
    // its own name and not as a missing "notices".
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "notices")
            throw NoticeTextsError(fileName, "$." + it.key(),
                                   "unknown key (the file holds only \"notices\")");
    auto list = doc.find("notices");
    if (list == doc.end()) throw NoticeTextsError(fileName, "$", "missing \"notices\"");
    if (!list->is_array())
        throw NoticeTextsError(fileName, "$.notices", "expected an array, got " + typeName(*list));

    NoticeTexts out;
    // Remembers at which index each number first appeared, so that the message about a duplicate
    // can point to it.
    std::map<int, std::size_t> firstIndex;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string path = "$.notices[" + std::to_string(i) + "]";
        if (!entry.is_object())
            throw NoticeTextsError(fileName, path, "expected an object, got " + typeName(entry));
        // As above, a misspelt key is named before the missing one is noticed.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "id" && it.key() != "VNI" && it.key() != "ENG")
                throw NoticeTextsError(fileName, path + "." + it.key(),
                                       "unknown key (a notice has \"id\", \"VNI\" and \"ENG\")");

        auto idIt = entry.find("id");
        if (idIt == entry.end()) throw NoticeTextsError(fileName, path, "missing \"id\"");
        if (!idIt->is_number_integer())
            throw NoticeTextsError(fileName, path + ".id", "expected a whole number, got " + typeName(*idIt));
        // Read wide and checked before narrowing: 4294967301 cut down to a 32-bit int could pass
        // as notice 5.
        const auto id64 = idIt->get<long long>();
        if (id64 < 0 || id64 > kMaxId)
            throw NoticeTextsError(fileName, path + ".id",
                                   "notice number " + std::to_string(id64) + " is outside 0 to " +
                                       std::to_string(kMaxId));
        const int id = static_cast<int>(id64);
        if (auto seen = firstIndex.find(id); seen != firstIndex.end())
            throw NoticeTextsError(fileName, path + ".id",
                                   "notice number " + std::to_string(id) + " is already given at $.notices[" +
                                       std::to_string(seen->second) + "]");
        firstIndex.emplace(id, i);

        mangThongBao n;
        n.VNI = readText(fileName, path, entry, "VNI");
        n.ENG = readText(fileName, path, entry, "ENG");
        // emplace would silently keep the first of two equal numbers, so the duplicate check has
        // to come before it.
        out.tb_.emplace(id, std::move(n));
    }
    return out;
}

// The pointer leads into the table itself, so it must not be used after the table is gone.
const mangThongBao* NoticeTexts::find(int id) const {
    auto it = tb_.find(id);
    return it == tb_.end() ? nullptr : &it->second;
}

std::vector<int> NoticeTexts::ids() const {
    std::vector<int> out;
    out.reserve(tb_.size());
    for (auto& [id, n] : tb_) out.push_back(id);
    return out;
}

// Goes through kShown, not the table: extra entries, such as 15 or 16, are not reported.
std::vector<int> NoticeTexts::missingShown() const {
    std::vector<int> out;
    for (int id : notice::kShown)
        if (!tb_.count(id)) out.push_back(id);
    return out;
}

} // namespace farm
