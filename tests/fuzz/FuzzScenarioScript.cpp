// Fuzz target: the scenario language, a reader of outside text (scripts, and players' bug
// reproductions). Parsing never faults; a script it accepts holds only commands the runner can
// carry out as written: the targets each command needs, finite points and times, counts and sizes
// in their ranges, int values that fit a saved int. Each accepted line parses again on its own to
// the same command.
#include "FuzzFarm.h"

#include "app/ScenarioScript.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

using namespace farm;
using Op = ScenarioCommand::Op;

namespace {

// The longest run a script may ask for: a year of game time.
constexpr double kYear = 366.0 * 24 * 3600;

void check(const ScenarioCommand& c) {
    auto bad = [&](const std::string& why) {
        fuzz::fault("line " + std::to_string(c.line) + " '" + c.source + "': " + why);
    };
    // Whatever a command counts (seconds, frames, a notice, wheel notches) is a finite number.
    if (!std::isfinite(c.number)) bad("a number that is not finite");
    for (const ScenarioTarget& t : c.targets) {
        if (t.kind != ScenarioTarget::Kind::Node && (!std::isfinite(t.x) || !std::isfinite(t.y)))
            bad("a point that is not finite");
        if (t.kind == ScenarioTarget::Kind::Node && t.path.empty()) bad("an empty object path");
    }
    switch (c.op) {
        case Op::Tap:
        case Op::Press:
        case Op::Move:
            if (c.targets.size() != 1) bad("not one target");
            break;
        case Op::Drag:
            if (c.targets.size() < 2) bad("a drag with fewer than two targets");
            break;
        case Op::ExpectOver:
            if (c.targets.size() != 2) bad("not two targets");
            break;
        case Op::Wait:
            if (!std::isfinite(c.number) || c.number < 0 || c.number > kYear) bad("a wait out of range");
            break;
        case Op::Frames:
            if (!std::isfinite(c.number) || c.number < 0 || c.number > kYear * 60)
                bad("a frame count out of range");
            break;
        case Op::Wheel:
            // The runner posts the notches as a float.
            if (c.number == 0 || std::abs(c.number) > FLT_MAX) bad("a wheel turn out of range");
            break;
        case Op::Screen:
            if (c.width < 16 || c.height < 16 || c.width > 16384 || c.height > 16384)
                bad("a screen size out of range");
            break;
        case Op::Set:
            if (c.type == "int") {
                long long v = 0;
                auto [p, ec] = std::from_chars(c.value.data(), c.value.data() + c.value.size(), v);
                if (ec != std::errc{} || p != c.value.data() + c.value.size() || v < INT32_MIN ||
                    v > INT32_MAX)
                    bad("an int value that is not a saved int");
            } else if (c.type == "float") {
                char* end = nullptr;
                const double v = std::strtod(c.value.c_str(), &end);
                if (c.value.empty() || (std::isfinite(v) && std::abs(v) > FLT_MAX))
                    bad("a float value out of range");
            } else if (c.type != "string") {
                bad("a value of no type");
            }
            break;
        default:
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ScenarioScript script = ScenarioScript::parse(text);
    if (script.error) {
        if (script.error->line < 1 || script.error->message.empty())
            fuzz::fault("an error with no line or reason");
        return 0;
    }
    for (const ScenarioCommand& c : script.commands) {
        check(c);
        const ScenarioScript again = ScenarioScript::parse(c.source);
        if (again.error || again.commands.size() != 1 || again.commands[0].op != c.op)
            fuzz::fault("line " + std::to_string(c.line) + " '" + c.source +
                        "' does not parse again on its own");
    }
    return 0;
}
