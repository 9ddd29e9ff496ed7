// The order board: its buttons, the order window, the claim and the hints.
#include "orders/DialogMission.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "orders/MissionProgress.h"
#include "orders/OrdersLook.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

// Shows the orders on offer as buttons on the HUD and runs the window in which an order is read,
// claimed or asked about. MissionProgress decides what is offered and counts the goals; update
// attaches to the current one, and its callbacks lead to SetIcon, which redraws the buttons. A
// button leads to ShowMission, which remembers the order in idCurrent and fills the window from
// the catalogue and the saved progress. From there ReceivedReward pays and completes the order, or
// a goal's hint closes the window and points at a place on the farm or opens a shop tab.
DialogMission* DialogMission::instance = nullptr;

namespace {

using orders::playClick;
using orders::playHarvest;
using orders::showNotice;
using ui::Anchor;

constexpr Vec2 kFrame = {1000, 640};
constexpr Vec2 kRow = {900, 100};
constexpr float kRowGap = 10;
// The slot at a goal row's end: the hint button, or the reached mark in its place.
constexpr Vec2 kSlot = {180, 88};
// How long the pointing hand stays in the scene before it is removed.
constexpr double kHintSeconds = 3.0;

// Child positions in a goal row, in the order buildGoalRow creates them. Moving a part there means
// moving it here as well.
enum GoalPart : std::size_t { kGoalIcon, kGoalText, kGoalProgress, kGoalReached, kGoalHint };
// The same kind of agreement with orderButton: picture, reached mark, then the pill that holds the
// count.
enum ButtonPart : std::size_t { kBtnIcon, kBtnReached, kBtnText };

// Shop tabs of the hints that send the player shopping, by goal kind.
constexpr int kShopTabTrees = 1, kShopTabAnimals = 2, kShopTabFactories = 3, kShopTabSupplies = 5;

// The three small helpers accept null, so a missing child simply leaves that part undrawn and the
// callers need no test of their own.
void setText(Label* l, const std::string& t) {
    if (l) l->text = t;
}
Label* labelOf(Node* n) {
    return n ? n->get<Label>() : nullptr;
}
void setPicture(Node* n, const std::string& picture) {
    if (!n) return;
    if (auto* img = n->get<Image>()) img->picture = picture;
}

// Unlike the reached mark, an icon is given its box again after creation, and it is no press
// target, so it does not compete with the button it lies on.
void fitIcon(Image& img, Vec2 box) {
    img.preserveAspect = true;
    img.raycastTarget = false;
    if (auto* r = img.node().get<UiRect>()) r->setSize(box);
}

} // namespace

DialogMission::DialogMission(Engine& engine, Manager& manager, const Catalogues& catalogues)
    : engine_(engine), manager_(manager), catalogues_(catalogues) {}

// Only the panel that the shared pointer names may clear it; a newer one keeps its place.
DialogMission::~DialogMission() {
    if (instance == this) instance = nullptr;
}

void DialogMission::onDestroy() {
    // The three callbacks hold this panel's address and must be gone before it is. Comparing with
    // the current instance first avoids writing into a counting object that has since been
    // replaced.
    if (followed_ && followed_ == MissionProgress::instance) {
        followed_->onOfferChanged = nullptr;
        followed_->onOrderReached = nullptr;
        followed_->onProgress = nullptr;
    }
    followed_ = nullptr;
    if (instance == this) instance = nullptr;
}

// Connects the buttons to a counting object and draws them at once, because changes made before
// the callbacks were attached were not reported. For null it only drops the old pointer.
void DialogMission::follow(MissionProgress* counting) {
    followed_ = counting;
    if (!counting) return;
    counting->onOfferChanged = [this] { SetIcon(); };
    counting->onOrderReached = [this](int b) { markButton(b); };
    counting->onProgress = [this] { SetIcon(); };
    SetIcon();
}

void DialogMission::update(float) {
    // The counting object can be made after the board or replaced later, so the pointers are
    // compared on each update and the callbacks attached when they differ.
    if (MissionProgress::instance != followed_) follow(MissionProgress::instance);
}

bool DialogMission::isOpen() const {
    // Openness is read from the frame, child 1, so showing and hiding the node is all that is
    // needed to change it.
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

void DialogMission::CheckNhiemVu(int loaiNV, int idVP, int sl) {
    // Reports that arrive while there is no counting object are dropped.
    if (MissionProgress* m = MissionProgress::instance) m->CheckNhiemVu(loaiNV, idVP, sl);
}

void DialogMission::CheckSlNhiemVu() {
    if (MissionProgress* m = MissionProgress::instance) m->CheckSlNhiemVu();
}

void DialogMission::markButton(int b) {
    // The reports may change several goals; the whole face follows them.
    (void)b;
    SetIcon();
}

// Redraws the whole button column: button b takes the order at place b of the offer, and buttons
// beyond the offer are hidden. With two orders offered, the first two buttons are filled and the
// rest disappear.
void DialogMission::SetIcon() {
    MissionProgress* m = MissionProgress::instance;
    // Stands in for the offer when there is no counting object. Being empty, it sends each button
    // into the hiding branch, so m is not used below while it is null.
    const std::vector<int> none;
    const std::vector<int>& offered = m ? m->mangIDNhiemVu() : none;
    const bool vi = manager_.get() && manager_->CheckNgonNgu();
    for (std::size_t b = 0; b < mangBtnNhiemVu.size(); ++b) {
        Node* btn = mangBtnNhiemVu[b].get();
        if (!btn) continue;
        auto* button = btn->get<Button>();
        // The old handler is removed first, so a button that drops out of the offer does not keep
        // opening its former order.
        if (button) button->onClick = nullptr;
        if (b >= offered.size()) {
            btn->setActive(false);
            continue;
        }
        // The offer holds positions in the order catalogue, and the next line uses the number as
        // an index without a check, so it must lie within the catalogue.
        const int o = offered[b];
        const Mission& order = catalogues_.ms.data[std::size_t(o)];
        btn->setActive(true);
        if (button)
            button->onClick = [o] {
                // The handler carries only the order's number and finds the board when pressed, so
                // it holds no pointer to a board that may have gone.
                if (DialogMission::instance) DialogMission::instance->ShowMission(o);
            };
        setPicture(btn->child(kBtnIcon), order.IconNV);
        const bool reached = m->reached(o);
        if (Node* mark = btn->child(kBtnReached)) mark->setActive(reached);
        // At a glance: the progress of the first goal still open (the mark once all are reached).
        const ItemMission* open = nullptr;
        int openProgress = 0;
        // Stops at the first goal that falls short. With goals at 5/5, 2/4 and 0/3 the button
        // shows "2/4"; with all of them reached, open stays null and the pill is hidden.
        for (std::size_t j = 0; j < order.slNvNho.size() && !open; ++j) {
            const int p = m->progress(o, int(j));
            if (p < order.slNvNho[j].slHoanThanhNV) {
                open = &order.slNvNho[j];
                openProgress = p;
            }
        }
        if (Node* text = btn->child(kBtnText)) {
            text->setActive(open != nullptr);
            if (open)
                setText(labelOf(text->child(std::size_t{0})),
                        numberText(openProgress, vi) + "/" + numberText(open->slHoanThanhNV, vi));
        }
    }
    // The offered buttons close up at the top of their column.
    if (!mangBtnNhiemVu.empty())
        if (Node* first = mangBtnNhiemVu.front().get(); first && first->parent())
            if (auto* column = first->parent()->get<LayoutGroup>()) column->apply();
}

// Opens the window on one order, or refills it if it is open already. The tutorial and range tests
// come before the sound and the camera lock, so a refused call leaves both alone.
void DialogMission::ShowMission(int idMission) {
    if (engine_.store().has(keys::huongdan())) {
        showNotice(notice::NotDuringTutorial);
        return;
    }
    if (idMission < 0 || std::size_t(idMission) >= catalogues_.ms.data.size()) return;
    const PrefStore& store = engine_.store();
    playClick();
    if (Manager* mg = manager_.get()) mg->LockCam();
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(true);
    // ReceivedReward has no argument and relies on this number, so it has to change together with
    // what the window shows.
    idCurrent = idMission;
    const Mission& order = catalogues_.ms.data[std::size_t(idMission)];
    const bool vi = manager_.get() && manager_->CheckNgonNgu();
    bool all = true;
    // The window has a fixed set of rows. Rows the order does not need are hidden, so nothing
    // remains from an order with more goals.
    for (std::size_t r = 0; r < mangDescrible.size(); ++r) {
        Node* row = mangDescrible[r].get();
        if (!row) continue;
        if (r >= order.slNvNho.size()) {
            row->setActive(false);
            continue;
        }
        const ItemMission& goal = order.slNvNho[r];
        row->setActive(true);
        setPicture(row->child(kGoalIcon), goal.IconItem);
        setText(labelOf(row->child(kGoalText)), vi ? goal.DescribeVNI : goal.DescribeENG);
        // Read from the saved progress, the same source ReceivedReward checks, so the window can
        // be drawn even without a counting object.
        const int p = store.getInt(keys::slhoanthanh(idMission, int(r)));
        setText(labelOf(row->child(kGoalProgress)),
                numberText(p, vi) + "/" + numberText(goal.slHoanThanhNV, vi));
        const bool reached = p >= goal.slHoanThanhNV;
        all = all && reached;
        if (Node* hint = row->child(kGoalHint)) {
            // Hint and mark share one slot and take opposite states: a goal at 3/5 offers the
            // hint, at 5/5 the mark.
            hint->setActive(!reached);
            // Set again at each opening because the rows are shared between orders. Kind and id
            // are copied into the handler, so it does not depend on the goal reference of this
            // loop.
            if (auto* b = hint->get<Button>())
                b->onClick = [loai = goal.LoaiNV, id = goal.id] {
                    if (DialogMission::instance) DialogMission::instance->ShowSugget(loai, id);
                };
        }
        if (Node* mark = row->child(kGoalReached)) mark->setActive(reached);
        // The row is lined up again after the swap, as hint and mark are separate children.
        if (auto* line = row->get<LayoutGroup>()) line->apply();
    }
    // The rows stand in the middle of their space, however many the order has.
    if (Node* goals = node().findPath(paths::mission::kGoals))
        if (auto* column = goals->get<LayoutGroup>()) column->apply();
    setText(txtName.get(), vi ? order.NameVNI : order.NameENG);
    setText(txtSlCoin.get(), numberText(order.coin, vi));
    setText(txtSlExp.get(), numberText(order.exp, vi));
    // Only as fresh as this drawing; the claim works the answer out anew.
    checkReceive = all;
}

void DialogMission::ReceivedReward() {
    // The window must be showing an order. The number is cleared once a claim goes through, so a
    // repeated call cannot pay the same order again.
    if (!isOpen() || idCurrent < 0) return;
    const Mission& order = catalogues_.ms.data[std::size_t(idCurrent)];
    // Progress may have landed while the window was open: ask again.
    checkReceive = true;
    // Goes through the order's goals against the saved counts. A single goal that falls short
    // turns the claim down; an order without goals passes.
    for (std::size_t j = 0; j < order.slNvNho.size(); ++j)
        if (engine_.store().getInt(keys::slhoanthanh(idCurrent, int(j))) < order.slNvNho[j].slHoanThanhNV)
            checkReceive = false;
    if (!checkReceive) {
        showNotice(notice::OrderNotComplete);
        return;
    }
    playHarvest();
    if (Manager* mg = manager_.get()) {
        // The coins and the experience start from the camera's position, the middle of the view,
        // or from the origin when there is no camera.
        Vec2 from{0, 0};
        if (Camera* cam = engine_.camera()) {
            const Vec3 p = cam->node().position();
            from = {p.x, p.y};
        }
        // Both flights are held in the saved ledger until they land, so a kill mid-flight pays
        // them at the next start, once.
        mg->IconFlyCoin(order.coin, from);
        mg->IconFlyExp(order.exp, from);
    }
    // The number is set aside and cleared before complete runs, because completing may call back
    // into this board, which must then no longer hold a claimable order.
    const int done = idCurrent;
    idCurrent = -1;
    // The counting object normally completes the order. Without one the completion key is written
    // directly, so the order still counts as done in the save.
    if (MissionProgress* m = MissionProgress::instance)
        m->complete(done);
    else
        engine_.store().setInt(keys::missioncomplete(done), 1);
    // Left to the end, because Close does its work only while the window is still open and is what
    // releases the camera.
    Close();
}

void DialogMission::Close() {
    // Guards the click and UnlockCam: a call on a closed window, as from ShowSugget, must not
    // release a camera that something else has locked.
    if (!isOpen()) return;
    playClick();
    if (Manager* mg = manager_.get()) mg->UnlockCam();
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(false);
}

// Moves the camera to one node and puts the hand on another, usually a child marking the spot to
// touch. Both may be the same node.
void DialogMission::pointAt(Node& target, Node& at) {
    Manager* mg = manager_.get();
    if (!mg) return;
    const Vec3 t = target.position();
    mg->MoveCam({t.x, t.y});
    Scene& scene = engine_.scene();
    // Asking for a second hint within three seconds would otherwise leave two hands in the scene.
    if (Node* old = obj.get()) scene.destroy(*old);
    const Vec3 p = at.position();
    Node& hand = mg->create(banTay, "banTayGoiY", nullptr, {p.x, p.y, 0});
    if (Node* pic = hand.child(std::size_t{0}))
        if (auto* s = pic->get<Sprite>()) s->order = 0;
    ob = target;
    obj = hand;
    // The removal is scheduled here, so no other step has to end the hint; obj keeps the hand
    // within reach of the next call meanwhile.
    scene.destroy(hand, kHintSeconds);
}

// Finds the first factory whose products include the given id and returns its node name. The first
// factory has a name of its own; the one at index 2 gives "nhamay20". An empty string means that
// no factory makes the product.
std::string factoryForProduct(const DataNhaMay& factories, int idvp) {
    for (std::size_t t = 0; t < factories.data.size(); ++t)
        for (const auto& vp : factories.data[t].vatPhams)
            if (vp.idvatpham == idvp)
                return t == 0 ? std::string("NhaMayBot") : "nhamay" + std::to_string(t) + "0";
    return {};
}

void DialogMission::ShowMissonFactory(int idvp) {
    const std::string name = factoryForProduct(catalogues_.nm, idvp);
    // A product without a factory ends quietly, while a known factory that is not in the scene
    // gives a notice, since there the player can be told what is missing.
    if (name.empty()) return;
    Node* f = engine_.scene().find(name);
    if (!f) {
        showNotice(notice::MissingFactory);
        return;
    }
    // The hand goes to the first child if there is one, otherwise to the factory itself.
    Node* at = f->child(std::size_t{0});
    pointAt(*f, at ? *at : *f);
}

void DialogMission::ShowSugget(int loai, int id) {
    // Closes first, so the window does not cover the place pointed at and the camera is unlocked
    // before pointAt moves it.
    Close();
    Scene& scene = engine_.scene();
    // Shared by the hints that need something to be standing on the farm: a missing node gives the
    // notice passed in, a missing child falls back to the node itself.
    auto onStructure = [&](Node* n, std::size_t child, int missing) {
        if (!n) {
            showNotice(missing);
            return;
        }
        Node* at = n->child(child);
        pointAt(*n, at ? *at : *n);
    };
    // The shop is reached through a hook, and the hint stays without effect until one has been
    // set.
    auto shop = [&](int tab) {
        if (openShopTab) openShopTab(tab);
    };
    // The goal's kind decides the kind of help: a place on the farm, a shop tab or a factory. The
    // id is used only by the kinds that look for a particular tree, pen or product.
    switch (loai) {
        case 0:
        case 1:
            if (Node* plot = scene.find("odat0"))
                pointAt(*plot, plot->child(std::size_t{0}) ? *plot->child(std::size_t{0}) : *plot);
            break;
        case 2:
            shop(kShopTabTrees);
            break;
        case 4:
            shop(kShopTabAnimals);
            break;
        case 8:
            shop(kShopTabFactories);
            break;
        case 10:
            shop(kShopTabSupplies);
            break;
        case 3: {
            // Looks for the tree whose name ends in 0 after the id, so id 2 gives "caylaunam20".
            Node* tree = scene.find("caylaunam" + std::to_string(id) + "0");
            // The starting tree has a name of its own.
            if (!tree && id == 0) tree = scene.find("CayTao");
            onStructure(tree, 0, notice::MissingFruitTree);
            break;
        }
        case 5:
        case 12:
            // Both kinds lead to the same pen; id 1 looks for "chuong10".
            onStructure(scene.find("chuong" + std::to_string(id) + "0"), 0, notice::MissingPen);
            break;
        case 6:
        case 7:
            ShowMissonFactory(id);
            break;
        case 9: {
            // The next sign; after the last expansion there is none and the hint does nothing.
            Manager* mg = manager_.get();
            if (!mg) break;
            // Signs are numbered from 0, so the number already bought is the number of the next
            // one. After two purchases the hint looks for "MoRong2".
            const int next = mg->boughtExpansions();
            if (next >= mg->maxMoRong) break;
            // The hand on the board of the sign (its child 0, the blink, stands there).
            if (Node* sign = scene.find("MoRong" + std::to_string(next)))
                pointAt(*sign, sign->child(std::size_t{0}) ? *sign->child(std::size_t{0}) : *sign);
            break;
        }
        case 11:
            // Points at child 1 of the tree, where the other tree hint uses child 0.
            if (Node* tree = scene.find("CayTao")) onStructure(tree, 1, notice::MissingFruitTree);
            break;
        // An unknown kind has closed the window and does no more.
        default:
            break;
    }
}

// --- the board's tree -----------------------------------------------------------------------------

namespace {

// A goal row: the goal's picture, what to do (taking the room left), "p/count", and the hint
// button, which the reached mark replaces in the same slot.
void buildGoalRow(Node& goals, DialogMission& panel, int r, const orders::Texts& t) {
    LayoutGroup& row = ui::row(goals, "Goal" + std::to_string(r), kRow, 14, Padding::symmetric(22, 0));
    row.node().add<Image>("svg:quest_row");
    Image& icon = ui::image(row.node(), "Icon", "", {80, 80});
    fitIcon(icon, {80, 80});
    // Comes to 900 - 44 - 80 - 150 - 180 - 56 = 390, so a long text has to wrap or shrink instead
    // of pushing the slot out of the row.
    const float textWidth = kRow.x - 44 - 80 - 150 - kSlot.x - 4 * 14;
    Label& text = ui::label(row.node(), "Text", "", 28, orders::kInk, HAlign::Left, {textWidth, kRow.y - 12});
    text.bold = true;
    text.wrap = true;
    text.minFontSize = 18;
    Label& progress = ui::label(row.node(), "Progress", "0/0", 30, orders::kInk, HAlign::Center, {150, 60});
    progress.bold = true;
    progress.minFontSize = 18;
    // Takes the full slot size although the tick itself keeps its proportions, so the row measures
    // the same with the mark as with the hint button.
    Image& tick = ui::image(row.node(), "Reached", "svg:check_mark", kSlot);
    tick.preserveAspect = true;
    tick.raycastTarget = false;
    tick.node().setActive(false);
    // The empty handler is a placeholder; ShowMission puts in the one that fits the goal being
    // shown.
    Button& hint = ui::button(row.node(), "btnHint", "svg:btn_blue", kSlot, [] {});
    LayoutGroup& face = ui::row(hint.node(), "Face", kSlot, 6, Padding::symmetric(12, 0), Align::Center);
    Image& hand = ui::image(face.node(), "Icon", "svg:hand_pointer", {44, 44});
    hand.raycastTarget = false;
    // The label's 106 is what the slot leaves after the icon: 12 + 44 + 6 + 106 + 12 = 180.
    Label& ht =
        ui::label(face.node(), "Text", t.hint, 24, Color::white(), HAlign::Center, {kSlot.x - 74, 60});
    ht.bold = true;
    ht.outline = orders::kBlueRim;
    ht.minFontSize = 16;
    face.apply();
    row.apply();
    // Rows are kept in goal order, as ShowMission fills row r from goal r.
    panel.mangDescrible.emplace_back(&row.node());
}

// Builds one HUD button without any order in it. Picture, count, mark and handler are supplied by
// SetIcon, which addresses the three children by their position.
Button& orderButton(Node& parent, int b) {
    Button& btn =
        ui::button(parent, "btnMission" + std::to_string(b), "svg:btn_round_green", {96, 96}, [] {});
    // 0 the order's picture
    Image& icon = ui::image(btn.node(), "Icon", "svg:icon_orders", {60, 60});
    fitIcon(icon, {60, 60});
    ui::place(icon.node(), Anchor::Center, {0, 6});
    // 1 the reached mark, a badge on the corner
    Image& mark = ui::image(btn.node(), "Reached", "svg:check_mark", {44, 44});
    mark.raycastTarget = false;
    ui::place(mark.node(), Anchor::TopRight, {8, 8});
    mark.node().setActive(false);
    // 2 "p/count" of the first open goal, on a dark pill across the button's foot
    Node& pill = ui::panel(btn.node(), "Text", {78, 30}, "svg:hud_pill");
    // The pill lies on the button's foot, so it is taken out of press handling to leave that area
    // to the button.
    if (auto* img = pill.get<Image>()) img->raycastTarget = false;
    ui::place(pill, Anchor::Bottom, {0, -10});
    Label& l = ui::label(pill, "Text", "0/1", 20, Color::white(), HAlign::Center, {74, 28});
    l.bold = true;
    l.minFontSize = 14;
    return btn;
}

// Lists the paths registered with the panel stack: seven fixed ones and five for each of three
// rows, 22 in all. The row count must match the number of rows buildMissionBoard makes.
std::vector<std::string> addressedChildren() {
    namespace m = paths::mission;
    std::vector<std::string> all{m::kFrame,     m::kName,  m::kGoals, m::kRewardCoins,
                                 m::kRewardExp, m::kClaim, m::kClose};
    for (int r = 0; r < 3; ++r)
        for (const char* part : {m::kGoalIcon, m::kGoalText, m::kGoalProgress, m::kGoalReached, m::kGoalHint})
            all.push_back(m::goal(r, part));
    return all;
}

} // namespace

Node& buildMissionBoard(Engine& engine, Node& gui, Node& buttons, const Catalogues& catalogues) {
    Manager* manager = engine.scene().findComponent<Manager>(true);
    // Fails before anything is built, as the next line and the panel both need the manager.
    if (!manager) throw std::logic_error("the order board needs the farm's manager in the scene");
    // The fixed captions take the language in use at build time, while names, goals and amounts
    // are chosen again in ShowMission.
    const orders::Texts& t = orders::texts(manager->CheckNgonNgu());

    PanelWindow window = buildPanelWindow(gui, DialogMission::kName, kFrame, 460, t.ordersTitle);
    Node& root = window.root;
    Node& frame = window.frame;
    auto& panel = root.add<DialogMission>(engine, *manager, catalogues);
    DialogMission* self = &panel;

    // Under the ribbon, top to bottom: the order's name, its goals, the reward and the claim.
    auto& body = frame.add<LayoutGroup>();
    body.axis = Axis::Vertical;
    body.spacing = 8;
    body.padding = {0, 0, 62, 34};
    Label& name = ui::label(frame, "txtName", "", 34, orders::kInk, HAlign::Center, {820, 50});
    name.bold = true;
    name.minFontSize = 20;
    // The height of 3 * 100 + 2 * 10 = 320 is reserved for three rows, so the reward and the claim
    // button stay in place when an order has fewer goals.
    LayoutGroup& goals = ui::column(frame, "Goals", {kRow.x, 3 * kRow.y + 2 * kRowGap}, kRowGap, {},
                                    Align::Center, Align::Center);
    for (int r = 0; r < 3; ++r) buildGoalRow(goals.node(), panel, r, t);
    goals.apply();
    LayoutGroup& reward = ui::row(frame, "Reward", {kRow.x, 56}, 12, {}, Align::Center);
    Label& title = ui::label(reward.node(), "Title", t.reward, 28, orders::kInk, HAlign::Right, {260, 50});
    title.bold = true;
    title.minFontSize = 18;
    ui::image(reward.node(), "CoinIcon", "svg:badge_coin", {52, 52}).raycastTarget = false;
    Label& coin = ui::label(reward.node(), "txtSlCoin", "0", 32, orders::kInk, HAlign::Left, {120, 56});
    coin.bold = true;
    coin.minFontSize = 20;
    ui::image(reward.node(), "ExpIcon", "svg:star_level", {52, 52}).raycastTarget = false;
    Label& exp = ui::label(reward.node(), "txtSlExp", "0", 32, orders::kInk, HAlign::Left, {120, 56});
    exp.bold = true;
    exp.minFontSize = 20;
    reward.apply();
    Button& claim =
        ui::button(frame, "btnReceive", "svg:btn_green", {300, 92}, [self] { self->ReceivedReward(); });
    Label& claimText = ui::label(claim.node(), "Text", t.claimReward, 30, Color::white());
    claimText.bold = true;
    claimText.outline = orders::kGreenRim;
    claimText.minFontSize = 18;
    // Applied once the name, goals, reward and claim button are in the frame, and before the close
    // button is added.
    body.apply();
    // Chrome on the frame's corner.
    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, [self] { self->Close(); });
    // Exempts the corner button from the column, so a later layout pass does not pull it in among
    // the other parts.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});
    // The references ShowMission writes the order's name and amounts through.
    panel.txtName = &name;
    panel.txtSlCoin = &coin;
    panel.txtSlExp = &exp;

    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = root.child(i)) c->setActive(false);
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = [self] { self->Close(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->ShowMission(0); },
                           .children = addressedChildren()});

    // The HUD's column of order buttons; the offered ones stand at its top (SetIcon).
    if (!buttons.get<LayoutGroup>()) {
        // Added only when the column has no layout group yet, so a group that is already there
        // keeps its own settings.
        auto& column = buttons.add<LayoutGroup>();
        column.axis = Axis::Vertical;
        column.spacing = 16;
    }
    for (int b = 0; b < DialogMission::kButtons; ++b) {
        Button& btn = orderButton(buttons, b);
        // The position in this list is the position in the offer, so the buttons must be added
        // from top to bottom.
        panel.mangBtnNhiemVu.emplace_back(&btn.node());
    }
    // Draws the buttons straight away. If no counting object exists yet this hides them all, and
    // update fills them in once there is one.
    panel.SetIcon();
    return root;
}

} // namespace farm
