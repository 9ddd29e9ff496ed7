// Plays a scenario script against the real game: real input routing, virtual time at 60 fps.
#pragma once

#include "app/ScenarioScript.h"
#include "platform/ads/StandInPolicy.h"
#include "platform/engine/Game.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Types.h"
#include "platform/store/PrefStore.h"
#include "platform/time/DeviceClock.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace farm {

class Engine;
class Node;
class QuotaVfs;

// A test tool and a way to reproduce a bug: it owns the store file across `quit`, `kill` and
// `restart`, a fake device clock, and the engine of the current run, and feeds pointer events
// through Engine::post exactly as the window does. Exit status: 0 when every expectation held, 1
// when one failed (each failure printed with its line), 2 for a malformed line or a missing target.
class ScenarioRunner {
public:
    // Writes a PNG of a draw list at a device size; returns an error text, empty on success.
    using ShotWriter = std::function<std::string(const DrawList&, const std::string& file, int w, int h)>;

    struct Options {
        std::string storePath; // the store file; the runner uses a fresh temporary one when empty
        std::function<std::unique_ptr<Game>()> makeGame;
        ShotWriter shot;
        std::string language = "en";
        std::string baseDirectory; // relative shot files are under it (empty: the working folder)
        // The store's files may take at most this many bytes together, as on a disk that small
        // (through QuotaVfs, kept across restarts); 0: no limit.
        std::uint64_t diskLimit = 0;
        // The offline video stand-in's network that the games of this run load from; `video`
        // changes its policy, which holds across restarts (none: `video` is refused).
        std::shared_ptr<ads::StandInNetwork> videoNetwork;
        // Called with each new engine before the game starts on it (a drill's observers).
        std::function<void(Engine&)> onEngine;
        // A registered SQLite VFS the store keeps its files through (a test's faulty disk), when
        // there is no diskLimit; empty: SQLite's default.
        std::string vfs;
    };

    ScenarioRunner(Options options, std::ostream& out, std::ostream& err);
    ~ScenarioRunner();

    int run(const ScenarioScript& script);
    static int runFile(const std::string& path, Options options, std::ostream& out, std::ostream& err);

    // One command as run() runs it (a failure is printed to `err`): 0 done, 1 an expectation
    // failed, 2 it could not run. A drill plays this way, looking at the game between commands.
    int step(const ScenarioCommand& c);
    // Ends the run as the end of a script does: a running game quits.
    void finish();
    // The engine of the running game (nullptr while stopped), the store, the device's clock.
    Engine* engine() { return engine_.get(); }
    Game* game() { return game_.get(); }
    PrefStore* store() { return store_.get(); }
    const FakeDeviceClock& device() const { return device_; }

    static constexpr double kFrameTime = 1.0 / 60;
    // How far (world units) the camera may drift and still count as still for `expect-camera`.
    static constexpr float kCameraStill = 0.01f;
    // How far (reference units) a measured size may differ and still match `expect-size`.
    static constexpr float kSizeTolerance = 1.f;
    // How far (world units) apart two objects may stand and still count as one over the other for
    // `expect-over`.
    static constexpr float kOverTolerance = 0.05f;

private:
    struct Failure {
        int code;
        std::string message;
    };
    std::optional<Failure> execute(const ScenarioCommand& c);
    std::optional<Failure> needRunning(const ScenarioCommand& c);
    void openStore();
    // Builds the game; runs until the player can act, or with `loading` one frame only (the
    // loading screen shows, and waits carry it on into the farm).
    void startGame(bool loading = false);
    // Where the camera is now becomes what `expect-camera` compares with.
    void markCamera();
    void stopGame(bool commit);
    void runFrames(long long n);
    std::optional<Failure> resolve(const ScenarioTarget& t, Vec2& screen);
    std::optional<Failure> resolveNode(const ScenarioTarget& t, Node*& node);
    void pointer(int type, Vec2 screen);
    bool pressed_ = false;
    Vec2 pointerAt_{};

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    std::string tempDir_;
    std::unique_ptr<QuotaVfs> disk_; // with diskLimit; outlives the store that writes through it
    std::unique_ptr<PrefStore> store_;
    FakeDeviceClock device_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<Engine> engine_;
    int screenW_ = 1280, screenH_ = 720;
    std::size_t noticesSeen_ = 0;
    NodeRef markedCamera_;
    Vec3 cameraMark_;
};

} // namespace farm
