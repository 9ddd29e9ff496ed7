/*
 * Runs the panel on which the player picks one of four gifts and watches a video to earn it.
 * buildXemVideo lays out the nodes, connects the buttons and leaves the panel hidden. btnXem
 * passes the chosen index to MobileRewardAd, which writes it back to idVP before calling
 * PhanThuong, and that call pays and closes the panel. The backdrop and the frame must stay
 * children 0 and 1 of the root, because showing, hiding and isOpen find them by index.
 */
#include "shell/DialogXemVideo.h"

#include "core/Counters.h"
#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "shell/MobileRewardAd.h"
#include "shell/btnSetting.h"

#include <array>
#include <string>
#include <vector>

namespace farm {

DialogXemVideo* DialogXemVideo::instance = nullptr;

namespace {

using ui::Anchor;

const Color kInk = Color::rgb(107, 63, 30);
const Color kAmountRim = Color::rgb(90, 50, 15, 235);

constexpr Vec2 kFrame = {980, 470};
// A card's content adds up to 246 of the 250: heights of 36, 96 and 88, two gaps of 6, and padding
// of 6 and 8.
constexpr Vec2 kCard = {206, 250};
constexpr Vec2 kWatch = {180, 88};

struct Gift {
    const char* nameVNI;
    const char* nameENG;
    const char* amount;
};
// The index is the gift's id, so the order must match the cases in PhanThuong and the icons in
// buildXemVideo. The amounts are plain text: a change to kCoins, kDiamonds or kSupplies must be
// repeated here.
constexpr std::array<Gift, DialogXemVideo::kGifts> kGiftTexts = {{
    {"Xu", "Coins", "+100"},
    {"Kim cương", "Diamonds", "+5"},
    {"Phân bón", "Fertiliser", "+2"},
    {"Nước tưới", "Water", "+2"},
}};

void playClick() {
    if (btnSetting::instance) btnSetting::instance->click();
}

void showNotice(int n) {
    if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(n);
}

} // namespace

// awake overwrites the pointer without a check, so a newer panel may hold it by now; the
// comparison keeps this one from clearing it.
DialogXemVideo::~DialogXemVideo() {
    if (instance == this) instance = nullptr;
}

void DialogXemVideo::onDestroy() {
    if (instance == this) instance = nullptr;
}

bool DialogXemVideo::isOpen() const {
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

void DialogXemVideo::setShown(bool on) {
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(on);
}

void DialogXemVideo::Open() {
    PrefStore& store = engine_.store();
    if (store.has(keys::huongdan())) {
        showNotice(notice::NotDuringTutorial);
        return;
    }
    if (store.getInt(keys::move()) != 1) return;
    playClick();
    if (Manager::instance) Manager::instance->LockCam();
    setShown(true);
}

void DialogXemVideo::Close() {
    if (Manager::instance) Manager::instance->UnlockCam();
    setShown(false);
}

// idVP does not settle which gift is paid: if gift 1's video is on its way and gift 3 is pressed,
// idVP becomes 3 and showVideo still returns true, but the loader kept 1 and puts it back before
// PhanThuong.
void DialogXemVideo::btnXem(int id) {
    idVP = id;
    playClick();
    if (MobileRewardAd* ad = MobileRewardAd::instance; ad && ad->showVideo(id)) return;
    showNotice(notice::VideoNotReady);
}

// Pays whatever idVP names at the time of the call. creditHeld has made sure of a started Manager
// and removed the saved reward before calling, so an early return here would lose the gift.
void DialogXemVideo::PhanThuong() {
    Manager* m = Manager::instance;
    if (!m) return;
    Vec2 pos{};
    if (Camera* cam = engine_.camera()) pos = {cam->node().position().x, cam->node().position().y};
    PrefStore& store = engine_.store();
    switch (idVP) {
        case 0:
            m->IconFlyCoin(kCoins, pos);
            break;
        case 1:
            m->IconFlyDiamond(kDiamonds, pos);
            break;
        case 2:
            m->IconFlyVP(pos, phanbon);
            addToCounter(store, keys::slphanbon1(), kSupplies);
            break;
        case 3:
            m->IconFlyVP(pos, nuoc);
            addToCounter(store, keys::slnuoc1(), kSupplies);
            break;
        // An index outside 0 to 3 pays nothing, but the panel still closes.
        default:
            break;
    }
    // The HUD's supply indicator shows the count of the supply chosen there, which may be the one
    // just added.
    if (idVP == 2 || idVP == 3) m->ChonLoai(m->idShow);
    Close();
}

Node& buildXemVideo(Engine& engine, Node& gui) {
    const bool vi = CheckNgonNgu(engine);

    PanelWindow window =
        buildPanelWindow(gui, DialogXemVideo::kName, kFrame, 440, vi ? "Quà miễn phí" : "Free gifts");
    Node& root = window.root;
    Node& backdrop = window.backdrop;
    Node& frame = window.frame;
    // Added before the cards, which take their supply pictures from its fields. The callbacks
    // below keep a raw pointer to it, so it has to outlive them.
    auto& dialog = root.add<DialogXemVideo>(engine);
    DialogXemVideo* self = &dialog;

    // Under the ribbon: what to do, then the four gifts in a row.
    auto& body = frame.add<LayoutGroup>();
    body.spacing = 18;
    body.padding = {0, 0, 78, 30};
    Label& hint = ui::label(frame, "Text",
                            vi ? "Xem hết một video ngắn để nhận món quà bạn chọn"
                               : "Watch a short video to the end to get the gift you pick",
                            28, kInk, HAlign::Center, {860, 48});
    hint.bold = true;
    hint.minFontSize = 20;

    // Four cards of 206 and three gaps of 22 take 890 of the row's 920.
    LayoutGroup& gifts =
        ui::row(frame, "Gifts", {kFrame.x - 60, kCard.y}, 22, {}, Align::Center, Align::Center);
    const std::array<std::string, DialogXemVideo::kGifts> icons = {"svg:badge_coin", "svg:badge_diamond",
                                                                   dialog.phanbon, dialog.nuoc};
    for (int i = 0; i < DialogXemVideo::kGifts; ++i) {
        const Gift& g = kGiftTexts[static_cast<std::size_t>(i)];
        // A card, top to bottom: the gift's name, its picture with the amount, the watch button.
        LayoutGroup& card = ui::column(gifts.node(), "Gift" + std::to_string(i), kCard, 6, {0, 0, 6, 8});
        card.node().add<Image>("svg:shop_card");
        Label& name =
            ui::label(card.node(), "Name", vi ? g.nameVNI : g.nameENG, 24, kInk, HAlign::Center, {180, 36});
        name.bold = true;
        name.minFontSize = 18;
        // The amount's rim kept off the picture: a little gap between them.
        LayoutGroup& picture = ui::row(card.node(), "Picture", {180, 96}, 8, {}, Align::Center);
        Image& icon = ui::image(picture.node(), "Icon", icons[static_cast<std::size_t>(i)], {80, 80});
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        Label& amount =
            ui::label(picture.node(), "Amount", g.amount, 34, Color::white(), HAlign::Left, {90, 48});
        amount.bold = true;
        amount.outline = kAmountRim;
        amount.outlineWidth = 3;
        amount.minFontSize = 24;
        // Layouts are applied from the inside out, each once its children exist: picture and face,
        // then the card, the row of gifts and the frame's column.
        picture.apply();
        // i is captured by value, so each button keeps its own gift index after the loop has moved
        // on.
        Button& watch =
            ui::button(card.node(), "btnXem", "svg:btn_green", kWatch, [self, i] { self->btnXem(i); });
        LayoutGroup& face = ui::row(watch.node(), "Face", kWatch, 8, {}, Align::Center);
        Image& play = ui::image(face.node(), "Icon", "svg:video_play", {40, 40});
        play.raycastTarget = false;
        Label& text = ui::label(face.node(), "Text", vi ? "Xem" : "Watch", 28, Color::white(), HAlign::Center,
                                {kWatch.x - 70, 60});
        text.bold = true;
        text.minFontSize = 20;
        face.apply();
        card.apply();
    }
    gifts.apply();
    body.apply();

    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, [self] { self->Close(); });
    // Keeps the button out of the frame's column, so that it can sit on the corner instead of in
    // line below the gifts.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});

    // Starts closed; not through Close, which would hand back a camera nobody took.
    backdrop.setActive(false);
    frame.setActive(false);

    // While a video plays the back key belongs to the video, as an SDK's screen has it.
    namespace v = paths::video;
    // Four fixed paths and four parts for each of four gifts make 20; gift(2, kGiftWatch) gives
    // "Frame/Gifts/Gift2/btnXem".
    std::vector<std::string> children{v::kFrame, v::kTitle, v::kText, v::kClose};
    for (int i = 0; i < DialogXemVideo::kGifts; ++i)
        for (const char* part : {v::kGiftName, v::kGiftIcon, v::kGiftAmount, v::kGiftWatch})
            children.push_back(v::gift(i, part));
    // The preview goes through Open, so the tutorial and "move" checks apply to it as well and can
    // leave the panel closed.
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close =
                               [self] {
                                   if (MobileRewardAd* ad = MobileRewardAd::instance; ad && ad->showing())
                                       return;
                                   self->Close();
                               },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->Open(); },
                           .children = std::move(children)});

    if (Node* btn = engine.scene().find("btnVideo"))
        if (auto* b = btn->get<Button>())
            b->onClick = [] {
                // Looked up at the press rather than captured, so a press after the panel is gone
                // does nothing.
                if (DialogXemVideo::instance) DialogXemVideo::instance->Open();
            };
    return root;
}

} // namespace farm
