// The game's content tables: crops, fruit trees, animals, factories and their products,
// decorations, orders, level-up pictures and the small tables of the daily rewards and supplies.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace farm {

// A picture: "emoji:🌽" (a glyph of the colour emoji font) or "svg:plot_soil" (content/art/plot_soil.svg).
using PictureId = std::string;
// The name of a ready-made structure or object template; the scene resolves it when it creates copies.
using TemplateName = std::string;

// Templates that the game addresses by their role, so the content must use these names.
inline constexpr const char* kStartingTreeTemplate = "CayTao"; // fruit tree 0, on the farm from the start
inline constexpr const char* kStartingFactoryTemplate = "NhaMayBot"; // factory 0, on the farm, never sold
inline constexpr const char* kBeehiveTemplate = "ToOng";             // animal 0, the bee, lives in the hive
// The most animals one pen holds (`slvnFull` of every pen template). Each animal after the first
// takes 10 s off a cycle, so the content check holds every animal's time above 10 x (this - 1).
inline constexpr int kPenMostAnimals = 5;
inline constexpr int kPenSecondsPerAnimal = 10;
// Feed units a pen queues and products (or honey jars) that wait, at most.
inline constexpr int kPenQueue = 3;

// A crop (record of DataNongSan). Its index is the crop's identity: stock "slnongsan"+i, the plot's
// planted crop, an animal's feed.
struct NongSan {
    std::string nameVNI, nameENG;
    int time = 0;            // seconds from planting to ripe
    int capmo = 0;           // level at which it can be planted
    int giamua = 0;          // seed price in coins, paid at each planting
    int giaban = 0;          // sale price of one unit
    int exp = 0;             // declared; a harvest gives no experience
    int sanluong = 0;        // declared; a harvest yields one unit
    PictureId gd1, gd2, gd3; // plot pictures: first half of the growth, second half, ripe
    PictureId iconsanpham;   // the harvested crop
};

// A fruit tree (record of DataCayLauNam): stock "slquacaylaunam"+i, tree count "slcaylaunam"+i.
struct CayLauNam {
    std::string nameVNI, nameENG;
    std::string NameVNISP, NameENGSP; // the fruit's name
    int time = 0;                     // seconds from one harvest to the next ripe fruit
    int capmo = 0;
    int giamua = 0; // price of the tree
    int giaban = 0; // sale price of one fruit
    int exp = 0;    // for placing the tree and for each harvest
    int sanluong = 0;
    PictureId iconsanpham; // the fruit
    PictureId iconShop;    // the tree in the shop
    // The tree on the farm: young, in blossom, with ripe fruit (the shop picture when not given).
    PictureId gd1, gd2, gd3;
    TemplateName Cay;     // the tree structure
    std::string material; // tint of the harvest effect's particles, "#rrggbb"
};

// An animal (record of DataVatNuoi): stock "slspvatnuoi"+i, pen count "slchuong"+i. Record 0 is the
// bee, whose pen is the beehive.
struct VatNuoi {
    std::string nameVNI, nameENG;
    std::string NameVNISP, NameENGSP; // the product's name
    int time = 0;                     // seconds per product and feeding (the hive: per honey jar)
    int capmo = 0;
    int giamua = 0;   // price of the pen
    int giaban = 0;   // sale price of one product
    int exp = 0;      // for placing the pen
    int idthucan = 0; // crop index of the feed, one unit per feeding
    PictureId iconsanpham, iconvatnuoi, iconchuong;
    TemplateName chuong; // the pen structure
};

struct NhaMay;

// The factory catalogue. Loai names the kind of good an ingredient is, and so the catalogue its id
// indexes and the stock it is taken from.
struct DataNhaMay {
    enum class Loai {
        nongsan = 0,     // DataNongSan, "slnongsan"+id
        spnhamay = 1,    // DataVpNhaMay, "slvpnhamay"+id
        spcaylaunam = 2, // DataCayLauNam, "slquacaylaunam"+id
        spvatnuoi = 3,   // DataVatNuoi, "slspvatnuoi"+id
    };
    std::vector<NhaMay> data;
};

struct NguyenLieu {
    DataNhaMay::Loai loai = DataNhaMay::Loai::nongsan;
    int id = 0; // index in the catalogue of `loai`
    int sl = 0; // quantity for one product
};

// A recipe: product `idvatpham` of DataVpNhaMay from the ingredients `nl`.
struct VatPham {
    int idvatpham = 0;
    std::vector<NguyenLieu> nl;
};

// A factory type (record of DataNhaMay): count "slnhamay"+i. Type 0 stands on the farm from the start.
struct NhaMay {
    std::string nameVNI, nameENG;
    int capmo = 0;
    int giamua = 0; // the n-th factory of the type (from 0) costs giamua * (n + 1)
    int exp = 0;
    PictureId iconShop;
    TemplateName congtrinh;
    std::vector<VatPham> vatPhams; // in the order of the production panel
};

// A factory product (record of DataVpNhaMay): stock "slvpnhamay"+i.
struct SanPhamNM {
    std::string ten, name;
    int giamua = 0; // declared; no operation reads it
    int giaban = 0;
    int timesanxuat = 0; // production seconds
    PictureId iconOpen;  // the product
    PictureId iconLock;  // the product waiting behind the one in production
};

// A decoration (record of DataTrangTri): count "sltrangtri"+i.
struct TrangTri {
    std::string ten, name;
    int giamua = 0;
    int capmo = 0;
    PictureId iconOpen;
    TemplateName VP;
};

// A goal of an order: `slHoanThanhNV` reports of progress kind `LoaiNV` about object `id`.
struct ItemMission {
    std::string DescribeVNI, DescribeENG;
    int LoaiNV = 0;
    int id = 0;
    int slHoanThanhNV = 0;
    PictureId IconItem;
};

// An order of the order board (record of DataMission).
struct Mission {
    std::string NameVNI, NameENG;
    int capMo = 0;
    PictureId IconNV;
    int coin = 0;
    int exp = 0;
    std::vector<ItemMission> slNvNho; // 1 to 3 goals
};

// What one level unlocks, as pictures for the level-up panel; mangLenCap is indexed by level.
struct LenCap {
    std::vector<PictureId> spr;
};

// A daily quest; the list's position is the quest's progress type (0 harvest a plot ... 10 earn coins).
struct mangNV {
    int id = 0;
    std::string Mota;   // Vietnamese description
    std::string Detail; // English description
    int slComplete = 0;
    int loaiThuong = 0; // 0 coins, otherwise diamonds
    int slThuong = 0;
    int exp = 0;
};

// One card of the supplies tab.
struct SupplyCard {
    std::string keyPref; // "slphanbon1", "slphanbon2", "slnuoc1" or "slnuoc2"
    std::string nameVNI, nameENG;
    std::string describeVNi, describeENG;
    int kc = 0; // price in diamonds
    PictureId spr;
};

struct DataNongSan {
    std::vector<NongSan> data;
};
struct DataCayLauNam {
    std::vector<CayLauNam> data;
};
struct DataVatNuoi {
    std::vector<VatNuoi> data;
};
struct DataVpNhaMay {
    std::vector<SanPhamNM> data;
};
struct DataTrangTri {
    std::vector<TrangTri> data;
};
struct DataMission {
    std::vector<Mission> data;
};

// The whole content, loaded once at start and read-only afterwards. The field names of the seven
// catalogues are the manager's.
struct Catalogues {
    DataNongSan ns;
    DataCayLauNam cln;
    DataNhaMay nm;
    DataVpNhaMay vpnm;
    DataVatNuoi vn;
    DataMission ms;
    DataTrangTri tt;
    std::vector<LenCap> mangLenCap;   // index = level
    std::vector<mangNV> dailyQuests;  // the daily quest list, in type order
    std::vector<int> dailyBonusGifts; // coins of days 1 to 5
    std::vector<SupplyCard> supplies; // fertiliser 1, fertiliser 2, water 1, water 2
    std::vector<int> slotPrices;      // KimCuongMoO of production slots 0 to 4
};

// A content file that cannot be used: the message names the file, the JSON path and the reason,
// "catalogues/DataNongSan.json: /data/3/time: expected an integer, found a string".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const char* loaiName(DataNhaMay::Loai loai);

} // namespace farm
