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
#include "shell/ShellPaths.h"
#include "shell/TestResolustion.h"
#include "shell/UIButtonScalse.h"
#include "shell/btnSetting.h"
#include "shell/showFPS.h"

#include <functional>
#include <string>
#include <vector>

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
    Button& b = ui::button(parent, name, picture, {240, 88}, std::move(onClick));
    Label& l = text(engine, b.node(), "Text", english, 28, {216, 64}, Color::white());
    l.minFontSize = 20;
    ui::place(l.node(), Anchor::Center, {0, 3});
    return b;
}

// A question mark or an exclamation mark never starts a line alone: the space before it (the
// Vietnamese texts put one there) holds it to its word.
std::string keepMarksWithTheirWord(std::string s) {
    for (const char* mark : {" ?", " !"})
        for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at))
            s.replace(at, 1, "\u00A0");
    return s;
}

constexpr Vec2 kSwitchRow = {460, 88};
constexpr Vec2 kSwitch = {84, 84};

// One row of the settings panel: the caption on the left, the switch on the right (child 1).
Image& switchRow(Engine& engine, Node& rows, const char* rowName, const char* switchName, const char* english,
                 const std::string& picture, std::function<void()> onClick) {
    LayoutGroup& row = ui::row(rows, rowName, kSwitchRow, 16);
    Label& caption = text(engine, row.node(), "Text", english, 30, {kSwitchRow.x - kSwitch.x - 16, 60});
    caption.halign = HAlign::Left;
    caption.minFontSize = 20;
    Button& sw = ui::button(row.node(), switchName, picture, kSwitch, std::move(onClick));
    row.apply();
    return *sw.node().get<Image>();
}

// "DialogSetting", hidden. Children: 0 "Shade", 1 "Panel", a column under 0 "Header": 1 "Rows"
// (a column of "RowMusic", "RowSound" and, in a developer build, "RowFPS", each 0 "Text" and
// 1 its switch "btnMusic" / "btnSound" / "btnFPS"), 2 "btnThoat"; 3 "btnClose" on the corner.
void buildSettings(Engine& engine, Node& gui, btnSetting& settings) {
    Node& dialog = ui::group(gui, "DialogSetting", {kReferenceWidth, kReferenceHeight});
    ui::stretch(dialog);
    shade(dialog, "Shade");
    const int rowCount = kDeveloperBuild ? 3 : 2;
    const float rowsHeight = float(rowCount) * kSwitchRow.y + float(rowCount - 1) * 10.f;
    // Under the ribbon: the rows, then the exit button; the frame is as tall as they need.
    LayoutGroup& frame =
        ui::column(dialog, "Panel", {640, 84 + rowsHeight + 22 + 88 + 46}, 22, {0, 0, 84, 46}, Align::Start);
    frame.node().add<Image>("svg:panel_frame");
    Node& header = ui::panel(frame.node(), "Header", {400, 80}, "svg:panel_header");
    header.add<LayoutIgnore>();
    header.get<Image>()->raycastTarget = false;
    ui::place(header, Anchor::Top, {0, 30});
    Label& title = text(engine, header, "Text", "Settings", 34, {360, 60}, Color::white());
    title.minFontSize = 22;
    ui::place(title.node(), Anchor::Center, {0, 6});

    LayoutGroup& rows = ui::column(frame.node(), "Rows", {kSwitchRow.x, rowsHeight}, 10);
    settings.btnMusic = &switchRow(engine, rows.node(), "RowMusic", "btnMusic", "Music", settings.On,
                                   call(&btnSetting::battatBgMusic));
    settings.btnSound = &switchRow(engine, rows.node(), "RowSound", "btnSound", "Sound", settings.On,
                                   call(&btnSetting::battatSound));
    if (kDeveloperBuild)
        settings.btnFPS = &switchRow(engine, rows.node(), "RowFPS", "btnFPS", "FPS", settings.Off,
                                     call(&btnSetting::toggleFPS));
    rows.apply();

    captionButton(engine, frame.node(), "btnThoat", "svg:btn_red", "Exit Game",
                  call(&btnSetting::modialogThoat));
    frame.apply();
    Button& closeButton =
        ui::button(frame.node(), "btnClose", "svg:btn_close", {84, 84}, call(&btnSetting::close));
    closeButton.node().add<LayoutIgnore>();
    ui::place(closeButton.node(), Anchor::TopRight, {18, 18});

    dialog.setActive(false);
    settings.DialogSetting = dialog;
    namespace p = paths::settings;
    std::vector<std::string> children{p::kPanel, p::kTitle, p::kMusicText, p::kMusic,
                                      p::kSound, p::kQuit,  p::kClose};
    if (kDeveloperBuild) children.push_back(p::kFps);
    PanelStack::add(dialog, {.layer = StackLayer::Panel,
                             .close = call(&btnSetting::close),
                             .preview = call(&btnSetting::Open),
                             .children = std::move(children)});
}

// "dialogthoatgame", hidden: a screen canvas of its own over every panel, so that nothing that
// hides the HUD hides it too. Children: 0 "Ask" (0 "Shade", 1 "Panel", a column of 0 "Text" and
// 1 "Buttons", a row of "btnYes" and "btnNo"), 1 "Message" (the closing message: 0 "Shade",
// 1 "Text"), hidden until confirmed.
void buildQuitDialog(Engine& engine, Scene& scene, btnSetting& settings) {
    Node& dialog = Canvas::createScreen(scene, "dialogthoatgame", stackPlace(StackLayer::QuitDialog).order);

    Node& ask = ui::group(dialog, "Ask", {kReferenceWidth, kReferenceHeight});
    ui::stretch(ask);
    shade(ask, "Shade");
    LayoutGroup& frame = ui::column(ask, "Panel", {600, 340}, 24, {40, 40, 44, 44}, Align::Center);
    frame.node().add<Image>("svg:panel_frame");
    Label& question = text(engine, frame.node(), "Text", "Do you want to quit the game?", 32, {520, 120});
    question.wrap = true;
    question.minFontSize = 24;
    question.text = keepMarksWithTheirWord(question.text);
    LayoutGroup& buttons = ui::row(frame.node(), "Buttons", {520, 88}, 30, {}, Align::Center);
    captionButton(engine, buttons.node(), "btnYes", "svg:btn_green", "Yes", call(&btnSetting::thoat));
    captionButton(engine, buttons.node(), "btnNo", "svg:btn_red", "No", call(&btnSetting::dong));
    buttons.apply();
    frame.apply();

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
    namespace q = paths::quit;
    PanelStack::add(dialog, {.layer = StackLayer::QuitDialog,
                             .close =
                                 [] {
                                     if (btnSetting* s = btnSetting::instance; s && !s->quitting()) s->dong();
                                 },
                             .preview = call(&btnSetting::modialogThoat),
                             .children = {q::kAsk, q::kQuestion, q::kYes, q::kNo, q::kMessage}});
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
