// Parsing and checking of scenario lines.
#include "app/ScenarioScript.h"

#include "platform/ads/StandInPolicy.h"
#include "platform/time/DeviceClock.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace farm {

namespace {

using Op = ScenarioCommand::Op;

// The blanks `words` splits on (a line of form feeds alone is blank, and holds no verb).
constexpr const char* kBlanks = " \t\r\v\f";

// Strips kBlanks from both ends and leaves inner blanks alone; a string made only of blanks comes
// back empty. parse() relies on that: a line that survives trimming holds at least one word, so
// w[0] exists.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

// Splits on runs of whitespace, so a word is never empty and two spaces in a row count as one
// separator. Arguments whose spacing matters are therefore cut from `rest` in parseArguments
// instead.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Succeeds only when strtod consumed the whole string, so "12px" fails. The empty check is needed
// because strtod would stop at the start, which is also the end, and "" would pass as 0. Words
// such as "nan" and "inf" are accepted here; finite() is the stricter form.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// A time, a count or a point: a number that is finite ("nan", "inf" and "1e999" are none).
bool finite(const std::string& s, double& out) {
    return number(s, out) && std::isfinite(out);
}

// Takes a plain decimal with an optional minus. from_chars skips no blanks and accepts no '+', and
// a value beyond long long gives an error code. On failure `out` is left unset, so callers test
// the result before they read it.
bool integer(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

// Points lie within this of the origin, so they convert to float and stay far from its limits.
constexpr double kFarthestPoint = 1e9;
// A wheel turns at most this many notches at once (the event carries them as a float).
constexpr double kMostNotches = 1000;
// A wait is at most a year of game time, a frame count at most a year of frames.
constexpr double kLongestWait = 366.0 * 24 * 3600;

// Reads "X,Y" split at the first comma; "1,2,3" fails because "2,3" is not a number. The outputs
// are written only after both halves pass, so a failure leaves x and y as they were.
bool pair(const std::string& s, float& x, float& y) {
    auto comma = s.find(',');
    double a, b;
    if (comma == std::string::npos || !finite(s.substr(0, comma), a) || !finite(s.substr(comma + 1), b) ||
        std::abs(a) > kFarthestPoint || std::abs(b) > kFarthestPoint)
        return false;
    x = static_cast<float>(a);
    y = static_cast<float>(b);
    return true;
}

// Sorts a word into one of the three target kinds by its prefix, so a name beginning with "@" or
// "screen:" is read as a point and can't address a node. On failure it sets `why` and returns
// false through the comma operator. Whether a named node exists is not checked here, as no game is
// at hand while parsing.
bool target(const std::string& w, ScenarioTarget& t, std::string& why) {
    t.text = w;
    if (w.starts_with("@")) {
        t.kind = ScenarioTarget::Kind::World;
        if (!pair(w.substr(1), t.x, t.y)) return why = "a world point is written @X,Y", false;
        return true;
    }
    if (w.starts_with("screen:")) {
        t.kind = ScenarioTarget::Kind::Screen;
        if (!pair(w.substr(7), t.x, t.y)) return why = "a screen point is written screen:X,Y", false;
        return true;
    }
    // Each step of a child path needs a name: "/a", "a/" and "a//b" are refused, while "a/b"
    // passes.
    if (w.empty() || w.front() == '/' || w.back() == '/' || w.find("//") != std::string::npos)
        return why = "'" + w + "' is not an object name or child path", false;
    t.kind = ScenarioTarget::Kind::Node;
    t.path = w;
    return true;
}

// The one table from spelling to Op, built on first use and shared afterwards. A new command needs
// an entry here as well as its enumerator and a case in parseArguments; without the entry its
// lines stop the parse as unknown.
const std::map<std::string, Op>& verbs() {
    static const std::map<std::string, Op> v = {
        {"start", Op::Start},
        {"quit", Op::Quit},
        {"kill", Op::Kill},
        {"restart", Op::Restart},
        {"clock", Op::Clock},
        {"lang", Op::Lang},
        {"screen", Op::Screen},
        {"fresh", Op::Fresh},
        {"wait", Op::Wait},
        {"frames", Op::Frames},
        {"tap", Op::Tap},
        {"press", Op::Press},
        {"move", Op::Move},
        {"release", Op::Release},
        {"back", Op::Back},
        {"open", Op::Open},
        {"drag", Op::Drag},
        {"set", Op::Set},
        {"delete", Op::Delete},
        {"dump", Op::Dump},
        {"expect", Op::Expect},
        {"expect-missing", Op::ExpectMissing},
        {"expect-shown", Op::ExpectShown},
        {"expect-hidden", Op::ExpectHidden},
        {"expect-absent", Op::ExpectAbsent},
        {"expect-text", Op::ExpectText},
        {"expect-picture", Op::ExpectPicture},
        {"expect-notice", Op::ExpectNotice},
        {"expect-camera", Op::ExpectCamera},
        {"expect-over", Op::ExpectOver},
        {"expect-on-screen", Op::ExpectOnScreen},
        {"expect-size", Op::ExpectSize},
        {"expect-apart", Op::ExpectApart},
        {"wheel", Op::Wheel},
        {"shot", Op::Shot},
        {"video", Op::Video},
    };
    return v;
}

// Fills `c` from the words after the verb; returns an explanation when the line is malformed.
std::string parseArguments(ScenarioCommand& c, const std::vector<std::string>& w, const std::string& rest) {
    // The verb itself is w[0], so w must not be empty, or this unsigned subtraction would wrap.
    // Arguments are w[1] to w[argc], and the cases below check argc before they index.
    auto argc = w.size() - 1;
    auto need = [&](std::size_t n, const char* usage) -> std::string {
        return argc == n ? std::string{} : std::string("usage: ") + usage;
    };
    std::string why;
    switch (c.op) {
        case Op::Start:
            if (argc == 1 && w[1] == "loading") {
                c.key = w[1];
                return {};
            }
            return need(0, "start [loading]");
        case Op::Quit:
        case Op::Kill:
        case Op::Restart:
        case Op::Fresh:
        case Op::Release:
        case Op::Back:
            return need(0, (w[0] + " takes no arguments").c_str());
        case Op::Clock: {
            if (argc != 1) return "usage: clock YYYY-MM-DDTHH:MM:SS";
            LocalDateTime t;
            if (!LocalDateTime::parse(w[1], t))
                return "'" + w[1] + "' is not a valid YYYY-MM-DDTHH:MM:SS moment";
            // The parsed moment only proves that the text is valid and is then dropped; the
            // command carries the text.
            c.value = w[1];
            return {};
        }
        case Op::Lang:
            if (argc != 1 || (w[1] != "vi" && w[1] != "en")) return "usage: lang vi|en";
            c.key = w[1];
            return {};
        case Op::Screen: {
            long long a, b;
            auto x = argc == 1 ? w[1].find('x') : std::string::npos;
            // With a wrong argument count x is npos, and the short circuit keeps w[1] from being
            // read. For "1280x720" x is 4, giving a = 1280 and b = 720. The range test comes last
            // since a and b hold values only once both integer() calls succeed, and it also makes
            // the casts to int lossless.
            if (x == std::string::npos || !integer(w[1].substr(0, x), a) || !integer(w[1].substr(x + 1), b) ||
                a < 16 || b < 16 || a > 16384 || b > 16384)
                return "usage: screen WxH (device pixels, 16 to 16384)";
            c.width = static_cast<int>(a);
            c.height = static_cast<int>(b);
            return {};
        }
        case Op::Wait:
            if (argc != 1 || !finite(w[1], c.number) || c.number < 0 || c.number > kLongestWait)
                return "usage: wait SECONDS (0 to a year)";
            return {};
        case Op::Frames: {
            long long n;
            // kLongestWait is 31,622,400 seconds, so the limit is 1,897,344,000 frames, a count
            // that a double holds exactly.
            if (argc != 1 || !integer(w[1], n) || n < 0 || n > kLongestWait * 60)
                return "usage: frames N (a whole number, 0 to a year of frames)";
            c.number = static_cast<double>(n);
            return {};
        }
        case Op::Tap:
        case Op::Press:
        case Op::Move: {
            if (argc != 1) return "usage: " + w[0] + " TARGET";
            ScenarioTarget t;
            if (!target(w[1], t, why)) return why;
            c.targets.push_back(t);
            return {};
        }
        case Op::Drag:
            // The targets are kept in the order written, and points and objects may be mixed in
            // one drag.
            if (argc < 2) return "usage: drag TARGET TARGET ...";
            for (std::size_t i = 1; i < w.size(); ++i) {
                ScenarioTarget t;
                if (!target(w[i], t, why)) return why;
                c.targets.push_back(t);
            }
            return {};
        case Op::Set: {
            // Only a string may go without a value, which then means the empty string. The argc ==
            // 2 test also guards the read of w[2].
            if (argc < 3 && !(argc == 2 && w[2] == "string")) return "usage: set KEY int|float|string VALUE";
            c.key = w[1];
            c.type = w[2];
            // A string value is the rest of the line after the type, spaces included.
            auto pos = rest.find(w[2], rest.find(w[1]) + w[1].size()) + w[2].size();
            // The type is searched for after the end of the key, so a key such as "points" isn't
            // mistaken for the type "int". For "set name string  Old  Barn", rest is " name string
            // Old  Barn" and pos is 12; what follows is trimmed to "Old  Barn", with the inner
            // double space kept. With nothing after the type pos equals rest.size() and the value
            // is empty.
            c.value = pos < rest.size() ? trim(rest.substr(pos)) : std::string{};
            if (c.type == "int") {
                long long v;
                // Requiring exactly three arguments refuses "set KEY int 1 2" before the value is
                // looked at. The value is read as a long long first, so 2147483648 parses and is
                // then turned down by the range test.
                if (argc != 3 || !integer(c.value, v) || v < INT32_MIN || v > INT32_MAX)
                    return "'" + c.value + "' is not a 32-bit integer";
            } else if (c.type == "float") {
                double v;
                // nan and inf are values a damaged save may hold; a finite one must fit a float.
                if (argc != 3 || !number(c.value, v) || (std::isfinite(v) && std::abs(v) > FLT_MAX))
                    return "'" + c.value + "' is not a number";
            } else if (c.type != "string") {
                return "the type must be int, float or string, not '" + c.type + "'";
            }
            return {};
        }
        case Op::Delete:
        case Op::ExpectMissing:
            if (argc != 1) return "usage: " + w[0] + " KEY";
            c.key = w[1];
            return {};
        case Op::Dump:
            if (argc > 1) return "usage: dump [PREFIX]";
            if (argc == 1) c.key = w[1];
            return {};
        case Op::Expect: {
            // At least three arguments, not exactly three, since the value may consist of several
            // words.
            if (argc < 3) return "usage: expect KEY OP VALUE";
            static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
            bool known = false;
            for (auto* o : ops) known = known || w[2] == o;
            if (!known) return "'" + w[2] + "' is not one of == != < <= > >=";
            c.key = w[1];
            c.compare = w[2];
            auto pos = rest.find(w[2], rest.find(w[1]) + w[1].size()) + w[2].size();
            // The operator is looked up past the key, just as for `set`, so a key containing "<"
            // doesn't shift the cut. The value stays text here, and its type is not checked.
            c.value = trim(rest.substr(pos));
            return {};
        }
        case Op::Open:
        case Op::ExpectShown:
        case Op::ExpectHidden:
        case Op::ExpectAbsent: {
            if (argc != 1) return "usage: " + w[0] + " TARGET";
            ScenarioTarget t;
            if (!target(w[1], t, why)) return why;
            // A point parses as a valid target but names no object, so the kind has to be checked
            // separately. The same test recurs in the other commands that ask about an object.
            if (t.kind != ScenarioTarget::Kind::Node) return w[0] + " needs an object, not a point";
            c.targets.push_back(t);
            return {};
        }
        case Op::ExpectText: {
            if (argc < 1) return "usage: expect-text TARGET TEXT";
            ScenarioTarget t;
            if (!target(w[1], t, why)) return why;
            if (t.kind != ScenarioTarget::Kind::Node) return "expect-text needs an object, not a point";
            c.targets.push_back(t);
            // The expected text is the rest of the line exactly, after one separating space.
            auto pos = rest.find(w[1]) + w[1].size();
            // Only one separator is dropped, so extra leading spaces belong to the text: for
            // "expect-text Title  Hi", pos is 6 and the value is " Hi". Trailing blanks can't be
            // expected, because parse() has trimmed the line. With no text after the target the
            // value is empty.
            c.value = pos < rest.size() ? rest.substr(pos + 1) : std::string{};
            while (!c.value.empty() && c.value.back() == '\r') c.value.pop_back();
            return {};
        }
        case Op::ExpectPicture: {
            if (argc != 2) return "usage: expect-picture TARGET PICTURE (a picture id, or none)";
            ScenarioTarget t;
            if (!target(w[1], t, why)) return why;
            if (t.kind != ScenarioTarget::Kind::Node) return "expect-picture needs an object, not a point";
            c.targets.push_back(t);
            // An empty value stands for no picture, so the word "none" can't be used as a picture
            // id.
            c.value = w[2] == "none" ? std::string{} : w[2];
            return {};
        }
        case Op::ExpectNotice: {
            long long n;
            if (argc != 1 || !integer(w[1], n)) return "usage: expect-notice N";
            c.number = static_cast<double>(n);
            return {};
        }
        case Op::ExpectCamera:
            if (argc != 1 || (w[1] != "moved" && w[1] != "still")) return "usage: expect-camera moved|still";
            c.value = w[1];
            return {};
        case Op::ExpectOver:
            if (argc != 2) return "usage: expect-over TARGET TARGET";
            // The order of the two targets is kept: targets[0] is the first one written.
            for (int i = 1; i <= 2; ++i) {
                ScenarioTarget t;
                if (!target(w[i], t, why)) return why;
                if (t.kind != ScenarioTarget::Kind::Node) return "expect-over needs two objects, not points";
                c.targets.push_back(t);
            }
            return {};
        case Op::ExpectOnScreen: {
            if (argc != 1) return "usage: expect-on-screen TARGET";
            ScenarioTarget t;
            if (!target(w[1], t, why)) return why;
            if (t.kind != ScenarioTarget::Kind::Node) return "expect-on-screen needs an object, not a point";
            c.targets.push_back(t);
            return {};
        }
        case Op::ExpectSize: {
            long long a, b;
            ScenarioTarget t;
            if (argc != 2) return "usage: expect-size TARGET WxH (reference units)";
            auto x = w[2].find('x');
            // The size is checked before the target, so a line with both wrong reports the size.
            // Zero is allowed here, unlike in `screen`, and the upper bound keeps both numbers
            // within int.
            if (x == std::string::npos || !integer(w[2].substr(0, x), a) || !integer(w[2].substr(x + 1), b) ||
                a < 0 || b < 0 || a > 100000 || b > 100000)
                return "usage: expect-size TARGET WxH (reference units)";
            if (!target(w[1], t, why)) return why;
            if (t.kind != ScenarioTarget::Kind::Node) return "expect-size needs an object, not a point";
            c.targets.push_back(t);
            c.width = static_cast<int>(a);
            c.height = static_cast<int>(b);
            return {};
        }
        case Op::ExpectApart:
            if (argc != 2) return "usage: expect-apart TARGET TARGET";
            for (int i = 1; i <= 2; ++i) {
                ScenarioTarget t;
                if (!target(w[i], t, why)) return why;
                if (t.kind != ScenarioTarget::Kind::Node) return "expect-apart needs two objects, not points";
                c.targets.push_back(t);
            }
            return {};
        case Op::Wheel: {
            // Zero notches are refused, while fractions and negative values are accepted. Any kind
            // of target will do, points included.
            if (argc != 2 || !finite(w[2], c.number) || c.number == 0 || std::abs(c.number) > kMostNotches)
                return "usage: wheel TARGET NOTCHES (positive zooms in)";
            ScenarioTarget t;
            if (!target(w[1], t, why)) return why;
            c.targets.push_back(t);
            return {};
        }
        case Op::Shot:
            if (argc != 1) return "usage: shot FILE";
            c.key = w[1];
            return {};
        case Op::Video: {
            // Checked here on a scratch policy; the runner applies it to the stand-in's network.
            ads::StandInPolicy scratch;
            const std::vector<std::string> setting(w.begin() + 1, w.end());
            // A non-empty result means the words were refused; the message then shows the policy's
            // usage rather than that result.
            if (std::string why = ads::applyPolicyWords(scratch, setting); !why.empty())
                return "usage: video " + std::string(ads::policyUsage());
            // Joined with single spaces, so the spacing of the script line is lost and only the
            // words and their order remain.
            for (const std::string& word : setting) c.value += (c.value.empty() ? "" : " ") + word;
            return {};
        }
    }
    // Each case above returns, so this is reached only by an Op that has no case. The switch has
    // no default, which lets a compiler warn about a forgotten enumerator.
    return "unknown command";
}

} // namespace

// Takes the script line by line: trim, look up the verb, cut a trailing comment, then let
// parseArguments fill the command. It stops at the first bad line, and the commands read before it
// stay in the result, so a caller must look at `error` before running any of them.
ScenarioScript ScenarioScript::parse(const std::string& text) {
    ScenarioScript s;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number agrees with the
        // position in the script text, starting at 1.
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        auto w = words(line);
        ScenarioCommand c;
        c.line = lineNo;
        // Taken before the comment is cut, so messages built from the command can show the line
        // with its remark.
        c.source = line;
        auto it = verbs().find(w[0]);
        if (it == verbs().end()) {
            s.error = ScenarioParseError{lineNo, line, "unknown command '" + w[0] + "'"};
            return s;
        }
        // Must be set before the lines below, since both the comment rule and parseArguments
        // choose by c.op.
        c.op = it->second;
        // A '#' after a space ends the line as a comment, except where the rest of the line is text.
        bool textTail = c.op == Op::ExpectText || (c.op == Op::Set && w.size() > 2 && w[2] == "string");
        if (!textTail) {
            auto hash = line.find(" #");
            if (hash == std::string::npos) hash = line.find("\t#");
            if (hash != std::string::npos) {
                // "wait 2 # settle" becomes "wait 2". The words are split again so that w and the
                // `rest` taken below describe the same shortened line; otherwise the remark would
                // count as arguments. A '#' inside a word, as in "shot a#b.png", is kept.
                line = trim(line.substr(0, hash));
                w = words(line);
            }
        }
        // Everything after the verb, as written (text arguments keep their spaces).
        std::string rest = line.substr(w[0].size());
        // `rest` begins right after the verb because the trimmed line starts with it. An empty
        // answer means the command is complete, and only then is it added.
        if (auto why = parseArguments(c, w, rest); !why.empty()) {
            s.error = ScenarioParseError{lineNo, line, why};
            return s;
        }
        s.commands.push_back(std::move(c));
    }
    return s;
}

} // namespace farm
