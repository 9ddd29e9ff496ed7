// SDL events to engine input: one path for mouse and touch, the letterbox, pinch, keys, window.
#include "platform/backend/sdl/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace farm {
namespace {

using Type = InputEvent::Type;

// A 1000 x 720 window: the 16:9 letterbox is 1000 x 562.5 with 78.75-pixel bars above and below.
const SdlInputTranslator::WindowSize kNarrow{{1000, 720}, {1000, 720}};

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Scancode code, bool repeat = false, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

std::vector<InputEvent> run(SdlInputTranslator& t, std::initializer_list<SDL_Event> events,
                            const SdlInputTranslator::WindowSize& size = kNarrow) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) t.translate(e, size, out);
    return out;
}

void expectAt(const InputEvent& e, Vec2 p, const char* what) {
    EXPECT_NEAR(e.position.x, p.x, 0.05f) << what;
    EXPECT_NEAR(e.position.y, p.y, 0.05f) << what;
}

TEST(InputTranslator, ADragByTouchArrivesOnceThoughSdlAlsoSendsItAsTheMouse) {
    // What SDL sends for one finger drag when it also emulates the mouse: each finger event is
    // followed by its mouse twin marked SDL_TOUCH_MOUSEID.
    SdlInputTranslator t;
    const auto out =
        run(t, {finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), mouseButton(true, 500, 360, SDL_TOUCH_MOUSEID),
                finger(SDL_FINGERMOTION, 0, 0.6f, 0.5f), mouseMotion(600, 360, SDL_TOUCH_MOUSEID),
                finger(SDL_FINGERUP, 0, 0.6f, 0.5f), mouseButton(false, 600, 360, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(out[1].type, Type::PointerMove);
    EXPECT_EQ(out[2].type, Type::PointerUp);
    EXPECT_NE(out[0].pointerId, 0) << "a finger must not look like the mouse";
    EXPECT_EQ(out[1].pointerId, out[0].pointerId);
    EXPECT_EQ(out[2].pointerId, out[0].pointerId);
    EXPECT_EQ(t.fingersDown(), 0u);

    // And the reverse: touches SDL makes from a real mouse are dropped, the mouse itself is kept.
    const auto mouse =
        run(t, {mouseButton(true, 500, 360), finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                mouseMotion(510, 360), finger(SDL_FINGERMOTION, 0, 0.51f, 0.5f, SDL_MOUSE_TOUCHID),
                mouseButton(false, 510, 360), finger(SDL_FINGERUP, 0, 0.51f, 0.5f, SDL_MOUSE_TOUCHID)});
    ASSERT_EQ(mouse.size(), 3u);
    for (const InputEvent& e : mouse) EXPECT_EQ(e.pointerId, 0);
}

TEST(InputTranslator, PositionsGoThroughTheLetterboxIntoReferenceUnits) {
    struct Case {
        const char* what;
        SDL_Event event;
        SdlInputTranslator::WindowSize size;
        Vec2 expected;
    };
    const SdlInputTranslator::WindowSize wide{{1600, 720}, {3200, 1440}}; // bars left and right, 2x DPI
    const Case cases[] = {
        {"finger at the window centre", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), kNarrow, {640, 360}},
        // (100, 144) px: 128 across; 720 - 144 = 576 up, less the 78.75 bar, of 562.5.
        {"finger near the top left", finger(SDL_FINGERDOWN, 2, 0.1f, 0.2f), kNarrow, {128, 636.48f}},
        {"mouse at the letterbox's top-left corner", mouseButton(true, 160, 0), wide, {0, 720}},
        {"finger on a wide screen", finger(SDL_FINGERDOWN, 4, 0.25f, 1.0f), wide, {240, 0}},
    };
    for (const Case& c : cases) {
        SdlInputTranslator t;
        const auto out = run(t, {c.event}, c.size);
        ASSERT_EQ(out.size(), 1u) << c.what;
        expectAt(out[0], c.expected, c.what);
    }
}

TEST(InputTranslator, NothingBeginsInTheBarsButAPressFromTheViewSlidesOverThem) {
    const SdlInputTranslator::WindowSize wide{{1600, 720}, {1600, 720}}; // 160-pixel bars at the sides
    SDL_Event wheelOnBar{};
    wheelOnBar.type = SDL_MOUSEWHEEL;
    wheelOnBar.wheel.preciseY = 1;
    wheelOnBar.wheel.mouseX = 1550;
    wheelOnBar.wheel.mouseY = 360;
    {
        SdlInputTranslator t;
        // A finger down in the top bar of a narrow screen, then moved into the view and lifted;
        // a mouse pressed on a side bar and dragged in; hovering and the wheel over a bar.
        EXPECT_TRUE(run(t, {finger(SDL_FINGERDOWN, 3, 0.5f, 0.05f), finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f),
                            finger(SDL_FINGERUP, 3, 0.5f, 0.5f)})
                        .empty());
        EXPECT_EQ(t.fingersDown(), 0u);
        // Of the mouse, only its hover over the view arrives: no press, lift or wheel.
        const auto mouse = run(t,
                               {mouseMotion(40, 360), mouseButton(true, 40, 360), mouseMotion(800, 360),
                                mouseButton(false, 800, 360), wheelOnBar},
                               wide);
        ASSERT_EQ(mouse.size(), 1u);
        EXPECT_EQ(mouse[0].type, Type::PointerMove);
        expectAt(mouse[0], {640, 360}, "the hover in the view");
    }
    // Pressed in the view, a drag over the bar and the lift there still arrive, in order.
    SdlInputTranslator t;
    const auto out =
        run(t, {mouseButton(true, 800, 360), mouseMotion(1550, 360), mouseButton(false, 1550, 360)}, wide);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(out[1].type, Type::PointerMove);
    EXPECT_EQ(out[2].type, Type::PointerUp);
    expectAt(out[2], {1390, 360}, "the lift over the right bar");
}

TEST(InputTranslator, TwoFingersArriveAsTwoPointersForThePinch) {
    // The engine's pointer router zooms by the change of distance between two pointers; SDL's own
    // gesture events must not zoom a second time.
    SdlInputTranslator t;
    SDL_Event gesture{};
    gesture.type = SDL_MULTIGESTURE;
    gesture.mgesture.dDist = 0.2f;
    gesture.mgesture.numFingers = 2;
    const auto out =
        run(t, {finger(SDL_FINGERDOWN, 10, 0.4f, 0.5f), finger(SDL_FINGERDOWN, 11, 0.6f, 0.5f),
                finger(SDL_FINGERMOTION, 10, 0.3f, 0.5f), finger(SDL_FINGERMOTION, 11, 0.7f, 0.5f), gesture,
                finger(SDL_FINGERUP, 10, 0.3f, 0.5f), finger(SDL_FINGERUP, 11, 0.7f, 0.5f)});
    ASSERT_EQ(out.size(), 6u);
    std::set<std::int64_t> ids;
    for (const InputEvent& e : out) {
        EXPECT_NE(e.type, Type::Wheel);
        ids.insert(e.pointerId);
    }
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(out[2].pointerId, out[0].pointerId);
    EXPECT_EQ(out[3].pointerId, out[1].pointerId);
    // 200 window pixels apart, then 400: 256 and 512 reference units, so the pinch zooms by 2.
    EXPECT_NEAR(out[1].position.x - out[0].position.x, 256, 0.05f);
    EXPECT_NEAR(out[3].position.x - out[2].position.x, 512, 0.05f);
    // A new touch after both lifted gets a new id, never one in use or the mouse's.
    const auto again = run(t, {finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f)});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(ids.count(again[0].pointerId), 0u);
}

TEST(InputTranslator, StrayPointerEventsAreDropped) {
    SdlInputTranslator t;
    const auto out = run(t, {mouseButton(false, 10, 100),             // up without a down
                             finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), // finger down before we listened
                             finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
                             mouseButton(true, 10, 100, 0, SDL_BUTTON_RIGHT),          // not the left button
                             mouseButton(true, 10, 100), mouseButton(true, 10, 100)}); // one press, not two
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(t.fingersDown(), 0u);
}

TEST(InputTranslator, WheelKeysWindowAndAppEvents) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.y = 1;
    wheel.wheel.mouseX = 500;
    wheel.wheel.mouseY = 360;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event touchWheel = wheel;
    touchWheel.wheel.which = SDL_TOUCH_MOUSEID;
    SDL_Event sideways{};
    sideways.type = SDL_MOUSEWHEEL;
    sideways.wheel.preciseX = 1;
    auto window = [](Uint8 what, int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = w;
        e.window.data2 = h;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    struct Case {
        const char* what;
        SDL_Event event;
        SdlInputTranslator::WindowSize size;
        bool produces;
        Type type;
        float wheel;
        Vec2 size2;
    };
    const SdlInputTranslator::WindowSize hiDpi{{800, 600}, {1600, 1200}};
    const Case cases[] = {
        {"wheel away zooms in", wheel, kNarrow, true, Type::Wheel, 1.5f, {}},
        {"flipped wheel", flipped, kNarrow, true, Type::Wheel, -1.5f, {}},
        {"wheel made from touch", touchWheel, kNarrow, false, {}, 0, {}},
        {"sideways scroll", sideways, kNarrow, false, {}, 0, {}},
        {"escape", key(SDL_SCANCODE_ESCAPE), kNarrow, true, Type::Back, 0, {}},
        {"android back", key(SDL_SCANCODE_AC_BACK), kNarrow, true, Type::Back, 0, {}},
        {"held escape repeats nothing", key(SDL_SCANCODE_ESCAPE, true), kNarrow, false, {}, 0, {}},
        {"escape released", key(SDL_SCANCODE_ESCAPE, false, SDL_KEYUP), kNarrow, false, {}, 0, {}},
        {"another key", key(SDL_SCANCODE_A), kNarrow, false, {}, 0, {}},
        {"size change on a high-DPI screen",
         window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
         hiDpi,
         true,
         Type::Resize,
         0,
         {1600, 1200}},
        {"size change, pixels unknown",
         window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
         {{800, 600}, {}},
         true,
         Type::Resize,
         0,
         {800, 600}},
        {"resized (always followed by size changed)",
         window(SDL_WINDOWEVENT_RESIZED, 800, 600),
         hiDpi,
         false,
         {},
         0,
         {}},
        {"window close button", app(SDL_QUIT), kNarrow, true, Type::Quit, 0, {}},
        {"system ends the app", app(SDL_APP_TERMINATING), kNarrow, true, Type::Quit, 0, {}},
        {"to the background", app(SDL_APP_WILLENTERBACKGROUND), kNarrow, true, Type::Background, 0, {}},
        {"back to the front", app(SDL_APP_DIDENTERFOREGROUND), kNarrow, true, Type::Foreground, 0, {}},
    };
    for (const Case& c : cases) {
        SdlInputTranslator t;
        const auto out = run(t, {c.event}, c.size);
        ASSERT_EQ(out.size(), c.produces ? 1u : 0u) << c.what;
        if (!c.produces) continue;
        EXPECT_EQ(out[0].type, c.type) << c.what;
        if (c.type == Type::Wheel) {
            EXPECT_FLOAT_EQ(out[0].wheel, c.wheel) << c.what;
            expectAt(out[0], {640, 360}, c.what);
        }
        if (c.type == Type::Resize) { EXPECT_EQ(out[0].size, c.size2) << c.what; }
    }
}

} // namespace
} // namespace farm
