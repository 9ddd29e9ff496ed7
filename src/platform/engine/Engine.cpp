#include "platform/engine/Engine.h"

#include "platform/anim/Tweens.h"
#include "platform/contact/ContactSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/PictureLibrary.h"

#include <iostream>

namespace farm {

Engine::Engine(PrefStore& store, DeviceClock& device, std::uint32_t seed)
    : store_(store), device_(device), random_(seed) {
    scene_ = std::make_unique<Scene>(clock_, scheduler_);
    tweens_ = std::make_unique<Tweens>(clock_);
    input_ = std::make_unique<PointerRouter>();
    contacts_ = std::make_unique<ContactSystem>();
}

Engine::~Engine() {
    // The scene's nodes are what tweens and contacts point at: drop those first, then the nodes
    // (their routines end with them), then commit whatever the last frame wrote.
    tweens_->clear();
    contacts_->clear();
    input_->reset();
    scene_->close(); // onDestroy may still reach engine.scene()
    scene_.reset();
    store_.commitFrame();
}

Scene& Engine::newScene() {
    tweens_->clear();
    contacts_->clear();
    input_->reset();
    scene_->close(); // onDestroy may still reach engine.scene()
    scene_.reset();
    scene_ = std::make_unique<Scene>(clock_, scheduler_);
    return *scene_;
}

void Engine::log(const std::string& line) {
    std::string one = line;
    for (char& c : one)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    if (logSink)
        logSink(one);
    else
        std::cerr << "farm: " << one << std::endl;
}

Camera* Engine::camera() const {
    return scene_->findComponent<Camera>();
}

int Engine::randomRange(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(random_);
}

void Engine::post(const InputEvent& e) {
    pending_.push_back(e);
}

void Engine::frame(double realDt, bool draw) {
    clock_.advance(realDt);
    const float dt = clock_.deltaTime();

    // What services received between frames comes first; a hook that is gone is dropped. A hook
    // may add another, which runs from the next frame on.
    const std::size_t hooks = frameStart_.size();
    for (std::size_t i = 0; i < hooks; ++i)
        if (auto hook = frameStart_[i].lock()) (*hook)();
    std::erase_if(frameStart_, [](const auto& h) { return h.expired(); });

    // Input first, so this frame's routines and updates see this frame's presses.
    while (!pending_.empty()) {
        InputEvent e = pending_.front();
        pending_.pop_front();
        switch (e.type) {
            case InputEvent::Type::Back:
                if (onBack) onBack();
                break;
            case InputEvent::Type::Quit:
                requestQuit();
                break;
            case InputEvent::Type::Background:
                store_.flush();
                break;
            case InputEvent::Type::Foreground:
                break;
            case InputEvent::Type::Resize:
                screenWidth = e.size.x;
                screenHeight = e.size.y;
                break;
            default:
                input_->handle(e, *scene_, camera(), clock_.unscaledTime());
                break;
        }
    }

    scheduler_.tick();
    tweens_->tick(dt);
    scene_->update(dt);
    contacts_->step(*scene_);
    scene_->lateUpdate(dt);
    scene_->runDelayedDestroys();
    if (draw) buildDrawList();
    store_.commitFrame();
    scene_->collectGarbage();
}

void Engine::buildDrawList() {
    DrawListBuilder::build(*scene_, camera(), drawList_);
    drawList_.warm.clear();
    const Camera* cam = camera();
    if (!cam || warmQueue_.empty()) return;
    // Reference units per world unit in the current view; pictures are 100 units a world unit.
    const float perUnit = cam->worldToScreen({1, 0, 0}).x - cam->worldToScreen({0, 0, 0}).x;
    while (!warmQueue_.empty() && drawList_.warm.size() < kWarmPerFrame) {
        DrawItem item;
        item.picture = std::move(warmQueue_.front());
        warmQueue_.pop_front();
        const Vec2 native = PictureLibrary::instance().nativeSize(item.picture);
        item.rect = {0, 0, native.x / 100 * perUnit, native.y / 100 * perUnit};
        if (item.rect.w > 0 && item.rect.h > 0) drawList_.warm.push_back(std::move(item));
    }
}

void Engine::warmPicture(const std::string& id) {
    if (id.empty() || !warmAsked_.insert(id).second) return;
    warmQueue_.push_back(id);
}

} // namespace farm
