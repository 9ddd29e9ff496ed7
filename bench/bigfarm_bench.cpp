// The farm at scale: generated saved farms of N structures (tools/farmgen) measured the way the game
// runs them. For each N: launch to the first drawn farm frame (store open, content, scene, the
// restore frame, the first software render with no picture made yet), the restore frame alone, the
// engine frame (median, p99, and the frames in which the second changes, when the timers tick), the
// software render at 1280 x 720, and the quit (the farm scene torn down). Then the saving of the
// 1,000 farm: the bytes the store writes a second, counted through a VFS, against rewriting the whole
// store file at every commit, and the frame commits while checkpoints run.
//
//   bigfarm_bench [--sizes 100,1000,most] [--seconds S] [--store-seconds S]
//   bigfarm_bench --memory [N]     (a real window: under xvfb-run or SDL_VIDEODRIVER=dummy)
//
// Prints markdown tables. Files go to $FARM_BENCH_DIR (default /tmp) and are removed.
#include "FarmGenerator.h"

#include "core/Manager.h"
#include "game/FarmScreen.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/QuotaVfs.h"
#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace farm {
namespace {

const std::string kContent = FARM_CONTENT_DIR;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

LocalDateTime benchMoment() {
    LocalDateTime at;
    LocalDateTime::parse("2026-06-01T08:00:00", at);
    return at;
}

std::string benchDir() {
    const char* d = std::getenv("FARM_BENCH_DIR");
    return d && *d ? d : "/tmp";
}

void removeStore(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

std::string fmt(double v, int decimals = 2) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

void copyInto(const PrefStore& from, PrefStore& to) {
    to.setEntries(from.entries());
}

// --- the farm at N ----------------------------------------------------------------------------------

struct FarmFigures {
    int structures = 0;
    std::size_t keys = 0, nodes = 0, drawItems = 0;
    double open = 0, content = 0, build = 0, restore = 0, firstDraw = 0, launch = 0;
    double frameMedian = 0, frameP99 = 0, secondMedian = 0, secondWorst = 0, otherWorst = 0;
    double render = 0, quit = 0;
};

FarmFigures measureFarm(int n, double seconds) {
    FarmFigures f;
    const LocalDateTime at = benchMoment();
    MemoryStore generated;
    const farmgen::Result made = farmgen::generate(kContent, farmgen::Mix::ofStructures(n), at, generated);
    f.structures = made.mix.total();
    f.keys = generated.size();
    const std::string path = benchDir() + "/bigfarm-" + std::to_string(n) + ".db";
    removeStore(path);
    {
        auto file = SqliteStore::open(path);
        copyInto(generated, *file);
        file->close();
    }
    // Launch: the saved game, the content, the farm scene, its first frame, its first picture.
    {
        PictureLibrary::instance().setArtDirectory(kContent + "/art");
        const auto t0 = Clock::now();
        auto store = SqliteStore::open(path);
        f.open = msSince(t0);
        auto t = Clock::now();
        FakeDeviceClock device(at, "vi");
        FarmScreen screen(kContent);
        f.content = msSince(t);
        Engine engine(*store, device);
        engine.screenWidth = 1280;
        engine.screenHeight = 720;
        t = Clock::now();
        screen.build(engine);
        f.build = msSince(t);
        t = Clock::now();
        engine.frame(1.0 / 60, true);
        f.restore = msSince(t);
        t = Clock::now();
        SdlScreenshot shot(1280, 720, kContent + "/art");
        shot.draw(engine.drawList());
        f.firstDraw = msSince(t);
        f.launch = msSince(t0);
        store->abandon();
    }
    removeStore(path);
    // Steady frames, on a memory store so that only the engine's work is timed (saving is below).
    MemoryStore store;
    copyInto(generated, store);
    FakeDeviceClock device(at, "vi");
    Engine engine(store, device);
    engine.screenWidth = 1280;
    engine.screenHeight = 720;
    FarmScreen screen(kContent);
    screen.build(engine);
    for (int i = 0; i < 120; ++i) {
        engine.frame(1.0 / 60, true);
        device.advance(1.0 / 60);
    }
    // The slowest frame of each second is the one the timers tick in (all of them, when their
    // ticks share a frame): its median over the seconds, and the worst.
    std::vector<double> all, slowest;
    const int frames = std::max(60, static_cast<int>(seconds * 60));
    for (int i = 0; i < frames; ++i) {
        const auto t = Clock::now();
        engine.frame(1.0 / 60, true);
        device.advance(1.0 / 60);
        const double ms = msSince(t);
        all.push_back(ms);
        if (i % 60 == 0) slowest.push_back(0);
        slowest.back() = std::max(slowest.back(), ms);
    }
    f.frameMedian = percentile(all, 0.5);
    f.frameP99 = percentile(all, 0.99);
    f.secondMedian = percentile(slowest, 0.5);
    f.secondWorst = percentile(slowest, 1.0);
    // The median of the other 59 frames of a second, for comparison.
    std::vector<double> rest = all;
    std::sort(rest.begin(), rest.end());
    rest.resize(rest.size() - slowest.size());
    f.otherWorst = percentile(rest, 0.5);
    f.nodes = engine.scene().nodeCount();
    f.drawItems = engine.drawList().items.size();
    {
        SdlScreenshot shot(1280, 720, kContent + "/art");
        for (int i = 0; i < 30; ++i) {
            engine.frame(1.0 / 60, true);
            shot.draw(engine.drawList());
        }
        std::vector<double> draws;
        for (int i = 0; i < 120; ++i) {
            engine.frame(1.0 / 60, true);
            const auto t = Clock::now();
            shot.draw(engine.drawList());
            draws.push_back(msSince(t));
        }
        f.render = percentile(draws, 0.5);
    }
    const auto t = Clock::now();
    engine.newScene();
    f.quit = msSince(t);
    return f;
}

// --- saving -----------------------------------------------------------------------------------------

// Keeps what each frame's commit would write: the changed keys with their values (none: removed).
class RecordingStore final : public PrefStore {
public:
    using Change = std::pair<std::string, std::optional<PrefEntry>>;
    std::vector<std::vector<Change>> frames;
    bool recording = false;

    void commitFrame() override {
        if (recording) {
            std::vector<Change> changes;
            for (const std::string& key : changedKeys()) {
                const Value* v = find(key);
                if (!v) {
                    changes.emplace_back(key, std::nullopt);
                    continue;
                }
                PrefEntry e;
                e.key = key;
                e.type = static_cast<PrefType>(v->index());
                if (const auto* i = std::get_if<std::int32_t>(v)) e.i = *i;
                if (const auto* fl = std::get_if<float>(v)) e.f = *fl;
                if (const auto* s = std::get_if<std::string>(v)) e.s = *s;
                changes.emplace_back(key, std::move(e));
            }
            frames.push_back(std::move(changes));
        }
        clearPendingChanges();
    }
    void flush() override { commitFrame(); }
};

struct SavingFigures {
    int frames = 0;
    std::uint64_t commits = 0, checkpoints = 0, keysWritten = 0;
    double bytesPerSecond = 0, syncsPerSecond = 0;
    std::uint64_t fileBytes = 0;
    double baselinePerSecond = 0;
    double commitMedian = 0, commitP99 = 0, commitWorst = 0, commitWorstDuringCheckpoint = 0;
    int commitsDuringCheckpoints = 0;
    double commitMedianDuringCheckpoint = 0;
};

SavingFigures measureSaving(int n, double seconds) {
    SavingFigures s;
    const LocalDateTime at = benchMoment();
    // The farm's own writes, frame by frame, from a minute into the game.
    RecordingStore rec;
    farmgen::generate(kContent, farmgen::Mix::ofStructures(n), at, rec);
    {
        FakeDeviceClock device(at, "vi");
        Engine engine(rec, device);
        FarmScreen screen(kContent);
        screen.build(engine);
        auto frame = [&] {
            engine.frame(1.0 / 60, false);
            device.advance(1.0 / 60);
        };
        for (int i = 0; i < 120; ++i) frame();
        rec.recording = true;
        for (int i = 0; i < static_cast<int>(2 * seconds * 60); ++i) frame();
        rec.recording = false;
        engine.newScene();
    }
    // Replayed on the game's store at 60 frames a second, every byte counted.
    const std::string path = benchDir() + "/bigfarm-saving.db";
    removeStore(path);
    {
        auto seed = SqliteStore::open(path);
        copyInto(rec, *seed);
        seed->close();
    }
    s.fileBytes = std::filesystem::file_size(path);
    QuotaVfs vfs(std::numeric_limits<std::uint64_t>::max());
    auto store = SqliteStore::open(path, SqliteStore::defaultWarn(), vfs.name());
    const std::uint64_t bytes0 = vfs.bytesWritten(), syncs0 = vfs.syncs();
    const std::uint64_t commits0 = store->commitsDone(), checkpoints0 = store->checkpointsDone();
    std::vector<double> commits, during;
    auto apply = [&](const std::vector<RecordingStore::Change>& frame) {
        for (const auto& [key, value] : frame) {
            if (!value)
                store->remove(key);
            else if (value->type == PrefType::Int)
                store->setInt(key, value->i);
            else if (value->type == PrefType::Float)
                store->setFloat(key, value->f);
            else
                store->setString(key, value->s);
        }
    };
    // The first half at the game's pace: the bytes, the commits.
    const std::size_t half = rec.frames.size() / 2;
    auto next = Clock::now();
    for (std::size_t i = 0; i < half; ++i) {
        s.keysWritten += rec.frames[i].size();
        apply(rec.frames[i]);
        const auto t = Clock::now();
        store->commitFrame();
        if (!rec.frames[i].empty()) commits.push_back(msSince(t));
        if (std::getenv("FARM_BENCH_TRACE") && msSince(t) > 1)
            std::cerr << "frame " << i << ": commit " << msSince(t) << " ms, " << rec.frames[i].size()
                      << " keys\n";
        ++s.frames;
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    // What the log holds is copied into the file too: counted with a checkpoint at the end.
    {
        const std::uint64_t done = store->checkpointsDone();
        store->flush();
        while (store->checkpointsDone() == done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double secs = double(half) / 60.0;
    s.commits = store->commitsDone() - commits0;
    s.checkpoints = store->checkpointsDone() - checkpoints0;
    s.bytesPerSecond = double(vfs.bytesWritten() - bytes0) / secs;
    s.syncsPerSecond = double(vfs.syncs() - syncs0) / secs;
    // The second half: twice a second a checkpoint is asked for, and the next frame's commit is
    // made as soon as it runs, so that commits land while it copies the log.
    next = Clock::now();
    for (std::size_t i = half; i < rec.frames.size(); ++i) {
        apply(rec.frames[i]);
        const bool running = store->checkpointRunning();
        const auto t = Clock::now();
        store->commitFrame();
        const double ms = msSince(t);
        if (running || store->checkpointRunning()) during.push_back(ms);
        next += std::chrono::microseconds(16667);
        if ((i - half) % 30 == 29) {
            const std::uint64_t done = store->checkpointsDone();
            store->flush();
            const auto until = Clock::now() + std::chrono::milliseconds(50);
            while (!store->checkpointRunning() && store->checkpointsDone() == done && Clock::now() < until)
                std::this_thread::yield();
            continue;
        }
        std::this_thread::sleep_until(next);
    }
    store->close();
    store.reset();
    // The whole-file store: every commit writes the whole file again (no sync, as ours).
    s.baselinePerSecond = double(s.commits) * double(s.fileBytes) / secs;
    s.commitsDuringCheckpoints = static_cast<int>(during.size());
    s.commitWorstDuringCheckpoint = percentile(during, 1.0);
    s.commitMedianDuringCheckpoint = percentile(during, 0.5);
    s.commitMedian = percentile(commits, 0.5);
    s.commitP99 = percentile(commits, 0.99);
    s.commitWorst = percentile(commits, 1.0);
    removeStore(path);
    return s;
}

// --- memory -----------------------------------------------------------------------------------------

// VmRSS and VmHWM of this process, in KB.
std::pair<long, long> residentKb() {
    std::ifstream in("/proc/self/status");
    long rss = 0, hwm = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) hwm = std::atol(line.c_str() + 6);
    }
    return {rss, hwm};
}

double heapMb() {
    return double(mallinfo2().uordblks) / (1 << 20);
}

// The windowed game on the farm of `n` (a real SDL window: run under Xvfb or SDL_VIDEODRIVER=dummy),
// played for `frames` frames: what the resident memory is made of, stage by stage.
void measureMemory(int n, int frames) {
    const LocalDateTime at = benchMoment();
    const std::string path = benchDir() + "/bigfarm-memory.db";
    removeStore(path);
    {
        MemoryStore generated;
        farmgen::generate(kContent, farmgen::Mix::ofStructures(n), at, generated);
        auto file = SqliteStore::open(path);
        copyInto(generated, *file);
        file->close();
    }
    malloc_trim(0);
    struct Stage {
        std::string what;
        long rss;
        double heap;
    };
    std::vector<Stage> stages;
    auto mark = [&](std::string what) { stages.push_back({std::move(what), residentKb().first, heapMb()}); };
    mark("start (the generator's work given back)");
    SdlWindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.artDirectory = kContent + "/art";
    SdlWindow window(wo);
    mark("window and renderer (" + window.rendererName() + ")");
    FakeDeviceClock device(at, "vi");
    auto screen = std::make_unique<FarmScreen>(kContent);
    mark("content: catalogues, texts, layout, templates");
    auto store = SqliteStore::open(path);
    mark("saved game open: " + std::to_string(store->size()) + " keys in memory, SQLite's caches");
    Engine engine(*store, device);
    engine.screenWidth = 1280;
    engine.screenHeight = 720;
    screen->build(engine);
    engine.frame(1.0 / 60, true);
    mark("farm scene: " + std::to_string(engine.scene().nodeCount()) + " nodes, restored");
    for (int i = 0; i < frames; ++i) {
        engine.frame(1.0 / 60, true);
        device.advance(1.0 / 60);
        window.draw(engine.drawList());
        window.present();
    }
    const double textures = double(window.textureBytes()) / (1 << 20);
    mark(std::to_string(frames) + " frames drawn: textures held " + fmt(textures, 1) + " MB");
    const auto [rss, hwm] = residentKb();
    std::cout << "| stage | resident (MB) | grew by | heap in use (MB) |\n|---|---:|---:|---:|\n";
    long previous = 0;
    for (const Stage& st : stages) {
        std::cout << "| " << st.what << " | " << fmt(st.rss / 1024.0, 1) << " | "
                  << (previous ? fmt((st.rss - previous) / 1024.0, 1) : std::string("-")) << " | "
                  << fmt(st.heap, 1) << " |\n";
        previous = st.rss;
    }
    std::cout << "\nPeak resident (VmHWM): " << fmt(hwm / 1024.0, 1) << " MB (now " << fmt(rss / 1024.0, 1)
              << " MB)" << std::endl;
    store->abandon();
    removeStore(path);
}

std::vector<int> parseSizes(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        out.push_back(part == "most" ? farmgen::mostThatFit(kContent, benchMoment())
                                     : std::atoi(part.c_str()));
    return out;
}

} // namespace
} // namespace farm

int main(int argc, char** argv) {
    using namespace farm;
    std::string sizes = "100,1000,most";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--memory") {
            measureMemory(i + 1 < argc ? std::atoi(argv[i + 1]) : 1000, 600);
            return 0;
        }
    double seconds = 20, storeSeconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--sizes")
            sizes = argv[i + 1];
        else if (a == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (a == "--store-seconds")
            storeSeconds = std::atof(argv[i + 1]);
    }
    std::cout << "| structures | keys | nodes | draw items | launch to first frame (open + content + build + "
                 "restore + first draw) | restore frame | engine frame median / p99 | once-a-second frame "
                 "(the slowest of each second) median / worst | the other frames, median | render 1280x720 | "
                 "quit |\n"
              << "|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|\n";
    for (int n : parseSizes(sizes)) {
        if (n <= 0) continue;
        const FarmFigures f = measureFarm(n, seconds);
        std::cout << "| " << f.structures << " | " << f.keys << " | " << f.nodes << " | " << f.drawItems
                  << " | " << fmt(f.launch, 1) << " (" << fmt(f.open, 1) << " + " << fmt(f.content, 1)
                  << " + " << fmt(f.build, 1) << " + " << fmt(f.restore, 1) << " + " << fmt(f.firstDraw, 1)
                  << ") | " << fmt(f.restore, 1) << " | " << fmt(f.frameMedian) << " / " << fmt(f.frameP99)
                  << " | " << fmt(f.secondMedian) << " / " << fmt(f.secondWorst) << " | " << fmt(f.otherWorst)
                  << " | " << fmt(f.render) << " | " << fmt(f.quit, 1) << " |" << std::endl;
    }
    if (storeSeconds > 0) {
        const SavingFigures s = measureSaving(1000, storeSeconds);
        std::cout << "\nSaving, the 1,000 farm, " << s.frames
                  << " frames at 60 a second, then as many with a "
                     "checkpoint asked twice a second:\n\n"
                  << "| commits | keys written | store file | bytes written a second (ours) | whole-file "
                     "rewrite per commit, a second | fewer | syncs a second | checkpoints | commit median "
                     "/ p99 / worst | commits while a checkpoint ran: how many, median, worst |\n"
                  << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n"
                  << "| " << s.commits << " | " << s.keysWritten << " | " << s.fileBytes << " | "
                  << fmt(s.bytesPerSecond / 1024, 1) << " KB | " << fmt(s.baselinePerSecond / 1024, 1)
                  << " KB | " << fmt(s.baselinePerSecond / std::max(1.0, s.bytesPerSecond), 1) << "x | "
                  << fmt(s.syncsPerSecond, 1) << " | " << s.checkpoints << " | " << fmt(s.commitMedian, 3)
                  << " / " << fmt(s.commitP99, 3) << " / " << fmt(s.commitWorst, 3) << " ms | "
                  << s.commitsDuringCheckpoints << ", " << fmt(s.commitMedianDuringCheckpoint, 3) << ", "
                  << fmt(s.commitWorstDuringCheckpoint, 3) << " ms |" << std::endl;
    }
    return 0;
}
