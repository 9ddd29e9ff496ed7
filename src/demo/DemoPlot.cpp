/*
 * Keeps a plot's state in the store and redraws from it. Taps and contacts write the saved keys
 * first, then show() derives the soil picture and the crop's visibility from them, so start()
 * restores a saved field through the same path.
 */
#include "demo/DemoPlot.h"

#include "assets/SoundBank.h"
#include "demo/DemoEffects.h"
#include "demo/DemoKeys.h"
#include "platform/anim/Animator.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace farm {

bool DemoPlot::planted() const {
    return engine_.store().getInt(demo::keys::planted(index_)) == 1;
}

void DemoPlot::start() {
    show();
}

void DemoPlot::show() {
    auto* soil = node().get<Sprite>();
    if (soil)
        soil->picture =
            engine_.store().getInt(demo::keys::watered(index_)) ? "svg:plot_soil_wet" : "svg:plot_soil";
    if (Node* crop = node().child("cay")) crop->setActive(planted());
}

void DemoPlot::onPointerClick(const PointerEvent&) {
    auto& store = engine_.store();
    store.setInt(demo::keys::watered(index_), store.getInt(demo::keys::watered(index_)) ? 0 : 1);
    engine_.audio().effects().playOneShot(gameSounds().click());
    show();
}

void DemoPlot::onContactEnter(Node& other) {
    // The tag filter ignores contacts from anything but the corn.
    if (contactTag(other) != "hatgiong") return;
    auto& store = engine_.store();
    store.setInt(demo::keys::touches(index_), store.getInt(demo::keys::touches(index_)) + 1);
    // Every entry is counted, but only the first on an unsown plot sows, so the sound and sparkles
    // do not repeat.
    if (!planted()) sow();
}

void DemoPlot::onContactExit(Node& other) {
    if (contactTag(other) != "hatgiong") return;
    auto& store = engine_.store();
    store.setInt(demo::keys::leaves(index_), store.getInt(demo::keys::leaves(index_)) + 1);
}

void DemoPlot::sow() {
    engine_.store().setInt(demo::keys::planted(index_), 1);
    // Activates the hidden crop before its pop animation is started.
    show();
    if (Node* crop = node().child("cay"))
        if (auto* pop = crop->get<Animator>()) pop->play("caylon");
    demo::sparkles(engine_, node());
    engine_.audio().effects().playOneShot(gameSounds().harvest());
}

} // namespace farm
