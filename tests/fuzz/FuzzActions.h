// The player's part of a fuzz input: a few taps, drags, back keys and waits on the farm.
#pragma once

#include "FuzzFarm.h"

#include <array>
#include <string>

namespace farm::fuzz {

// Objects a player reaches on a farm: plots, the starting and bought structures, the HUD's
// buttons, the function menu's buy-plot and rearrange buttons, the order board, an expansion
// sign, the move panel's yes and no, the shop's first cards.
inline constexpr std::array<const char*, 32> kTapTargets = {"odat0",
                                                            "odat1",
                                                            "odat5",
                                                            "odat6",
                                                            "CayTao",
                                                            "NhaMayBot",
                                                            "chuong00",
                                                            "chuong10",
                                                            "nhamay10",
                                                            "caylaunam10",
                                                            "btnShop",
                                                            "btnKho",
                                                            "btnFunction",
                                                            "btnFunction/0/1",
                                                            "btnFunction/0/2",
                                                            "btnDailyQuest",
                                                            "btnVideo",
                                                            "btnTick",
                                                            "btnMission0",
                                                            "btnMission1",
                                                            "MoRong0",
                                                            "DialogMove/0/0",
                                                            "DialogMove/0/1",
                                                            "DialogMove/0/2",
                                                            "ItemNongSan0/0/btnMua",
                                                            "ItemVatNuoi1/0/btnMua",
                                                            "ItemNhaMay1/0/btnMua",
                                                            "DialogShop/1/btnClose",
                                                            "DialogMoRongMap/Frame/btnMo",
                                                            "ItemKho_nongsan1/btnBan",
                                                            "ItemNV0/3",
                                                            "DialogDailyBonus/Frame/btnCollect"};

// Plays up to `most` actions read from `in`, each followed by half a second: byte b, then
// b < 192: tap kTapTargets[b % size] (nothing when the scene has no such object);
// b < 224: drag from one target to another (the next two bytes); b < 240: the back key;
// else: a wait of (b - 240) seconds.
inline void playActions(FarmRun& run, Bytes& in, int most) {
    for (int i = 0; i < most && !in.empty(); ++i) {
        const int b = in.byte();
        if (b < 192)
            run.tap(kTapTargets[static_cast<std::size_t>(b) % kTapTargets.size()]);
        else if (b < 224) {
            const std::size_t from = in.byte() % kTapTargets.size(), to = in.byte() % kTapTargets.size();
            run.drag(kTapTargets[from], kTapTargets[to]);
        } else if (b < 240)
            run.back();
        else
            run.frames((b - 240) * 60);
        run.frames(30);
    }
}

} // namespace farm::fuzz
