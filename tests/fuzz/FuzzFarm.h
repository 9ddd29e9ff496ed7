// What the fuzz targets share: the content loaded once, a farm run headless on a memory store
// with virtual time (60 frames a second, as the scenario runner runs it), and the one way a
// target reports a fault.
#pragma once

#include "app/Content.h"
#include "game/FarmGame.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Types.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace farm::fuzz {

// Prints what broke (and the game's log so far) and aborts, so libFuzzer keeps the input.
[[noreturn]] void fault(const std::string& what, const std::vector<std::string>& log = {});

// The shipped content folder, and its content loaded and checked once for the process.
std::string contentDirectory();
const content::Checked& shippedContent();

// The bytes of a fuzz input read front to back; past the end every read is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ >= end_; }
    std::size_t left() const { return empty() ? 0 : static_cast<std::size_t>(end_ - p_); }
    std::uint8_t byte() { return empty() ? 0 : *p_++; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() << 8 | byte()); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(u16()) << 16 | u16(); }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// One farm game, started as the app starts it (the loading screen, then the farm screen), on a
// store and a fake device clock of its own.
class FarmRun {
public:
    static constexpr double kFrame = 1.0 / 60;
    // A restore that has not let the player act after this many frames (the loading screen takes
    // about two seconds) counts as hung.
    static constexpr int kMostStartFrames = 60 * 10;

    FarmRun(PrefStore& store, const content::Checked& content, LocalDateTime now, std::string language);
    ~FarmRun();

    // Starts the game; false when it did not become interactive within kMostStartFrames.
    bool start();
    void frames(int n);
    // A tap (press, a frame, release, a frame) at a point of the 1280 x 720 reference screen.
    void tapScreen(Vec2 screen);
    // A tap on a named object (or child path) as the scenario runner aims it; false when the
    // scene has no such object.
    bool tap(const std::string& path);
    void back();
    // A drag from one object to another in six steps, as the runner drags.
    bool drag(const std::string& from, const std::string& to);
    // Closes as the app quits: the engine goes, the store commits.
    void quit();

    Engine& engine() { return *engine_; }
    // The device's local time now (it moves on with the frames).
    LocalDateTime now() const { return device_.now(); }
    const std::vector<std::string>& log() const { return log_; }
    bool logged(std::string_view part) const;

private:
    bool aim(const std::string& path, Vec2& screen);
    void pointer(int type, Vec2 screen);
    PrefStore& store_;
    FakeDeviceClock device_;
    std::vector<std::string> log_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FarmGame> game_;
};

} // namespace farm::fuzz
