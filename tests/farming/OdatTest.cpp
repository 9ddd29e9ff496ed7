// The crop plot on the real farm screen: planting and its price, the growth stages, the saved keys
// and the catch-up after a restart, harvest, fertiliser, sowing, taps, the tutorial and the bees.
#include "farming/Odat.h"
#include "support/FarmTest.h"

#include "core/CatalogueLoader.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "core/TimerText.h"
#include "farming/DialogHatGiong.h"
#include "farming/DialogLiem.h"
#include "farming/DialogTimeNS.h"
#include "game/FarmScreen.h"
#include "platform/anim/Animator.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "world/FarmLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

// Crops of the shipped catalogue the tests plant: the clover (0), wheat (1), corn (2, 120 s) and
// crop 3, whose growth time the fixture makes odd (61 s) to check the halfway rounding.
constexpr int kClover = 0, kWheat = 1, kCorn = 2, kOdd = 3;
constexpr int kOddTime = 61;

// Changes only the growth time of crop 3 in a copy of the shipped catalogue, so prices and the
// times of the other crops are those of the game.
Catalogues testCatalogues() {
    Catalogues c = shippedCatalogues();
    c.ns.data.at(kOdd).time = kOddTime;
    return c;
}

// Tests act on a plot directly, through trongCay and thuHoach, or by pointer events and carried
// contact areas. They then compare the plot, its saved keys, the open panels and the recorded
// quests and orders. The catalogue is handed over in the constructor because SetUp builds the farm
// with it.
struct Plots : FarmTest {
    Plots() : FarmTest(testCatalogues()) {}
    int supplyShopCalls = 0;

    // The supply shop hears the plots' news as a listener, as in the game.
    void afterBuild() override {
        // The subscription needs the Listeners node of a built farm, so it cannot be made in the
        // constructor. The counter only goes up: building again does not reset it.
        engine.news().subscribe<progress::SupplyShopWanted>(
            obj("Listeners"), [this](const progress::SupplyShopWanted&) { ++supplyShopCalls; });
    }

    // The farm's own panels a tap opens, as a player sees them: "seeds <plot>", "timer <plot>",
    // "sickle".
    std::vector<std::string> opened() {
        // The order is fixed as seeds, timer, sickle, so a test can compare the whole list and
        // also notice a second panel open by mistake.
        std::vector<std::string> open;
        if (DialogHatGiong* d = DialogHatGiong::instance; d && d->isOpen())
            open.push_back("seeds " + d->tenOdat);
        // The timer's plot comes from the saved choncaynongsan key, whereas the seed panel holds
        // its plot's name itself.
        if (DialogTimeNS* d = DialogTimeNS::instance; d && d->isOpen())
            open.push_back("timer " + store.getString(keys::choncaynongsan()));
        if (DialogLiem* d = DialogLiem::instance; d && d->isOpen()) open.push_back("sickle");
        return open;
    }
    // Closed as the game would outside the tutorial (whose panels refuse to close).
    void closePanels() {
        // Presence and value are kept apart because an absent key means no tutorial, while reading
        // it would still give a number. The key is put back only if it was there.
        const bool tutorial = store.has(keys::huongdan());
        const int step = store.getInt(keys::huongdan());
        store.remove(keys::huongdan());
        if (DialogHatGiong* d = DialogHatGiong::instance; d && d->isOpen()) d->Close();
        if (DialogTimeNS* d = DialogTimeNS::instance; d && d->isOpen()) d->Close();
        if (DialogLiem* d = DialogLiem::instance; d && d->isOpen()) d->Close();
        if (tutorial) store.setInt(keys::huongdan(), step);
        // The local variable step hides the fixture's step(), hence the explicit this.
        this->step();
    }
    // Plots sown in this sowing run, as the seed icon counts them.
    int sown() { return DialogHatGiong::instance ? DialogHatGiong::instance->dem : 0; }
    // What the crop timer shows: the crop's name and the time left.
    std::pair<std::string, std::string> timerShows() {
        // Dereferences the panel without a check, so the farm must have been built. The labels
        // keep their last text when the panel is no longer refreshed, which one test relies on.
        DialogTimeNS& d = *DialogTimeNS::instance;
        return {d.txtName->text, d.txtTime->text};
    }
    std::pair<std::string, std::string> timerFor(int cropIndex, int left) {
        return {crop(cropIndex).nameENG, timerText(left)};
    }

    void SetUp() override {
        build();
        outsideTheTutorial();
    }
    void grow(double seconds) { run(seconds); }
    Odat& plot(const std::string& name = "odat0") { return *obj(name).get<Odat>(); }
    // An empty string means that the plot shows no crop.
    std::string picture(const std::string& name = "odat0") { return plot(name).spr->picture; }
    const NongSan& crop(int i) { return Manager::instance->ns.data.at(static_cast<std::size_t>(i)); }
    int coins() { return store.getInt(keys::coin()); }
    // Plants and lets `seconds` ticks pass, stopping a quarter of a second after the last one (so
    // a bounce it started, 0.45 s long, still plays).
    void plantAndGrow(int id, int seconds, const std::string& name = "odat0") {
        plot(name).trongCay(id);
        grow(seconds + 0.25);
    }
    Vec3 anchorOf(const std::string& name) { return plot(name).anchor().position(); }
    // A press on the plot's anchor, held for `hold` seconds, released `offset` world units away.
    void press(const std::string& name, double hold, Vec3 offset = {}) {
        // The point is taken before the press. The release is converted to the screen only after
        // the hold, with the camera as it is then, and no move event is sent between the two.
        Vec3 p = anchorOf(name);
        post(InputEvent::Type::PointerDown, screenOf(p));
        step(hold);
        post(InputEvent::Type::PointerUp, screenOf(p + offset));
    }
    // A node carrying a moving contact area with `tag`, as a dragged tool or the seed icon does.
    Node& carried(const std::string& name, const std::string& tag, Vec3 where) {
        // The seed icon is reused because plots look it up by name. Other names get a new node on
        // each call, so a test that carries a second tool of the same name destroys the first.
        Node* n = name == Odat::kSeedIcon ? &seedIcon() : &engine.scene().create(name);
        if (auto* area = n->get<ContactArea>()) {
            area->setEnabled(true);
        } else {
            n->add<ContactArea>(ContactShape::circle(0.2f), tag, true);
        }
        n->setPosition(where);
        // Two frames let the contact between the area and the plot be noticed before the caller
        // checks its effect.
        step(2.0 / 60);
        return *n;
    }
    // The seed picker's icon, shown as when a seed has been chosen.
    Node& seedIcon() {
        Node* icon = engine.scene().find(Odat::kSeedIcon);
        if (!icon) icon = &engine.scene().create(Odat::kSeedIcon);
        icon->setActive(true);
        return *icon;
    }
};

// --- planting --------------------------------------------------------------------------------------

TEST_F(Plots, PlantingChargesTheSeedShowsStageOneAndSavesItsTimerAtOnceAndAtEachTick) {
    const int before = coins();
    plot().trongCay(kWheat);
    EXPECT_EQ(coins(), before - crop(kWheat).giamua);
    EXPECT_EQ(store.getInt(keys::id("odat0")), kWheat);
    EXPECT_EQ(store.getInt(keys::time("odat0")), crop(kWheat).time) << "saved when it is planted";
    EXPECT_EQ(store.getInt(keys::timethuc("odat0")), Manager::instance->TimeThuc());
    EXPECT_TRUE(plot().checktrong);
    EXPECT_EQ(picture(), crop(kWheat).gd1);
    EXPECT_EQ(plot().timeGoc, crop(kWheat).time);
    EXPECT_EQ(plot().time, crop(kWheat).time);
    EXPECT_EQ(sown(), 1);
    // The whole list is compared, so a planting that reported twice, or reported something else as
    // well, would fail too.
    EXPECT_EQ(quests, (std::vector<std::tuple<int, int>>{{progress::quest::PlantCrop, 1}}));
    EXPECT_EQ(orders, (std::vector<std::tuple<int, int, int>>{{progress::order::PlantCrop, kWheat, 1}}));

    // One and a half seconds hold exactly one tick, which lowers the time by one and saves it with
    // a fresh stamp.
    step(1.5);
    EXPECT_EQ(plot().time, crop(kWheat).time - 1);
    EXPECT_EQ(store.getInt(keys::time("odat0")), crop(kWheat).time - 1);
    EXPECT_EQ(store.getInt(keys::timethuc("odat0")), Manager::instance->TimeThuc());
}

TEST_F(Plots, TooFewCoinsShowsNoticeZeroAndLeavesThePlotEmpty) {
    // One coin below the price, the closest amount that must be refused. The refusal has to come
    // before any change: no coins taken, no key saved, nothing counted as sown or reported.
    store.setInt(keys::coin(), crop(kCorn).giamua - 1);
    plot().trongCay(kCorn);
    ASSERT_FALSE(screen->shownNotices().empty());
    EXPECT_EQ(screen->shownNotices().back(), 0);
    EXPECT_EQ(coins(), crop(kCorn).giamua - 1);
    EXPECT_FALSE(plot().checktrong);
    EXPECT_EQ(picture(), "");
    EXPECT_FALSE(store.has(keys::id("odat0")));
    EXPECT_FALSE(plot().growing());
    EXPECT_EQ(sown(), 0);
    EXPECT_TRUE(quests.empty());
}

// The size of the catalogue and -1 are the nearest indexes outside it on either side. The
// exception must leave the plot empty.
TEST_F(Plots, ACropIndexOutsideTheCatalogueIsRefused) {
    EXPECT_THROW(plot().trongCay(static_cast<int>(Manager::instance->ns.data.size())), std::out_of_range);
    EXPECT_THROW(plot().trongCay(-1), std::out_of_range);
    EXPECT_FALSE(plot().checktrong);
}

// --- growth ----------------------------------------------------------------------------------------

struct StageCase {
    int crop;
    // Whole seconds grown since planting.
    int ticks;
    bool stage2; // else stage 1, unless ripe
    bool ripe;
    bool bouncing;
};

// Stage 2 starts when the time left reaches half, rounded down. Wheat gets there after 30 ticks,
// with 30 of 60 s left. The odd crop has 31 left after 30 ticks and is still in stage 1; tick 31
// leaves 30, and 61 / 2 in whole numbers is 30.
TEST_F(Plots, StagesFollowTheRemainingTimeAndBounceAtHalfAndAtTheEnd) {
    // Wheat (60 s): half is 30. The odd crop (61 s): half is 30 too, reached one tick later.
    const StageCase cases[] = {
        {kWheat, 29, false, false, false}, {kWheat, 30, true, false, true}, {kWheat, 31, true, false, false},
        {kWheat, 59, true, false, false},  {kWheat, 60, false, true, true}, {kOdd, 30, false, false, false},
        {kOdd, 31, true, false, true},     {kOdd, 60, true, false, false},  {kOdd, 61, false, true, true},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE("crop " + std::to_string(c.crop) + " after " + std::to_string(c.ticks) + " ticks");
        // Refilled for each case, so that the price of the earlier plantings cannot make a later
        // one fail.
        store.setInt(keys::coin(), 2000);
        plantAndGrow(c.crop, c.ticks, "odat1");
        Odat& p = plot("odat1");
        const NongSan& n = crop(c.crop);
        EXPECT_EQ(p.time, n.time - c.ticks);
        EXPECT_EQ(picture("odat1"), c.ripe ? n.gd3 : c.stage2 ? n.gd2 : n.gd1);
        EXPECT_EQ(p.growing(), !c.ripe);
        // The bounce lasts under half a second, so it plays only right after the tick that started it.
        Animator* anim = p.spr->node().get<Animator>();
        ASSERT_NE(anim, nullptr);
        // plantAndGrow stops 0.25 s after the last tick. A bounce begun by that tick is still
        // playing, while one begun a tick earlier, 1.25 s ago, is over.
        EXPECT_EQ(anim->isPlaying() && anim->currentClip() == "caylon", c.bouncing);
        if (c.ripe) { EXPECT_EQ(store.getInt(keys::time("odat1")), 0); }
        p.setCo4La(); // any picture: the harvest below needs one
        // Ends the growth by hand so that the harvest empties odat1 for the next case, whatever
        // stage this one stopped at.
        p.time = 0;
        p.thuHoach();
    }
}

TEST_F(Plots, ARipeCloverWakesTheBeesAndABeeVisitChangesItsPictureUntilRestart) {
    // A placed hive, idle, far from the plots.
    store.setFloat(keys::x("chuong00"), 0);
    store.setFloat(keys::y("chuong00"), 0);
    Manager::instance->create("ToOng", "chuong00", &obj("MangVatNuoi"), {0, 0, 0});
    step();
    EXPECT_EQ(engine.scene().find("ongbay"), nullptr);
    plantAndGrow(kClover, crop(kClover).time);
    EXPECT_NE(engine.scene().find("ongbay"), nullptr) << "the ripe clover sent a bee out";
    EXPECT_TRUE(plot().checkCo3La());
    // Called directly, as a bee's arrival would do. It changes the picture and leaves the crop
    // planted, and checkCo3La then no longer offers the clover to a bee.
    plot().setCo4La();
    EXPECT_EQ(picture(), Odat::kDefaultCo4La);
    EXPECT_FALSE(plot().checkCo3La()) << "a second bee does not visit";
    EXPECT_EQ(plot().idCayTrong, kClover);

    // The visited picture is not saved: a restart shows the catalogue's ripe picture, and the
    // clover can be visited again.
    restartAfter(5);
    EXPECT_EQ(picture(), crop(kClover).gd3);
    EXPECT_TRUE(plot().checkCo3La());

    plantAndGrow(kWheat, crop(kWheat).time, "odat1");
    EXPECT_FALSE(plot("odat1").checkCo3La());
}

TEST_F(Plots, TheOpenTimerPanelIsRefreshedEachSecondAndClosedWhenItsCropRipens) {
    plot().trongCay(kClover);
    // The key says which plot's timer is on show. Setting it is enough for the plot to refresh the
    // panel at its ticks, without a tap.
    store.setString(keys::choncaynongsan(), "odat0");
    step(3.5);
    EXPECT_EQ(timerShows(), timerFor(kClover, crop(kClover).time - 3));
    store.setString(keys::choncaynongsan(), std::string(keys::kNoneOpen));
    // Two more ticks pass, but the key no longer names this plot, so the panel must keep the text
    // it had after three.
    step(2);
    EXPECT_EQ(timerShows(), timerFor(kClover, crop(kClover).time - 3))
        << "another plot's panel is not refreshed";
    DialogTimeNS::instance->Open(0, 0, "odat0");
    // A whole growth time is more than what remains, so the crop ripens with its panel open. The
    // ripening must close the panel and reset the key.
    grow(crop(kClover).time);
    EXPECT_FALSE(DialogTimeNS::instance->isOpen()) << "the ripe crop closed its panel";
    EXPECT_EQ(store.getString(keys::choncaynongsan()), DialogTimeNS::kClosedPlot);
}

// --- restart ---------------------------------------------------------------------------------------

struct RestartCase {
    const char* what;
    double closedFor;
    int left; // -1: ripe
};

// Corn is saved with 100 s left. Reopened 30 s later it has 70, and after 100 s or more it is
// ripe. A clock set back an hour counts as -3600 s, and 100 + 3600 gives 3700 s to grow.
TEST_F(Plots, AReopenedPlotCatchesUpOnTheTimeItWasClosed) {
    const RestartCase cases[] = {
        {"30 s later resumes with 70 s", 30, 70},
        {"100 s later is ripe", 100, -1},
        {"an hour later is ripe", 3600, -1},
        {"the clock set back an hour: an hour more to grow", -3600, 3700},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.what);
        store.removeAll();
        build();
        // With a tutorial step saved, a planted crop takes only kTutorialGrowth seconds. The key
        // has to go before planting for the corn to get its 120.
        store.remove(keys::huongdan());
        plantAndGrow(kCorn, crop(kCorn).time - 100);
        ASSERT_EQ(store.getInt(keys::time("odat0")), 100);
        restartAfter(c.closedFor);
        Odat& p = plot();
        EXPECT_TRUE(p.checktrong);
        EXPECT_EQ(p.idCayTrong, kCorn);
        EXPECT_EQ(p.timeGoc, crop(kCorn).time);
        if (c.left < 0) {
            EXPECT_EQ(p.time, 0);
            EXPECT_EQ(picture(), crop(kCorn).gd3);
            EXPECT_FALSE(p.growing());
        } else {
            // The clock is read in whole seconds: a second's rounding either way.
            EXPECT_NEAR(p.time, c.left, 1);
            EXPECT_TRUE(p.growing());
            const int before = p.time;
            // The picture is checked after one tick because a restored growing plot shows its
            // stage from the first tick on.
            step(1.0);
            EXPECT_EQ(p.time, before - 1);
            EXPECT_EQ(picture(), crop(kCorn).gd1) << "still the first half";
            if (c.left <= crop(kCorn).time) {
                // From 70 s, one tick and then ten more leave 59, just past half of 120, so the
                // picture changes. The 3,700 s case is left out, being far from half.
                grow(10);
                EXPECT_EQ(picture(), crop(kCorn).gd2);
            }
        }
    }
}

struct NewYearCase {
    const char* what;
    LocalDateTime reopened;
    int left; // -1: ripe
};

// The save at 23:59:10 holds 50 s. Midnight is exactly 50 s later, so the crop is ripe; 23:59:40
// is 30 s later and leaves 20; 22:59:10 is an hour earlier and leaves 50 + 3600 = 3650. A
// difference taken within the day or the year alone would go wrong at midnight.
TEST_F(Plots, ACropPlantedOnNewYearsEveCatchesUpAcrossTheTurnOfTheYear) {
    // Wheat planted at 23:59:00 and saved at 23:59:10 with 50 s left.
    const NewYearCase cases[] = {
        {"reopened at 00:00:00 on 1 January, 50 s later", at(2027, 1, 1, 0, 0, 0), -1},
        {"reopened at 00:05:00 on 1 January", at(2027, 1, 1, 0, 5, 0), -1},
        {"reopened at 23:59:40 the same night", at(2026, 12, 31, 23, 59, 40), 20},
        {"reopened with the clock set back an hour: an hour more to grow", at(2026, 12, 31, 22, 59, 10),
         3650},
    };
    for (const NewYearCase& c : cases) {
        SCOPED_TRACE(c.what);
        store.removeAll();
        // The clock is set before the build and the planting, so each case starts from the same
        // evening although the one before left it elsewhere.
        device.set(at(2026, 12, 31, 23, 59, 0));
        build();
        store.remove(keys::huongdan());
        plot().trongCay(kWheat);
        grow(10.5);
        ASSERT_EQ(store.getInt(keys::time("odat0")), 50);
        // The cases name moments, not durations, so the clock is set outright and the farm rebuilt
        // in place of restartAfter.
        device.set(c.reopened);
        build();
        if (c.left < 0) {
            EXPECT_EQ(plot().time, 0);
            EXPECT_EQ(picture(), crop(kWheat).gd3);
            EXPECT_FALSE(plot().growing());
        } else {
            EXPECT_EQ(plot().time, c.left);
            EXPECT_TRUE(plot().growing());
        }
    }
}

// No tick has passed after half a second, so the restart depends on what trongCay saved. 60 - 20
// leaves about 40 s, and bringing the crop back must not charge for the seed again.
TEST_F(Plots, APlotPlantedUnderASecondBeforeClosingComesBackGrowing) {
    const int before = coins();
    plot().trongCay(kWheat);
    step(0.5);
    restartAfter(20);
    EXPECT_TRUE(plot().checktrong);
    EXPECT_TRUE(plot().growing());
    EXPECT_NEAR(plot().time, crop(kWheat).time - 20, 1);
    step(1.0);
    EXPECT_EQ(picture(), crop(kWheat).gd1) << "the stage shows from the first tick";
    EXPECT_EQ(coins(), before - crop(kWheat).giamua) << "charged once";
}

TEST_F(Plots, ASavedCropIndexTheCatalogueLacksLeavesThePlotEmpty) {
    // The time and stamp beside it are valid, so the index alone is the reason to drop the crop.
    // Unlike trongCay, which throws, loading a bad index leaves the plot empty and the farm still
    // builds.
    store.setInt(keys::id("odat2"), 99);
    store.setInt(keys::time("odat2"), 10);
    store.setInt(keys::timethuc("odat2"), Manager::instance->TimeThuc());
    build();
    EXPECT_FALSE(plot("odat2").checktrong);
    EXPECT_EQ(picture("odat2"), "");
}

// --- harvest ---------------------------------------------------------------------------------------

TEST_F(Plots, HarvestStocksOneUnitClearsTheKeysAndStartsTheFlight) {
    plantAndGrow(kCorn, crop(kCorn).time);
    const int stock = store.getInt(keys::slnongsan(kCorn));
    // Forgets what the planting reported, so the lists below hold the harvest alone.
    quests.clear();
    orders.clear();
    plot().thuHoach();
    EXPECT_EQ(store.getInt(keys::slnongsan(kCorn)), stock + 1);
    EXPECT_FALSE(plot().checktrong);
    EXPECT_EQ(picture(), "");
    for (const std::string& k : {keys::id("odat0"), keys::time("odat0"), keys::timethuc("odat0")})
        EXPECT_FALSE(store.has(k)) << k;
    EXPECT_EQ(quests, (std::vector<std::tuple<int, int>>{{progress::quest::HarvestCrop, 1}}));
    EXPECT_EQ(orders, (std::vector<std::tuple<int, int, int>>{{progress::order::HarvestCrop, kCorn, 1}}));
    // The stock is credited at the harvest itself; the flying icon is found afterwards and only
    // shows it.
    Node* flight = engine.scene().find(Manager::instance->hieuUngThuHoach);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->child(std::size_t{0})->get<Sprite>()->picture, crop(kCorn).iconsanpham);

    // A restart proves that no key was left from which the plot would restore the corn.
    restartAfter(1);
    EXPECT_FALSE(plot().checktrong);
}

TEST_F(Plots, ASickleDragHarvestsEveryRipePlotItEntersAndLeavesGrowingOnes) {
    plot("odat0").trongCay(kClover);
    plot("odat1").trongCay(kClover);
    grow(crop(kClover).time + 0.5);
    // Planted after the clovers are ripe, so that it is still growing when the sickle passes: the
    // step below gives it one tick of its 60 s.
    plot("odat2").trongCay(kWheat);
    step(1.5);
    const int stock = store.getInt(keys::slnongsan(kClover));
    // The sickle is put down on odat0 and harvests it there. The loop then carries it into odat1,
    // which is ripe, and odat2, which is not, hence a stock of two more.
    Node& sickle = carried("sickle", Odat::kSickleTag, anchorOf("odat0"));
    for (const char* name : {"odat1", "odat2"}) {
        sickle.setPosition(anchorOf(name));
        step(2.0 / 60);
    }
    EXPECT_EQ(store.getInt(keys::slnongsan(kClover)), stock + 2);
    EXPECT_FALSE(plot("odat0").checktrong);
    EXPECT_FALSE(plot("odat1").checktrong);
    EXPECT_TRUE(plot("odat2").checktrong);
    EXPECT_EQ(picture("odat2"), crop(kWheat).gd1);
}

// --- fertiliser ------------------------------------------------------------------------------------

TEST_F(Plots, FertiliserOneRipensAtTheNextTickAndAHarvestStopsThatTick) {
    // Ten ticks and a quarter of a second: the next tick is still 0.75 s off, which leaves time to
    // act between the fertiliser and that tick.
    plantAndGrow(kCorn, 10);
    store.setInt(keys::slphanbon1(), 2);
    Node& tool = carried("phan", Odat::kFertiliser1Tag, anchorOf("odat0"));
    EXPECT_EQ(plot().time, 0);
    EXPECT_EQ(store.getInt(keys::slphanbon1()), 1);
    EXPECT_NE(engine.scene().find(Manager::instance->fxPhanBon), nullptr) << "the fertiliser effect plays";
    EXPECT_EQ(Manager::instance->txtSlVP->text, "1") << "the supplies counter follows the stock";
    EXPECT_EQ(std::get<0>(quests.back()), progress::quest::Fertilise);
    EXPECT_TRUE(plot().growing()) << "the tick still pending sees the new time";
    // Removed so that the sickle is the only tool over the plot from here on.
    engine.scene().destroy(tool);

    // The sickle comes before that tick: the tick must not bring the crop or its keys back.
    carried("sickle", Odat::kSickleTag, anchorOf("odat0"));
    EXPECT_FALSE(plot().growing());
    // Long enough for the pending tick to have come. If the harvest did not stop it, it would save
    // the time keys again and show a picture on the empty plot.
    step(2);
    EXPECT_EQ(picture(), "");
    EXPECT_FALSE(store.has(keys::time("odat0")));
    EXPECT_FALSE(store.has(keys::timethuc("odat0")));
}

TEST_F(Plots, FertiliserOneLetsTheNextTickRipenTheCrop) {
    plantAndGrow(kCorn, 10);
    carried("phan", Odat::kFertiliser1Tag, anchorOf("odat0"));
    // One second takes in the tick that was pending, which finds the time at 0 and ripens the
    // crop.
    step(1);
    EXPECT_EQ(picture(), crop(kCorn).gd3);
    EXPECT_FALSE(plot().growing());
    EXPECT_LE(plot().time, 0);
}

struct Fertiliser2Case {
    int left, after;
};

// The cut is 120 / 4 = 30 s of the full growth time, not of what is left: 50 becomes 20 and 31
// becomes 1, while 20 stops at 0 instead of going to -10.
TEST_F(Plots, FertiliserTwoCutsAQuarterOfTheGrowthButNotBelowZero) {
    // Corn grows in 120 s: a quarter is 30.
    for (Fertiliser2Case c : {Fertiliser2Case{20, 0}, Fertiliser2Case{50, 20}, Fertiliser2Case{31, 1}}) {
        SCOPED_TRACE(std::to_string(c.left) + " s left");
        // Restocked for each case, so that one use leaves 4 whichever case runs.
        store.setInt(keys::slphanbon2(), 5);
        Odat& p = plot("odat3");
        plantAndGrow(kCorn, 1, "odat3");
        p.time = c.left; // as if the crop had grown so far
        Node& tool = carried("phan", Odat::kFertiliser2Tag, anchorOf("odat3"));
        EXPECT_EQ(p.time, c.after);
        EXPECT_EQ(store.getInt(keys::time("odat3")), c.after) << "saved at once, not at the next tick";
        EXPECT_EQ(store.getInt(keys::slphanbon2()), 4);
        engine.scene().destroy(tool);
        // Empties the plot by hand so that the next case can plant in it.
        p.time = 0;
        p.thuHoach();
    }
}

// With no stock, the plot destroys the tool's node and asks for the supply shop once. The crop's
// time stays at 110 and the stock at 0, not below.
TEST_F(Plots, AFertiliserOutOfStockIsTakenAwayAndTheSupplyShopOpens) {
    plantAndGrow(kCorn, 10);
    store.setInt(keys::slphanbon2(), 0);
    carried("phan", Odat::kFertiliser2Tag, anchorOf("odat0"));
    EXPECT_EQ(engine.scene().find("phan"), nullptr);
    EXPECT_EQ(supplyShopCalls, 1);
    EXPECT_EQ(plot().time, crop(kCorn).time - 10);
    EXPECT_EQ(store.getInt(keys::slphanbon2()), 0);
}

TEST_F(Plots, FertiliserLeavesEmptyAndRipePlotsAlone) {
    plantAndGrow(kClover, crop(kClover).time);
    // The stock is 0 on purpose: a plot that handled the tool would take it away and call the
    // shop, so an untouched tool shows the plot ignored it.
    store.setInt(keys::slphanbon1(), 0);
    carried("phan", Odat::kFertiliser1Tag, anchorOf("odat0"));
    Node* tool = engine.scene().find("phan");
    ASSERT_NE(tool, nullptr) << "a ripe plot does not take the tool away";
    tool->setPosition(anchorOf("odat4"));
    step(2.0 / 60);
    EXPECT_NE(engine.scene().find("phan"), nullptr) << "nor does an empty one";
    EXPECT_EQ(supplyShopCalls, 0);
    EXPECT_EQ(engine.scene().find(Manager::instance->fxPhanBon), nullptr);
}

// --- sowing ----------------------------------------------------------------------------------------

TEST_F(Plots, AFingerSweepingARowPlantsEachPlotItTouchesOnceAndNoOther) {
    store.setInt(keys::move(), 2);
    store.setInt(keys::chonhatgiong(), kWheat);
    seedIcon();
    const int before = coins();
    // odat0, odat1 and odat2 stand in a row; odat3 to odat5 are their neighbours.
    const Vec3 from = anchorOf("odat0"), to = anchorOf("odat2");
    post(InputEvent::Type::PointerDown, screenOf(from));
    // Twelve small moves put the finger on the row at short distances, as a real drag does, and
    // the last one ends on odat2.
    for (int k = 1; k <= 12; ++k) {
        const float f = float(k) / 12;
        post(InputEvent::Type::PointerMove, screenOf(from + (to - from) * f));
    }
    // Back over a sown plot: nothing more is charged.
    post(InputEvent::Type::PointerMove, screenOf(anchorOf("odat1")));
    post(InputEvent::Type::PointerUp, screenOf(anchorOf("odat1")));
    for (const char* name : {"odat0", "odat1", "odat2"}) EXPECT_TRUE(plot(name).checktrong) << name;
    for (const char* name : {"odat3", "odat4", "odat5"}) EXPECT_FALSE(plot(name).checktrong) << name;
    // Three prices for three plots, although the finger crossed odat1 twice and moved several
    // times over the same plot.
    EXPECT_EQ(coins(), before - 3 * crop(kWheat).giamua);
    EXPECT_EQ(sown(), 3);
}

TEST_F(Plots, TheFingerOverAPlotSowsOnlyInSowingModeWithTheSeedIconShown) {
    store.setInt(keys::chonhatgiong(), kWheat);
    Node& icon = seedIcon();
    struct Case {
        int move;
        bool iconShown, sows;
    };
    // Mode 2 and a visible icon are both needed. The case that sows comes last because it fills
    // odat5, which the others need empty.
    for (Case c : {Case{1, true, false}, Case{2, false, false}, Case{2, true, true}}) {
        SCOPED_TRACE("move " + std::to_string(c.move) + (c.iconShown ? ", icon shown" : ", icon hidden"));
        store.setInt(keys::move(), c.move);
        icon.setActive(c.iconShown);
        // Goes to the side of the plot first, so that the next move brings the finger onto it anew
        // in each case.
        post(InputEvent::Type::PointerMove, screenOf(anchorOf("odat5") + Vec3{0.6f, 0.6f, 0}));
        post(InputEvent::Type::PointerMove, screenOf(anchorOf("odat5")));
        EXPECT_EQ(plot("odat5").checktrong, c.sows);
        if (c.sows) {
            // The plot pulls the icon to its own anchor when it sows.
            EXPECT_FLOAT_EQ(icon.position().x, anchorOf("odat5").x);
            EXPECT_FLOAT_EQ(icon.position().y, anchorOf("odat5").y);
        }
    }
}

TEST_F(Plots, SowingWithoutCoinsRepeatsTheNoticeAndPlantsNothing) {
    store.setInt(keys::move(), 2);
    store.setInt(keys::chonhatgiong(), kCorn);
    store.setInt(keys::coin(), 0);
    Node& icon = seedIcon();
    // Counted beforehand because the check is for two more notices, one for each of the two moves
    // over the plot.
    const std::size_t notices = screen->shownNotices().size();
    post(InputEvent::Type::PointerMove, screenOf(anchorOf("odat5")));
    // The plot took the icon to its anchor; off to the side again, so the finger stays on the plot.
    icon.setPosition(anchorOf("odat0"));
    post(InputEvent::Type::PointerMove, screenOf(anchorOf("odat5") + Vec3{0.05f, 0, 0}));
    EXPECT_EQ(screen->shownNotices().size(), notices + 2);
    EXPECT_EQ(screen->shownNotices().back(), 0);
    EXPECT_FALSE(plot("odat5").checktrong);
}

// --- taps ------------------------------------------------------------------------------------------

TEST_F(Plots, AShortTapOpensThePanelOfThePlotsState) {
    // An empty plot opens the seeds, a growing one its timer and a ripe one the sickle. Each state
    // gets its own plot, and the panels are closed in between so that the list shows the last tap
    // alone.
    press("odat0", 0);
    EXPECT_EQ(opened(), (std::vector<std::string>{"seeds odat0"}));

    closePanels();
    plantAndGrow(kCorn, 4, "odat1");
    press("odat1", 0);
    EXPECT_EQ(opened(), (std::vector<std::string>{"timer odat1"}));
    // Four of the corn's 120 s have passed, so the panel shows the text for 116 s as soon as it
    // opens.
    EXPECT_EQ(timerShows(), timerFor(kCorn, crop(kCorn).time - 4));

    closePanels();
    plantAndGrow(kClover, crop(kClover).time, "odat2");
    press("odat2", 0);
    EXPECT_EQ(opened(), (std::vector<std::string>{"sickle"}));
}

TEST_F(Plots, ASlowOrMovedReleaseIsNoTap) {
    // Moves are measured by the pointer's own travel: a swipe that pans the map keeps the same
    // world point under the finger and is no tap all the same. A press that moves past the
    // router's drag threshold is a drag, and a drag is never a tap.
    const float ppu = engine.camera()->pixelsPerUnit();
    // The threshold is in screen pixels and press() takes world units, so half of it is divided by
    // the pixels per unit.
    const float inThreshold = 0.5f * PointerRouter::kDragThreshold / ppu;
    struct Case {
        const char* what;
        bool locked;
        double hold;
        Vec3 offset;
        bool tap;
    };
    const Case cases[] = {
        {"quick and still", true, 0.1, {}, true},
        {"0.3 s", true, 0.3, {}, false},
        {"moved within the drag threshold", true, 0, {inThreshold, 0, 0}, true},
        {"moved 0.3: a drag", true, 0, {0.3f, 0, 0}, false},
        {"moved 0.6", true, 0, {0.6f, 0, 0}, false},
        {"a quick swipe of the map", false, 0, {3.f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the camera locked, a moved release tests the plot's own judgement of a tap;
        // unlocked, the same gesture pans the map.
        if (c.locked)
            Manager::instance->LockCam();
        else
            Manager::instance->UnlockCam();
        closePanels();
        const Vec3 camera = engine.camera()->node().position();
        if (c.locked) {
            press("odat0", c.hold, c.offset);
        } else {
            // The finger slides over the screen: every step pans the map under it.
            const Vec2 from = screenOf(anchorOf("odat0")), to = screenOf(anchorOf("odat0") + c.offset);
            post(InputEvent::Type::PointerDown, from);
            for (int s = 1; s <= 6; ++s) post(InputEvent::Type::PointerMove, from + (to - from) * (s / 6.f));
            post(InputEvent::Type::PointerUp, to);
        }
        EXPECT_EQ(!opened().empty(), c.tap);
        // Makes sure the swipe really panned; if the map had stood still, the case would show
        // nothing new.
        if (!c.locked) { EXPECT_NE(engine.camera()->node().position().x, camera.x) << "the map panned"; }
    }
}

TEST_F(Plots, ATapInSowingModePlantsTheChosenSeedWhenTheIconIsShown) {
    // A tap sows in mode 4 as well, under the same condition as a sweep in mode 2: without a
    // visible seed icon nothing is planted.
    store.setInt(keys::move(), 4);
    store.setInt(keys::chonhatgiong(), kWheat);
    press("odat3", 0);
    EXPECT_FALSE(plot("odat3").checktrong) << "no seed icon, no sowing";
    Node& icon = seedIcon();
    press("odat3", 0);
    EXPECT_TRUE(plot("odat3").checktrong);
    EXPECT_FLOAT_EQ(icon.position().x, anchorOf("odat3").x);
}

// --- tutorial --------------------------------------------------------------------------------------

TEST_F(Plots, TutorialStepOnePlantsA5SecondCropAndPointsAtTheDoneButton) {
    // Planting in step 1 moves the tutorial to step 2 and hangs the pointing hand on the btnTick
    // node. The corn gets kTutorialGrowth seconds in place of its 120.
    store.setInt(keys::huongdan(), 1);
    plot().trongCay(kCorn);
    EXPECT_EQ(plot().time, Odat::kTutorialGrowth);
    EXPECT_EQ(store.getInt(keys::huongdan()), 2);
    EXPECT_NE(obj("btnTick").child(Manager::instance->banTayChiXuong), nullptr);
    step(Odat::kTutorialGrowth + 0.5);
    EXPECT_EQ(picture(), crop(kCorn).gd3);

    // Later steps keep the 5 s growth and leave the step alone.
    plot("odat1").trongCay(kWheat);
    EXPECT_EQ(plot("odat1").time, Odat::kTutorialGrowth);
    EXPECT_EQ(store.getInt(keys::huongdan()), 2);
}

TEST_F(Plots, TutorialStepThreeHarvestClosesTheSickleAndMovesOn) {
    // Step 3 waits for a harvest. It must close the sickle panel itself and move the tutorial to
    // step 4.
    store.setInt(keys::huongdan(), 3);
    plantAndGrow(kWheat, Odat::kTutorialGrowth);
    DialogLiem::instance->Open(0, 0);
    ASSERT_TRUE(DialogLiem::instance->isOpen());
    plot().thuHoach();
    EXPECT_FALSE(DialogLiem::instance->isOpen());
    EXPECT_EQ(store.getInt(keys::huongdan()), 4);
}

TEST_F(Plots, DuringTheTutorialTapsOpenOnlyWhatItsStepAsksFor) {
    // odat0 empty, odat1 growing, odat2 ripe; which panels a tap opens, by tutorial step.
    store.setInt(keys::huongdan(), 5);
    plot("odat2").trongCay(kWheat);
    step(Odat::kTutorialGrowth + 0.5);
    // Planted once odat2 is ripe, so that after the step below it has about 4 s left and is still
    // growing while the cases run.
    plot("odat1").trongCay(kWheat);
    step(1.5);
    struct Case {
        int step;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {1, {"seeds odat0"}},
        {3, {"sickle"}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        store.setInt(keys::huongdan(), c.step);
        // Runs after the step is set, because it takes the tutorial key away to close the panels
        // and then puts back the value it found.
        closePanels();
        // All three plots are tapped in each case. Step 1 lets only the empty one answer, step 3
        // only the ripe one, and step 2 none.
        for (const char* name : {"odat0", "odat1", "odat2"}) press(name, 0);
        EXPECT_EQ(opened(), c.opened);
    }
}

} // namespace
