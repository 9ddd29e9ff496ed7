// The level-up panel.
#include "core/DialogLenLV.h"

#include "core/Manager.h"
#include "core/PanelStack.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/ui/Build.h"

#include <algorithm>
#include <string>

namespace farm {

DialogLenLV* DialogLenLV::instance = nullptr;

namespace {

const Color kTitle = Color::rgb(255, 250, 235);
const Color kInk = Color::rgb(107, 63, 30);

// The bilingual fixed texts of the panel, chosen once when it is built.
struct Texts {
    const char* unlocks;
    const char* reward;
};
constexpr Texts kVietnamese{"Mở khóa mới", "Phần thưởng"};
constexpr Texts kEnglish{"New to unlock", "Reward"};

} // namespace

DialogLenLV::DialogLenLV(Manager& manager) : manager_(manager) {}

DialogLenLV::~DialogLenLV() {
    if (instance == this) instance = nullptr;
}

void DialogLenLV::awake() {
    instance = this;
}

void DialogLenLV::onDestroy() {
    if (instance == this) instance = nullptr;
}

DialogLenLV& DialogLenLV::create(Manager& manager, Node& gui) {
    const Texts& t = manager.CheckNgonNgu() ? kVietnamese : kEnglish;

    // The backdrop covers the screen and keeps presses from reaching the farm behind the panel.
    // Its own canvas keeps it above the HUD's buttons whatever is built after it.
    Node& root = ui::group(gui, kName, {0, 0});
    ui::stretch(root);
    root.add<Canvas>().mode = Canvas::Mode::Screen;
    root.add<Image>().color = Color::rgb(20, 30, 20, 120);

    Node& frame = ui::panel(root, "Frame", {640, 440}, "svg:panel_frame");

    Node& header = ui::panel(frame, "Header", {400, 80}, "svg:panel_header");
    ui::place(header, ui::Anchor::Top, {0, 30});
    header.get<Image>()->raycastTarget = false;
    Label& title = ui::label(header, "txtLenLevel", "", 34, kTitle, HAlign::Center, {300, 60});
    title.bold = true;
    title.node().get<UiRect>()->setAnchoredPosition({0, 4});

    Image& star = ui::image(frame, "Star", "svg:star_level", {80, 80});
    star.raycastTarget = false;
    ui::place(star.node(), ui::Anchor::TopLeft, {40, 24});

    Node& content = ui::group(frame, "content", kListSize);
    ui::place(content, ui::Anchor::Top, {0, -80});
    Label& listHeader = ui::label(content, "Header", t.unlocks, 26, kInk, HAlign::Center, {kListSize.x, 34});
    ui::place(listHeader.node(), ui::Anchor::Top);

    LayoutGroup& reward = ui::row(frame, "Reward", {440, 56}, 10, {}, Align::Center);
    ui::place(reward.node(), ui::Anchor::Bottom, {0, 112});
    Label& rewardText = ui::label(reward.node(), "Text", t.reward, 26, kInk, HAlign::Right, {160, 48});
    rewardText.bold = true;
    ui::image(reward.node(), "CoinIcon", "svg:badge_coin", {48, 48}).raycastTarget = false;
    ui::label(reward.node(), "txtCoin", "+" + std::to_string(kRewardCoin), 28, kInk, HAlign::Left, {80, 48})
        .bold = true;
    ui::image(reward.node(), "DiamondIcon", "svg:badge_diamond", {48, 48}).raycastTarget = false;
    ui::label(reward.node(), "txtDiamond", "+" + std::to_string(kRewardDiamond), 28, kInk, HAlign::Left,
              {60, 48})
        .bold = true;
    reward.apply();

    auto& dialog = root.add<DialogLenLV>(manager);
    dialog.gui_.reset(&gui);
    DialogLenLV* self = &dialog;

    Button& ok = ui::button(frame, "btnOK", "svg:btn_green", {220, 80}, [self] { self->close(); });
    ui::place(ok.node(), ui::Anchor::Bottom, {0, 26});
    ui::label(ok.node(), "Text", "OK", 32, kTitle).bold = true;

    Button& closeButton = ui::button(frame, "btnClose", "svg:btn_close", {72, 72}, [self] { self->close(); });
    ui::place(closeButton.node(), ui::Anchor::TopRight, {14, 14});

    root.setActive(false);
    PanelStack::add(root, {.layer = StackLayer::Popup,
                           .close = [self] { self->close(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview =
                               [] {
                                   if (Manager::instance) Manager::instance->ShowDialogUpLevel();
                               }});
    manager.dialogLenLV.reset(&root);
    manager.content.reset(&content);
    manager.txtLenLevel.reset(&title);
    return dialog;
}

bool DialogLenLV::isOpen() const {
    return node().activeSelf();
}

void DialogLenLV::close() {
    node().setActive(false);
    if (Manager* m = manager_.get()) m->UnlockCam();
}

void DialogLenLV::layoutCards() {
    Manager* m = manager_.get();
    Node* content = m ? m->content.get() : nullptr;
    if (!content) return;
    std::vector<Node*> cards;
    for (std::size_t i = 1; i < content->childCount(); ++i)
        if (Node* c = content->child(i); c->activeSelf()) cards.push_back(c);
    if (cards.empty()) return;

    const float n = static_cast<float>(cards.size());
    const float natural = n * kCardSize.x + (n - 1) * kCardSpacing;
    const float k = std::min(1.f, kListSize.x / natural);
    // The row sits in the part of the list below its 34-unit header.
    const float y = -34.f * 0.5f;
    float x = -natural * k * 0.5f + kCardSize.x * k * 0.5f;
    for (Node* card : cards) {
        card->setLocalScale({k, k, 1});
        if (auto* r = card->get<UiRect>()) r->setAnchoredPosition({x, y});
        x += (kCardSize.x + kCardSpacing) * k;
        // Big structure art keeps its native rectangle and is shrunk as a whole into the well.
        if (Node* icon = card->child(std::size_t{0}))
            if (auto* r = icon->get<UiRect>()) {
                Vec2 s = r->size();
                float fit = std::max(s.x, s.y) > kPictureBox ? kPictureBox / std::max(s.x, s.y) : 1.f;
                icon->setLocalScale({fit, fit, 1});
            }
    }
}

} // namespace farm
