// The production panel: a factory's slots and its recipes, ordered by dragging a card into the slots.
#pragma once

#include "core/Catalogues.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace farm {

class Engine;
class Image;
class Label;
class Manager;
class ScrollList;

namespace production {
class NhaMay;
}

// One instance, the screen canvas "DialogNhaMay" under the HUD, a Panel of the panel stack. A tap
// on a factory with nothing waiting opens it for that factory (during the tutorial only at step
// 4); "chonnhamay" names the factory while it is open. The slots: the open ones, the one that can
// be bought next with its diamond price (notice 1 when short), the rest hidden; slot 0 shows the
// countdown and the diamond price of the product in production, later slots the waiting products
// in their waiting look. The recipes are cards in a horizontal list; pressing one shows its stock,
// time and ingredients; dragging one out carries its icon above the panel, and over the drop
// zone (the slot row) the next free slot previews it. A release there orders it once: the slot
// and capacity tests run again at the release (notice 2 every open slot busy, notice 4 five
// products held), then the ingredients (notice 3 short), and only then are they taken. During the
// tutorial it closes only at step 5.
//
//   "DialogNhaMay"          screen canvas
//     0 "Backdrop"          dimmed screen
//     1 "Frame"             a column under the ribbon: 0 "Header" (0 "Text" the factory's name),
//                           1 "btnClose" on the corner, 2 "Slots" the drop zone (a row of slot
//                           views "Slot0".."Slot4", the shown ones centred), 3 "Hint" (hidden
//                           while slot 0 counts down under it), 4 "List"
//                           the recipe cards (scroll list; "Viewport/Content", child 0 a spacer,
//                           the cards "ItemVP<i>" after it), 5 "btnPrev", 6 "btnNext" beside it
//     2 "Info"              the card's pop-up: 0 "txtName", 1 "txtTime", 2 "txtSlkho", 3 "Rows"
//     3 "Keo"               the dragged icon (an Image), shown while a drag runs
//   a slot view "Slot<i>": 0 "Lock" (0 the diamond, 1 "Price"), 1 "Open" (0 "Icon"), 2 "Timer"
//   (0 "txtTime", 1 "btnDiamond" with 0 "txtDiamond" and 1 the diamond)
// The paths below "DialogNhaMay" the game and its scripts address.
namespace paths::factory {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kTitle = "Frame/Header/Text";
inline constexpr const char* kClose = "Frame/btnClose";
inline constexpr const char* kSlots = "Frame/Slots";
inline constexpr const char* kHint = "Frame/Hint";
inline constexpr const char* kList = "Frame/List";
inline constexpr const char* kContent = "Frame/List/Viewport/Content";
inline constexpr const char* kPrev = "Frame/btnPrev";
inline constexpr const char* kNext = "Frame/btnNext";
inline constexpr const char* kInfo = "Info";
inline constexpr const char* kInfoRows = "Info/Rows";
inline constexpr const char* kDragged = "Keo";
// Below slot view i: "Lock/Price", "Open/Icon", "Timer/txtTime", "Timer/btnDiamond/txtDiamond".
inline std::string slot(int i, const char* part) {
    return std::string(kSlots) + "/Slot" + std::to_string(i) + "/" + part;
}
} // namespace paths::factory

class DialogNhaMay : public Component {
public:
    static DialogNhaMay* instance;
    static constexpr const char* kName = "DialogNhaMay";
    static constexpr int kSlots = 5;

    DialogNhaMay(Engine& engine, Manager& manager, const std::vector<int>& slotPrices);
    ~DialogNhaMay() override;

    // --- fields, in the game's order ---
    std::string tenNM;
    int idNM = 0;
    std::vector<NodeRef> mangItem;
    Ref<Label> txtName;
    Ref<Label> txtDiamond;
    NodeRef content;
    int idVP = -1;
    int thutu = -1;
    bool checkKeo = false;

    // --- operations ---
    void Open(const std::string& name, int id);
    void CLose();
    void checkSLOMo();
    void checkIconSX();
    void sinhMangVP();
    void setIconKhiKeo();
    void removeIconKeo();
    bool checkNLieu() const;
    void TruNguyenLieu();
    void sanXuat();
    void setTime(int time);
    void dungKimCuong();
    void btnNextandPre(int i);
    // A tap on slot view i: buys it when it is the locked one.
    void muaO(int i);

    // The card drag, from the recipe card at position `thutu` (ItemVatPham).
    void beginDrag(int thutu, int idVatPham, Vec2 screen);
    void dragTo(Vec2 screen);
    void endDrag(Vec2 screen);
    // The card's pop-up.
    void showInfo(int thutu, Node& card);
    void hideInfo();

    bool isOpen() const;
    bool isOpenFor(const std::string& factory) const { return isOpen() && tenNM == factory; }
    // The diamonds slot i costs to open.
    int slotPrice(int i) const;
    // The stock that an ingredient of kind `loai` and id `id` is taken from, or empty for a kind
    // that is not a good.
    static std::string stockKey(DataNhaMay::Loai loai, int id);
    // The icon of that ingredient.
    std::string ingredientIcon(const NguyenLieu& nl) const;

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    production::NhaMay* factory() const;
    ScrollList* cardList() const;
    const farm::NhaMay* record() const;
    const VatPham* recipe(int pos) const;
    Node* slotPart(int slot, std::size_t part) const;
    Image* slotIcon(int slot) const;
    void showSlotProduct(int slot, int productId, bool waiting);
    void clearSlotIcon(int slot);
    // The hint between the slots and the cards shows while nothing is counting down.
    void showHintWhileIdle();
    // The slot and capacity tests; shows the refusal's notice and returns false when one fails.
    bool roomForOne(bool quiet) const;
    bool overDropZone(Vec2 screen) const;
    void notice(int id) const;

    Engine& engine_;
    Ref<Manager> manager_;
    std::vector<int> slotPrices_;
    bool dragging_ = false;
    bool inside_ = false; // the dragged icon is over the drop zone
    int dragThutu_ = -1, dragId_ = -1;
};

// Builds the closed panel under the HUD canvas `gui` and registers it with the panel stack.
Node& buildDialogNhaMay(Engine& engine, Node& gui, const std::vector<int>& slotPrices);

} // namespace farm
