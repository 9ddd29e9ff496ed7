// The shell's part of the farm screen: the settings button, the settings panel and the quit dialog.
#include "core/FarmParts.h"
#include "core/LanguageControl.h"
#include "core/PanelStack.h"
#include "core/Progress.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/ui/Build.h"
#include "shell/DialogXemVideo.h"
#include "shell/MyAdvertisement.h"
#include "shell/TestResolustion.h"
#include "shell/UIButtonScalse.h"
#include "shell/btnSetting.h"
#include "shell/showFPS.h"

#include <functional>

namespace farm {

namespace {

using ui::Anchor;

const Color kText = Color::rgb(110, 60, 20);
const Color kShade = {0, 0, 0, 0.45f};

// Runs an operation of the settings button's one instance (the panels outlive no scene).
std::function<void()> call(void (btnSetting::*op)()) {
    return [op] {
        if (btnSetting* s = btnSetting::instance) (s->*op)();
    };
}

// A fixed English text that LanguageControl turns Vietnamese on a Vietnamese device.
Label& text(Engine& engine, Node& parent, const char* name, const char* english, float size, Vec2 box,
            Color color = kText) {
    Label& l = ui::label(parent, name, english, size, color, HAlign::Center, box);
    l.bold = true;
    LanguageControl::attach(engine, l);
    return l;
}

// A full-screen dim backing that keeps presses from reaching the farm behind a panel.
Node& shade(Node& parent, const char* name) {
    Image& s = ui::image(parent, name, "", {kReferenceWidth, kReferenceHeight});
    s.color = kShade;
    ui::stretch(s.node());
    return s.node();
}

Button& captionButton(Engine& engine, Node& parent, const char* name, const char* picture,
                      const char* english, std::function<void()> onClick) {
    Button& b = ui::button(parent, name, picture, {220, 80}, std::move(onClick));
    Label& l = text(engine, b.node(), "Text", english, 28, {200, 60}, Color::white());
    ui::place(l.node(), Anchor::Center, {0, 3});
    return b;
}

// One row of the settings panel: the caption on the left, the switch on the right (child 1).
Image& switchRow(Engine& engine, Node& rows, const char* rowName, const char* switchName, const char* english,
                 const std::string& picture, std::function<void()> onClick) {
    Node& row = ui::group(rows, rowName, {420, 64});
    Label& caption = text(engine, row, "Text", english, 30, {300, 56});
    caption.halign = HAlign::Left;
    ui::place(caption.node(), Anchor::Left);
    Button& sw = ui::button(row, switchName, picture, {56, 56}, std::move(onClick));
    ui::place(sw.node(), Anchor::Right);
    return *sw.node().get<Image>();
}

// "DialogSetting", hidden. Children: 0 "Shade", 1 "Panel" (0 "Header", 1 "Rows" with "RowMusic",
// "RowSound", "RowFPS", each 0 "Text" and 1 its switch "btnMusic" / "btnSound" / "btnFPS",
// 2 "btnThoat", 3 "btnClose").
void buildSettings(Engine& engine, Node& gui, btnSetting& settings) {
    Node& dialog = ui::group(gui, "DialogSetting", {kReferenceWidth, kReferenceHeight});
    ui::stretch(dialog);
    shade(dialog, "Shade");
    Node& frame = ui::panel(dialog, "Panel", {640, 440}, "svg:panel_frame");
    Node& header = ui::panel(frame, "Header", {400, 80}, "svg:panel_header");
    ui::place(header, Anchor::Top, {0, 30});
    Label& title = text(engine, header, "Text", "Settings", 34, {360, 60}, Color::white());
    ui::place(title.node(), Anchor::Center, {0, 6});

    LayoutGroup& rows = ui::column(frame, "Rows", {420, 3 * 64 + 2 * 12}, 12);
    ui::place(rows.node(), Anchor::Top, {0, -70});
    settings.btnMusic = &switchRow(engine, rows.node(), "RowMusic", "btnMusic", "Music", settings.On,
                                   call(&btnSetting::battatBgMusic));
    settings.btnSound = &switchRow(engine, rows.node(), "RowSound", "btnSound", "Sound", settings.On,
                                   call(&btnSetting::battatSound));
    settings.btnFPS = &switchRow(engine, rows.node(), "RowFPS", "btnFPS", "FPS", settings.Off,
                                 call(&btnSetting::toggleFPS));
    rows.apply();

    Button& quit = captionButton(engine, frame, "btnThoat", "svg:btn_red", "Exit Game",
                                 call(&btnSetting::modialogThoat));
    ui::place(quit.node(), Anchor::Bottom, {0, 44});
    Button& closeButton = ui::button(frame, "btnClose", "svg:btn_close", {72, 72}, call(&btnSetting::close));
    ui::place(closeButton.node(), Anchor::TopRight, {12, 12});

    dialog.setActive(false);
    settings.DialogSetting = dialog;
    PanelStack::add(
        dialog,
        {.layer = StackLayer::Panel, .close = call(&btnSetting::close), .preview = call(&btnSetting::Open)});
}

// "dialogthoatgame", hidden: a screen canvas of its own over every panel, so that nothing that
// hides the HUD hides it too. Children: 0 "Ask" (0 "Shade", 1 "Panel" with 0 "Text", 1 "btnYes",
// 2 "btnNo"), 1 "Message" (the closing message: 0 "Shade", 1 "Text"), hidden until confirmed.
void buildQuitDialog(Engine& engine, Scene& scene, btnSetting& settings) {
    Node& dialog = Canvas::createScreen(scene, "dialogthoatgame", stackPlace(StackLayer::QuitDialog).order);

    Node& ask = ui::group(dialog, "Ask", {kReferenceWidth, kReferenceHeight});
    ui::stretch(ask);
    shade(ask, "Shade");
    Node& frame = ui::panel(ask, "Panel", {560, 320}, "svg:panel_frame");
    Label& question = text(engine, frame, "Text", "Do you want to quit the game?", 32, {460, 120});
    question.wrap = true;
    ui::place(question.node(), Anchor::Top, {0, -50});
    Button& yes = captionButton(engine, frame, "btnYes", "svg:btn_green", "Yes", call(&btnSetting::thoat));
    ui::place(yes.node(), Anchor::Bottom, {-125, 44});
    Button& no = captionButton(engine, frame, "btnNo", "svg:btn_red", "No", call(&btnSetting::dong));
    ui::place(no.node(), Anchor::Bottom, {125, 44});

    Node& message = ui::group(dialog, "Message", {kReferenceWidth, kReferenceHeight});
    ui::stretch(message);
    Image& dark = ui::image(message, "Shade", "", {kReferenceWidth, kReferenceHeight});
    dark.color = {0.08f, 0.12f, 0.06f, 0.92f};
    ui::stretch(dark.node());
    text(engine, message, "Text", "Thank you", 56, {900, 120}, Color::white());
    message.setActive(false);

    dialog.setActive(false);
    settings.dialogthoatgame = dialog;
    // Once the quit is confirmed nothing takes it back.
    PanelStack::add(dialog, {.layer = StackLayer::QuitDialog,
                             .close =
                                 [] {
                                     if (btnSetting* s = btnSetting::instance; s && !s->quitting()) s->dong();
                                 },
                             .preview = call(&btnSetting::modialogThoat)});
    addButtonScaleToAll(dialog);
}

} // namespace

void buildShell(Engine& engine, Node& gui) {
    // The settings button, top right, carrying the component every part plays its sounds through.
    Button& button = ui::button(gui, "btnSetting", "svg:btn_round_blue", {96, 96}, call(&btnSetting::Open));
    ui::image(button.node(), "Icon", "svg:icon_settings", {56, 56}).raycastTarget = false;
    ui::place(button.node(), Anchor::TopRight, {-20, -16});
    btnSetting& settings = button.node().add<btnSetting>(engine);

    showFPS::create(engine, gui);
    buildSettings(engine, gui, settings);
    buildQuitDialog(engine, gui.scene(), settings);
    buildXemVideo(engine, gui);

    // The host's full-screen advert at a confirmed quit and at every level-up; MyAdvertisement
    // ignores whatever goes wrong with it.
    settings.showFullNormal = &MyAdvertisement::ShowFullNormal;
    engine.news().subscribe<progress::FullScreenAdWanted>(
        button.node(), [](const progress::FullScreenAdWanted&) { MyAdvertisement::ShowFullNormal(); });

    if (Camera* camera = engine.camera(); camera && !camera->node().get<TestResolustion>())
        camera->node().add<TestResolustion>(engine);
    // Press feedback on every button of the HUD built so far, the shell's own included.
    addButtonScaleToAll(gui);
}

} // namespace farm
