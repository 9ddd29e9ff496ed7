// Telling the player once per run of failed saves.
#include "core/SaveWatch.h"

#include "core/NoticeTexts.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/store/PrefStore.h"
#include "platform/time/DeviceClock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace farm;

namespace {

// A store whose commits fail while `failing` is set, keeping the changes pending as a real one does.
class FailingStore final : public PrefStore {
public:
    bool failing = false;
    void commitFrame() override {
        if (!failing) clearPendingChanges();
    }
    void flush() override { commitFrame(); }
    bool savingFails() const override { return failing && hasPendingChanges(); }
};

struct SaveWatchWorld : ::testing::Test {
    FailingStore store;
    FakeDeviceClock device{{}, "en"};
    Engine engine{store, device};

    std::vector<int> shown; // the numbers of the notices shown, newest last

    SaveWatchWorld() { SaveWatch::create(engine, engine.scene()); }
    void addNotices() {
        Node& canvas = Canvas::createScreen(engine.scene(), "Canvas", 0);
        ThongBaoController::create(
            engine, canvas,
            NoticeTexts::parse(R"({"notices": [{"id": 23, "VNI": "Không lưu được", "ENG": "Cannot save"}]})",
                               "notices.json"),
            &shown);
    }
    // Seconds of play in which the game writes a key every frame.
    void play(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            store.setInt("frame", store.getInt("frame") + 1);
            engine.frame(1.0 / 60);
        }
    }
    std::vector<int> cannotSaveNotices() const {
        std::vector<int> out;
        for (int id : shown)
            if (id == notice::CannotSave) out.push_back(id);
        return out;
    }
};

TEST_F(SaveWatchWorld, ShowsTheNoticeOncePerRunOfFailures) {
    addNotices();
    play(2);
    EXPECT_TRUE(shown.empty());

    store.failing = true;
    play(5); // the notice comes at once and is not repeated while the saves keep failing
    EXPECT_EQ(cannotSaveNotices().size(), 1u);
    EXPECT_EQ(shown.size(), 1u);

    store.failing = false;
    play(1);
    EXPECT_EQ(cannotSaveNotices().size(), 1u);
    store.failing = true; // a new run of failures is told again
    play(1);
    EXPECT_EQ(cannotSaveNotices().size(), 2u);
}

TEST_F(SaveWatchWorld, FailuresBeforeTheNoticeServiceExistsAreToldWhenItDoes) {
    store.failing = true;
    play(1);
    EXPECT_TRUE(shown.empty());
    addNotices();
    play(1);
    EXPECT_EQ(cannotSaveNotices().size(), 1u);
}

} // namespace
