// The farm's one game manager: start-up and restore, the grid, the HUD, and the shared services.
#pragma once

#include "core/Catalogues.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace farm {

class Engine;
class Image;
class Label;

// Created once with the farm screen; every other part reaches it through `instance`. When it
// starts it erases the save if told to, sizes the occupancy grid to the land unlocked so far,
// writes a new game's defaults or recreates every bought structure from the saved counters and
// positions, fills the HUD and, in a restored tutorial, puts the hand pointer back. Its fields
// come from the farm screen (FarmScreen sets them before the first frame); its operations are
// the game's shared services. Operations that belong to other subjects live in their own files:
// ManagerEconomy.cpp (coins, diamonds, experience, level-up), ManagerRewards.cpp (flying
// rewards), ManagerTutorial.cpp (hand pointers), ManagerGrid.cpp (grid geometry).
class Manager : public Component {
public:
    static Manager* instance;

    Manager(Engine& engine, const Catalogues& catalogues, const TemplateRegistry& templates);
    ~Manager() override;

    Engine& engine() const { return engine_; }
    const TemplateRegistry& templates() const { return templates_; }

    // --- scene data, set by the farm screen ---
    bool CheckDelete = false;
    int sizeX = 0, sizeZ = 0;
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool showGrid = false;
    int cellSize = 100;
    float W_H_RATE = 0.5f;
    float Y_CORRECT = 1.2247448f;
    // The occupancy grid, sizeX x sizeZ, indexed [nodeX][nodeZ]: 0 free, 1 blocked, 2 road.
    std::vector<std::vector<int>> myArray;

    Ref<Label> txtLevel, txtExp, txtCoin, txtDiamond;
    Ref<Image> imgFill;
    // Templates by their field names; each names an entry of `templates()`.
    std::string hieuUngThuHoach = "hieuUngThuHoach", animtrucoin = "animtrucoin", iconFly = "iconFly",
                obThuHoachCLN = "obThuHoachCLN", iconVpThuHoach = "iconVpThuHoach";
    const DataNongSan& ns;
    const DataCayLauNam& cln;
    const DataNhaMay& nm;
    const DataVpNhaMay& vpnm;
    const DataVatNuoi& vn;
    const DataMission& ms;
    const DataTrangTri& tt;
    std::string odat = "odat";
    NodeRef dialogLenLV;
    NodeRef content;
    std::string item = "itemLenLevel";
    Ref<Label> txtLenLevel;
    const std::vector<LenCap>& mangLenCap;
    NodeRef ttPhanbon;
    std::string fxPhanBon = "fxPhanBon", fxTuoiNuoc = "fxTuoiNuoc", fxVatNuoiAn = "fxVatNuoiAn";
    Ref<Image> icon;
    Ref<Label> txtSlVP;
    std::string pb1 = "svg:tool_fertiliser2", pb = "svg:tool_fertiliser1", nuoc = "svg:tool_water1",
                nuoc1 = "svg:tool_water2";
    std::string banTay = "banTay", banTayLia = "banTayLia", banTayKeoLen = "banTayKeoLen",
                banTayChiXuong = "banTayChiXuong";
    NodeRef nenDen;
    std::string Liem = "svg:tool_sickle", PhanBon = "svg:tool_fertiliser1";
    NodeRef confeti;
    std::string pick = "pick";
    NodeRef ob;
    NodeRef obChon;
    int idShow = 0;
    // How many land expansions the layout offers; a saved count is read within 0..this.
    int maxMoRong = 20;

    // --- this file: start-up and the small services ---
    void start() override;
    // Saves the moment of this frame (once a second), which tells the time away at the next start.
    void update(float dt) override;
    // Recreates the bought structures of a saved game; only start-up calls it.
    void LuuGame();
    // Enlarges the unlocked land by one ring of two cells on the low sides, then confetti.
    void MoMap();
    // The game clock: day-of-year x 86400 + h x 3600 + m x 60 + s.
    int TimeThuc() const;
    // Seconds since a timer saved the game clock `savedTimeThuc`, for every timer that catches up
    // after a restart: told with the moment the previous run last saved (see gameclock).
    int elapsedSince(int savedTimeThuc) const;
    // The wait before the first tick of a timer that start-up restores: a second, plus a share of
    // the next one by the structure's place among the farm's structure names in sorted order. So
    // the restored timers of a big farm tick a few a frame, neighbours in the saved keys' order
    // together (one commit touches few pages), instead of all in one frame; then once a second.
    // The first ticks spread over a frame per kTicksPerFrame structures, at most kSpreadFrames
    // frames. A farm of fewer than 2 x kTicksPerFrame structures, and any name start-up did not
    // restore, ticks a second after start as before.
    double restoredFirstTick(const std::string& structure) const;
    static constexpr int kTicksPerFrame = 16;
    static constexpr int kSpreadFrames = 48; // of 60: every first tick lands within 1.8 s
    // The land expansions bought, as saved, held within 0..maxMoRong.
    int boughtExpansions() const;
    // A structure's saved position, or nothing when it has none or it is not a place on the grid
    // (not a number, or far off the land): such a structure keeps its layout place.
    std::optional<Vec3> savedPosition(const std::string& name) const;
    bool CheckNgonNgu() const;
    void LockCam();
    void UnlockCam();
    void MoveCam(Vec2 pos);
    void ChonLoai(int i);
    // Writes the HUD labels and the experience bar from the saved keys.
    void refreshHud();

    // --- ManagerEconomy.cpp ---
    void TangCoin(int i);
    void truCoin(int sltru, Vec2 pos);
    void TangDiamond(int i);
    void TangKinhNghiem(int i);
    // Credits a flying reward of `kind` (0 experience, 1 coins, 2 diamonds) that was already given
    // (it is in the saved ledger): as TangKinhNghiem, TangCoin or TangDiamond, but announced as no
    // change of the balance (progress::BalanceChanged).
    void creditFromLedger(int kind, int amount);
    // What "kinhnghiemmax" grows by when the level becomes `level`.
    static int experienceStep(int level);
    void tangcap();
    void ShowDialogUpLevel();
    void PickStar(Vec2 pos);
    void BanConfeti();
    Routine banConfeti();

    // --- ManagerRewards.cpp ---
    void IconFlyExp(int sl, Vec2 pos);
    void IconFlyCoin(int sl, Vec2 pos);
    void IconFlyDiamond(int sl, Vec2 pos);
    void IconFlyVP(Vec2 pos, const std::string& spr);
    void sinhHieuUngThuHoach(Vec3 pos, const std::string& spr);
    void IconTHuHoachCayLauNam(Vec3 pos1, Vec3 pos2, const std::string& material, int oder);

    // --- ManagerTutorial.cpp ---
    void ContinueHuongDan();
    void ShowBanTay(Vec2 target, int oder);
    void ShowBanTayCanvas(Node& element);
    void ShowBanTayTrenXuong(Node& element);
    void ShowBanTayLia(Node& element, const std::string& spr = {});
    void ShowBanTayKeoLen(Node& element);

    // --- ManagerGrid.cpp: the grid's geometry (node <-> position, snapping, cell codes) ---
    Vec2 NodeToLocalPos(int nodeX, int nodeZ) const;
    Vec2 NodeToCenterLocalPos(float nodeX, float nodeZ) const;
    Vec2 FindNodeInMaps(Vec3 world) const;
    Vec3 posNew(Vec3 world) const;
    Vec2 posStart(Vec3 world) const;
    void SetArray(Vec3 world);
    void SetArrayDuong(Vec3 world);
    void RemoveArray(Vec3 world);
    // The world position of node (nodeX, nodeZ) through the manager's node.
    Vec3 nodeToWorld(float nodeX, float nodeZ) const;
    // Builds myArray from the layout and "slmorong" (start-up step 2 and 4).
    void buildGrid();

    // Makes a node from a template under `parent` at a world position (the templates' one door).
    Node& create(const std::string& templateName, const std::string& name, Node* parent, Vec3 worldPosition);

    // --- farming/ManagerTools.cpp: the crop tools' services ---
    // The fertiliser effect at (x, y), gone after 2 s.
    void DungPhanBon(float x, float y);
    // The watering effect at (x, y) with water 1's picture (`loaiNuoc` 1) or water 2's; gone after 2 s.
    void DungNuoc(float x, float y, int loaiNuoc);
    // The feeding effect at (x, y) showing `spr`, gone after 0.8 s.
    void vatNuoiAn(float x, float y, const std::string& spr);
    // Writes the stock of the supply `idShow` shows (0..3) into the indicator's count.
    void SetSLPhanNuoc();
    // Shows the supplies information panel `ttPhanbon` with the four stocks.
    void DialogThongTinPHanBon();

private:
    void newGame();
    // Ends a saved tutorial step the game does not have (outside 1..9) before anything reads it.
    void checkTutorialStep();
    // Credits what flying rewards carried when the previous run ended.
    void creditRewardsInFlight();
    void setCell(Vec3 world, int code);
    // The names of the farm's structures at the restore, sorted (restoredFirstTick).
    std::vector<std::string> restoredNames_;
    // Publishes progress::BalanceChanged, except for the credit creditFromLedger is making.
    void announceBalance(int kind, int amount);
    bool creditingLedger_ = false;
    Engine& engine_;
    const TemplateRegistry& templates_;
    // The moment the previous run last saved, read before this run writes its own.
    std::optional<LocalDateTime> lastSeen_;
    std::string lastSeenWritten_;
};

} // namespace farm
