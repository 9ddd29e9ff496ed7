// The `farm` program: the window on a device, or a scenario or screenshot run without one.
#include "app/Content.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "core/ContentCheck.h"
#include "core/LanguageControl.h"
#include "demo/DemoGame.h"
#include "game/FarmGame.h"
#include "platform/ads/StandInPolicy.h"
#ifdef __ANDROID__
#include "platform/backend/sdl/AndroidHostBridge.h"
#endif
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlDevice.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/DeviceClock.h"
#include "shell/GameName.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

using namespace farm;

namespace {

// Frame work (update, drawing, present) in milliseconds, for --quit-after runs.
struct FrameTimes {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    std::string summary(const std::string& renderer) {
        if (ms.empty()) return "no frames";
        std::sort(ms.begin(), ms.end());
        auto at = [&](double q) {
            return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * double(ms.size())))];
        };
        char buf[200];
        std::snprintf(buf, sizeof buf, "%zu frames (%s): median %.2f ms, p99 %.2f ms, worst %.2f ms",
                      ms.size(), renderer.c_str(), at(0.5), at(0.99), ms.back());
        return buf;
    }
};

bool useDemo = false;

#ifdef __ANDROID__
// The activity SDL runs in is the host of the full-screen adverts, sharing and rating.
AndroidHostBridge androidHost;
#endif

// Every start builds its farm on the content checked once for the process, with the video
// stand-in on `network` (a real SDK plugs in through GameAds::makeVideo, docs/advertising.md).
std::unique_ptr<Game> makeGame(const AppOptions& o, std::shared_ptr<ads::StandInNetwork> network) {
    if (useDemo) return std::make_unique<DemoGame>();
    const content::Checked& c = content::checked();
    auto game = std::make_unique<FarmGame>(c.report.catalogues, c.report.notices, c.layout);
    GameAds setup;
    setup.adUnitId = o.adUnitId;
    setup.network = std::move(network);
#ifdef __ANDROID__
    setup.host = &androidHost;
#endif
    game->setAds(std::move(setup));
    // The window draws every frame: its farm's first pictures are made behind the loading bar.
    game->preparePicturesAhead(o.scenario.empty() && o.screenshot.empty() && !o.headless);
    return game;
}

// Shots of one size share one renderer and its texture cache.
std::string writeShot(const DrawList& list, const std::string& file, int w, int h) {
    static std::unique_ptr<SdlScreenshot> shot;
    try {
        if (!shot || shot->width() != w || shot->height() != h)
            shot = std::make_unique<SdlScreenshot>(w, h, content::artDirectory());
        shot->draw(list);
        shot->savePng(file);
    } catch (const std::exception& e) { return e.what(); }
    return {};
}

ScenarioRunner::Options runnerOptions(const AppOptions& o) {
    ScenarioRunner::Options r;
    r.storePath = o.store;
    r.diskLimit = static_cast<std::uint64_t>(o.diskLimit);
    r.videoNetwork = std::make_shared<ads::StandInNetwork>(o.video);
    r.makeGame = [o, network = r.videoNetwork] { return makeGame(o, network); };
    r.shot = writeShot;
    r.language = o.lang.empty() ? SdlDevice::preferredLanguage("en") : o.lang;
    return r;
}

// The catalogues and texts, then the farm layout: every problem reported, status 1 if any.
int checkAllContent() {
    return printContentReport(content::checked().report, content::directory(), std::cout, std::cerr);
}

// The game starts only on content that `farm --check-content` passes; otherwise it reports the
// same problems and builds no farm.
bool contentRefused() {
    if (content::checked().report.problems.empty()) return false;
    checkAllContent();
    std::cerr << "farm: the game does not start on content with problems (" << content::directory() << ")\n";
    return true;
}

int runScreenshot(const AppOptions& o) {
    std::string script = "screen " + std::to_string(o.windowW) + "x" + std::to_string(o.windowH) + "\n";
    if (o.fresh) script += "fresh\n";
    script += "start\nframes " + std::to_string(o.frames) + "\nshot " + o.screenshot + "\n";
    ScenarioRunner runner(runnerOptions(o), std::cout, std::cerr);
    return runner.run(ScenarioScript::parse(script));
}

int runWindow(const AppOptions& o) {
    std::string storePath = o.store.empty() ? SdlDevice::prefPath() + "farm.db" : o.store;
    auto store = SqliteStore::open(storePath, [](const std::string& w) { std::cerr << w << "\n"; });
    if (o.fresh) {
        store->removeAll();
        store->flush();
    }
    SystemDeviceClock device(o.lang.empty() ? SdlDevice::preferredLanguage("en") : o.lang);

    SdlWindowOptions wo;
    wo.title = gameName(isVietnameseLanguage(device.language()));
    wo.width = o.windowW;
    wo.height = o.windowH;
    wo.fullscreen = o.fullscreen;
    wo.artDirectory = content::artDirectory();
    SdlWindow window(wo);

    Engine engine(*store, device);
    engine.screenWidth = window.pixelSize().x;
    engine.screenHeight = window.pixelSize().y;
    SdlAudioDevice audio(engine.audio());

    // The system may announce the background from its own thread and give no more time: commit
    // there, between frames (the lock keeps it out of a frame in progress), and go quiet.
    std::mutex frameLock;
    window.setLifecycleCallbacks(
        [&] {
            audio.pause();
            std::lock_guard lock(frameLock);
            store->flush();
        },
        [&] { audio.resume(); });

    auto game = makeGame(o, std::make_shared<ads::StandInNetwork>(o.video));
    game->start(engine);
    audio.resume();

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    FrameTimes times;
    long frames = 0;
    while (!engine.quitRequested()) {
        if (o.quitAfter > 0 && frames++ >= o.quitAfter) break;
        for (const InputEvent& e : window.pollEvents()) engine.post(e);
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (dt > 0.25) dt = 0.25; // a stalled frame (debugger, suspended window) is not a time jump
        auto work = Clock::now();
        engine.screenWidth = window.pixelSize().x;
        engine.screenHeight = window.pixelSize().y;
        {
            std::lock_guard lock(frameLock);
            engine.frame(dt, true);
        }
        window.draw(engine.drawList());
        window.present();
        times.add(std::chrono::duration<double, std::milli>(Clock::now() - work).count());
    }
    if (o.quitAfter > 0) std::cout << times.summary(window.rendererName()) << "\n";
    audio.pause();
    store->flush();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    AppOptions o = AppOptions::parse(argc, argv);
    if (!o.error.empty()) {
        std::cerr << "farm: " << o.error << "\n" << AppOptions::usage();
        return 2;
    }
    if (o.help) {
        std::cout << AppOptions::usage();
        return 0;
    }
    try {
        PictureLibrary::instance().setArtDirectory(content::artDirectory());
        useDemo = o.demo;
        if (o.checkContent) return checkAllContent();
        if (!useDemo && contentRefused()) return 1;
        if (!o.scenario.empty())
            return ScenarioRunner::runFile(o.scenario, runnerOptions(o), std::cout, std::cerr);
        if (!o.screenshot.empty()) return runScreenshot(o);
        if (o.headless) {
            std::cerr << "farm: --headless needs --scenario FILE or --screenshot FILE\n";
            return 2;
        }
        return runWindow(o);
    } catch (const std::exception& e) { std::cerr << "farm: " << e.what() << "\n"; }
    return 1;
}
