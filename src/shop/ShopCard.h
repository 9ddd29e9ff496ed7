// The shop cards' shared base, their faces' child names, the card builder and shared helpers.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace farm {

class Engine;
class Image;
class Label;
class Manager;

// Child names the game and the scripts address on every card (the faces by index, see below).
namespace shopcard {
inline constexpr const char* kBuyFace = "Mua";
inline constexpr const char* kInfoFace = "ThongTin";
inline constexpr const char* kLockFace = "Khoa";
inline constexpr const char* kBuyButton = "btnMua";
inline constexpr const char* kInfoButton = "btnThongTin";
inline constexpr const char* kBackButton = "btnDong";
// The card's size in the shop's grid, in reference units.
inline constexpr float kWidth = 206, kHeight = 236;
} // namespace shopcard

// What every shop card shares: the catalogue index `id`, the labels of its buy and lock faces,
// the lock rule and the information flip. The faces are children of the card:
//   ItemNongSan, ItemVatNuoi, ItemCayLauNam: 0 buy face, 1 information face, 2 lock face
//   ItemNhaMay, ItemTrangTri:                0 buy face, 1 lock face
// Each face is a column from the card's name strip down.
// Buy face "Mua": 0 "txtName1", 1 "imgIcon", 2 "btnMua" the buy button (a row: 0 "badge" coin,
//   1 "txtgiamua" the price), 3 "btnThongTin" on the picture's corner (cards with an information face).
// Information face "ThongTin": 0 "btnDong" (back to the buy face, at the foot), 1 "title", then the
//   rows of the card kind (each: 0 caption, 1 value label, 2 picture).
// Lock face "Khoa": 0 "txtName2", 1 "imgIcon2" (child "lock" the padlock over it), 2 "Unlock" a
//   row: 0 "caption", 1 "star" with child "txtLevel" (the unlock level).
class ShopCard : public Component {
public:
    explicit ShopCard(Engine& engine) : engine_(engine) {}

    int id = 0;
    Ref<Image> imgIcon;
    Ref<Label> txtName1, txtgiamua;
    Ref<Image> imgIcon2;
    Ref<Label> txtName2, txtLevel;
    // How often the card has been set up; the lock rule re-runs on showing only once above 0.
    int dem = 0;

    // Set-up once the list builder gave the card its id: labels, then the lock rule.
    void setUp();
    // Writes the labels from the card's catalogue record in the player's language.
    virtual void setValue() = 0;
    // The buy button.
    virtual void btnMua() = 0;
    // The level the card's record unlocks at.
    virtual int capmo() const = 0;
    // Whether the card has an information face (child 1).
    virtual bool hasInfo() const { return true; }

    // Buy face when "level" >= capmo, else the lock face.
    void lockRule();
    // The card is shown anew (the shop opens, or its tab is chosen).
    virtual void shownAnew();
    // The card is hidden: the information face goes at once, the buy face stands at scale one.
    void resetFace();
    bool locked() const;

    // The information flip and its way back, each a shrink, then after 0.2 s the other face grows.
    void ClickThongTin();
    void DongThongTIn();
    Routine delay();
    Routine delay2();

    Node* buyFace() const;
    Node* infoFace() const;
    Node* lockFace() const;

protected:
    Manager& manager() const;
    bool vietnamese() const;
    void click() const;
    // Buys a structure: the coin check, then the structure made at the camera, named
    // prefix + id + count, put under `group`, handed to placement picked up. False when refused.
    bool buyStructure(int price, const std::string& templateName, const std::string& name, const char* group,
                      bool closeShop);

    Engine& engine_;
    RoutineHandle flip_;
};

// A card of something that grows and is harvested, a crop or a fruit tree: its information
// face lists the harvest with its picture, the growing time and the harvest's sale price.
class GrowingCard : public ShopCard {
public:
    using ShopCard::ShopCard;
    Ref<Label> txtNameProduct, txtTime, txtgiaban;

protected:
    // What the card shows, from its catalogue record.
    struct Face {
        const std::string& name;    // the card's title
        const std::string& picture; // its picture on the buy and lock faces
        const std::string& product; // the harvest's name
        const std::string& productIcon;
        int buyPrice = 0;
        int seconds = 0;   // growing time
        int sellPrice = 0; // of one unit of the harvest
        int level = 0;     // the unlock level
    };
    void show(const Face& f);
};

// Helpers the card kinds share.
namespace shopcard {
// The picture well of svg:shop_card: the picture is fitted into this box, centred on it.
inline constexpr Vec2 kWell = {150, 92};
inline constexpr float kWellCentreFromTop = 92;
// The picture at the end of an information row.
inline constexpr Vec2 kRowIcon = {28, 28};

// The card's and the add-animal card's fixed texts.
struct Texts {
    const char* buyCoin;
    const char* back;
    const char* unlocks;
    const char* harvest;
    const char* fruit;
    const char* product;
    const char* feed;
    const char* time;
    const char* sells;
    const char* chicken;
    const char* chickenInfo;
};
const Texts& texts(bool vi);

template <class Record> const Record& at(const std::vector<Record>& data, int id, const char* what) {
    if (id < 0 || static_cast<std::size_t>(id) >= data.size())
        throw std::out_of_range(std::string("shop: no ") + what + " record " + std::to_string(id) +
                                " (the catalogue has " + std::to_string(data.size()) + ")");
    return data[static_cast<std::size_t>(id)];
}

// A picture at its native size, made smaller (never larger) to fit `box`, keeping its shape.
void fitPicture(Image* img, const std::string& picture, Vec2 box);
void setText(const Ref<Label>& l, const std::string& text);
Label* labelAt(Node* n);
Image& rowIcon(Node& row);
} // namespace shopcard

// The card kinds, for the builders of the card layout.
enum class ShopCardKind { nongSan, vatNuoi, themVatNuoi, cayLauNam, nhaMay, trangTri };

// Builds a card's faces (listed at ShopCard) on `root`, puts the card component of `kind` on it
// and returns it; the list builder sets its id and calls setUp.
ShopCard& buildShopCard(Engine& engine, Node& root, ShopCardKind kind);

// A count with thousands separators: "1,250" in English, "1.250" in Vietnamese.
std::string shopNumber(int value, bool vietnamese);

} // namespace farm
