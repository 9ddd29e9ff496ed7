// Frame commit cost of the saved-state store against rewriting a whole preferences file every frame.
//
// The workload is the game's worst steady case: 2,000 writes per second at 60 frames per second
// (33 or 34 writes a frame) spread over 1,500 keys of mixed types. Each benchmark iteration is one
// frame; only the commit is timed. Counters: commit time percentiles in microseconds, bytes the
// process wrote to disk (/proc/self/io write_bytes, which includes the checkpoint thread) and bytes
// handed to write() (wchar), per frame. Files go to $FARM_BENCH_DIR, else /tmp.
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using farm::PrefStore;
using farm::PrefType;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 1500;
constexpr int kWritesPerSecond = 2000;
constexpr int kFramesPerSecond = 60;

// Key names shaped like the game's: a prefix and numbers, sorted apart by type.
struct Key {
    std::string name;
    PrefType type;
};

// The keys and, frame after frame, which of them change and to what; the same for every store.
class Workload {
public:
    Workload() : rng_(1234) {
        const char* intPrefixes[] = {"slnongsan", "time", "timethuc", "slvatpham", "iddangsanxuat"};
        const char* floatPrefixes[] = {"xodat", "yodat", "xnhamay", "ynhamay"};
        for (int k = 0; k < kKeys; ++k) {
            // About 60 % ints (counters, timers), 25 % floats (positions), 15 % strings.
            const int kind = k % 20;
            if (kind < 12)
                keys_.push_back({std::string(intPrefixes[k % 5]) + std::to_string(k), PrefType::Int});
            else if (kind < 17)
                keys_.push_back({std::string(floatPrefixes[k % 4]) + std::to_string(k), PrefType::Float});
            else
                keys_.push_back({"nhiemvu" + std::to_string(k), PrefType::String});
        }
    }

    void fill(PrefStore& store) {
        for (int k = 0; k < kKeys; ++k) write(store, keys_[static_cast<std::size_t>(k)]);
    }

    // The writes of one frame: 2,000 a second spread evenly over 60 frames.
    void frame(PrefStore& store) {
        const int due = static_cast<int>((frame_ + 1) * kWritesPerSecond / kFramesPerSecond -
                                         frame_ * kWritesPerSecond / kFramesPerSecond);
        ++frame_;
        std::uniform_int_distribution<int> pick(0, kKeys - 1);
        for (int w = 0; w < due; ++w) write(store, keys_[static_cast<std::size_t>(pick(rng_))]);
    }

private:
    void write(PrefStore& store, const Key& key) {
        ++counter_;
        switch (key.type) {
            case PrefType::Int:
                store.setInt(key.name, counter_);
                break;
            case PrefType::Float:
                store.setFloat(key.name, static_cast<float>(counter_) * 0.25f);
                break;
            case PrefType::String:
                store.setString(key.name,
                                "quest " + std::to_string(counter_) + " deliver 12 carrots, 3 eggs");
                break;
        }
    }

    std::vector<Key> keys_;
    std::mt19937 rng_;
    std::int64_t frame_ = 0;
    std::int32_t counter_ = 0;
};

// The baseline: what a SharedPreferences-style store does on every apply, here every frame. It
// serializes every key to a temporary file, syncs it and renames it over the old one.
class WholeFileRewrite final : public PrefStore {
public:
    WholeFileRewrite(std::string path, bool sync) : path_(std::move(path)), sync_(sync) {}

    void commitFrame() override { flush(); }
    void flush() override {
        text_.clear();
        text_ += "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
        for (const farm::PrefEntry& e : entries()) {
            switch (e.type) {
                case PrefType::Int:
                    text_ += "    <int name=\"" + e.key + "\" value=\"" + std::to_string(e.i) + "\" />\n";
                    break;
                case PrefType::Float:
                    text_ += "    <float name=\"" + e.key + "\" value=\"" + std::to_string(e.f) + "\" />\n";
                    break;
                case PrefType::String:
                    text_ += "    <string name=\"" + e.key + "\">" + e.s + "</string>\n";
                    break;
            }
        }
        text_ += "</map>\n";
        const std::string tmp = path_ + ".tmp";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) throw std::runtime_error("cannot write " + tmp);
        if (::write(fd, text_.data(), text_.size()) != static_cast<ssize_t>(text_.size()))
            throw std::runtime_error("short write to " + tmp);
        if (sync_) ::fsync(fd);
        ::close(fd);
        if (std::rename(tmp.c_str(), path_.c_str()) != 0) throw std::runtime_error("cannot rename " + tmp);
    }

private:
    std::string path_;
    bool sync_;
    std::string text_;
};

struct ProcessIo {
    std::uint64_t writeBytes = 0; // reached the block layer (or its page cache, to be written back)
    std::uint64_t wchar = 0;      // handed to write() and friends
    std::uint64_t cancelled = 0;  // dirtied, then truncated or deleted before it was written back
};

ProcessIo readIo() {
    ProcessIo io;
    std::ifstream in("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (in >> name >> value) {
        if (name == "write_bytes:") io.writeBytes = value;
        if (name == "wchar:") io.wchar = value;
        if (name == "cancelled_write_bytes:") io.cancelled = value;
    }
    return io;
}

std::filesystem::path benchDir() {
    const char* dir = std::getenv("FARM_BENCH_DIR");
    std::string pattern = std::string(dir ? dir : "/tmp") + "/farm-store-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}

double percentile(const std::vector<double>& sorted, double q) {
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// Runs one frame per iteration and reports the commit times and the bytes written. Each frame starts
// `frameMicros` after the one before (the game's 1/60 s, a fast-forward of it, or 0 for a tight
// loop), which matters because the checkpoint thread works in the gaps between commits. `log`, when
// given, is a file whose largest size is reported.
void runFrames(benchmark::State& state, PrefStore& store, int frameMicros, const std::string& log = {}) {
    Workload work;
    work.fill(store);
    store.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // let the first checkpoint settle

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    const ProcessIo before = readIo();
    std::uintmax_t largestLog = 0;
    auto nextFrame = Clock::now();
    for (auto _ : state) {
        work.frame(store);
        const auto start = Clock::now();
        store.commitFrame();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        if (!log.empty()) {
            std::error_code ec;
            largestLog = std::max(largestLog, std::filesystem::file_size(log, ec));
        }
        if (frameMicros > 0) {
            nextFrame += std::chrono::microseconds(frameMicros);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    const ProcessIo after = readIo();

    std::sort(micros.begin(), micros.end());
    const auto frames = static_cast<double>(micros.size());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["p999_us"] = percentile(micros, 0.999);
    state.counters["worst_us"] = micros.back();
    // The kernel counts a page when it is first dirtied; one truncated before write-back never
    // reaches the disk.
    const double disk = static_cast<double>(after.writeBytes - before.writeBytes) -
                        static_cast<double>(after.cancelled - before.cancelled);
    state.counters["disk_bytes_per_frame"] = disk / frames;
    state.counters["write_call_bytes_per_frame"] = static_cast<double>(after.wchar - before.wchar) / frames;
    if (!log.empty()) state.counters["largest_log_bytes"] = static_cast<double>(largestLog);
}

void BM_SqliteStore(benchmark::State& state, int frameMicros) {
    const auto dir = benchDir();
    {
        const std::string path = (dir / "save.db").string();
        auto store = farm::SqliteStore::open(path);
        runFrames(state, *store, frameMicros, path + "-wal");
        state.counters["checkpoints"] = static_cast<double>(store->checkpointsDone());
    }
    std::filesystem::remove_all(dir);
}

void BM_WholeFileRewrite(benchmark::State& state, bool sync) {
    const auto dir = benchDir();
    {
        WholeFileRewrite store((dir / "prefs.xml").string(), sync);
        runFrames(state, store, 0);
        state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "prefs.xml"));
    }
    std::filesystem::remove_all(dir);
}

constexpr int kFrameMicros = 1'000'000 / kFramesPerSecond;

// The game's pace: 3,600 frames, one minute of wall time.
BENCHMARK_CAPTURE(BM_SqliteStore, paced_60fps, kFrameMicros)
    ->Iterations(3600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Four times faster, so that 20,000 frames (five and a half minutes of play, enough samples for a
// p99.9) take 90 s; the gaps still leave the checkpoint thread room.
BENCHMARK_CAPTURE(BM_SqliteStore, fast_forward_4x, kFrameMicros / 4)
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Commits back to back, with no gap for a checkpoint to catch up: a stress case, not the game.
BENCHMARK_CAPTURE(BM_SqliteStore, tight_loop, 0)
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeFileRewrite, fsync, true)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeFileRewrite, no_fsync, false)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
