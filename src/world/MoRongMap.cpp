// The expansion signs: the tap rule, the blink, and what the content must give them.
#include "world/MoRongMap.h"

#include "core/Catalogues.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/scene/Node.h"
#include "platform/store/PrefStore.h"
#include "world/DialogMoRongMap.h"
#include "world/FarmLayout.h"

#include <algorithm>
#include <functional>

namespace farm {

MoRongMap::MoRongMap(Engine& engine, int area, int capmo_, int sotien_, int idvp_)
    : capmo(capmo_), sotien(sotien_), idvp(idvp_), engine_(engine), area_(area) {}

// The count is read from the Manager on each call, so after a purchase the next sign becomes live
// without being told. With 3 areas bought only the sign of area 3 answers, and none does once
// maxMoRong is reached.
bool MoRongMap::live() const {
    Manager* m = Manager::instance;
    if (!m) return false;
    const int next = m->boughtExpansions();
    return next < m->maxMoRong && area_ == next;
}

void MoRongMap::onPointerDown(const PointerEvent& e) {
    vitricu = e.world;
    // Unscaled time keeps the length of a press independent of the game's time scale.
    mouseTime = static_cast<float>(engine_.clock().unscaledTime());
}

void MoRongMap::onPointerUp(const PointerEvent& e) {
    if (engine_.input().isPointerOverUI(engine_.scene(), engine_.camera())) return;
    if (!e.stayedWithin(kTapDistance)) return;
    if (engine_.clock().unscaledTime() - mouseTime >= kTapTime) return;
    // MoveObject sets this key to 2 while a structure is being moved and back to 1 afterwards, so
    // signs ignore taps during a move.
    if (engine_.store().getInt(keys::move()) != 1) return;
    if (!live()) return;
    if (DialogMoRongMap::instance) DialogMoRongMap::instance->Open(capmo, sotien, idvp);
    // The blink follows an accepted tap even when there is no dialog to open.
    nhapNhay();
}

void MoRongMap::nhapNhay() {
    startRoutine(delay());
}

Routine MoRongMap::delay() {
    Node* glow = node().child(std::size_t{0});
    if (!glow) co_return;
    glow->setActive(true);
    // The glow is lit at once, goes dark at 0.2 s, lit at 0.4, dark at 0.6, lit at 0.8 and dark at
    // 1.0; an odd number of steps is what leaves it hidden.
    for (int i = 0; i < 5; ++i) {
        co_await wait(0.2);
        glow->setActive(i % 2 == 1);
    }
}

// Takes the highest level among the factory and its ingredients. A factory of level 5 using a crop
// of level 3 and a product first made at level 8 gives 8.
int levelToMake(const Catalogues& c, int product) {
    // Products depend on earlier products only through their recipes; a depth bound keeps a
    // recipe loop in broken content from recursing for ever.
    std::function<int(int, int)> level = [&](int p, int depth) -> int {
        if (depth > 16) return -1;
        // The first factory that lists the product decides the answer; a later one listing it too
        // is not looked at.
        for (const NhaMay& f : c.nm.data)
            for (const VatPham& v : f.vatPhams) {
                if (v.idvatpham != p) continue;
                int need = f.capmo;
                for (const NguyenLieu& n : v.nl) {
                    // A negative id turns into a huge unsigned number, so the range tests below
                    // reject it along with ids past the end.
                    const auto id = std::size_t(n.id);
                    int l = -1;
                    switch (n.loai) {
                        case DataNhaMay::Loai::nongsan:
                            l = id < c.ns.data.size() ? c.ns.data[id].capmo : -1;
                            break;
                        case DataNhaMay::Loai::spcaylaunam:
                            l = id < c.cln.data.size() ? c.cln.data[id].capmo : -1;
                            break;
                        case DataNhaMay::Loai::spvatnuoi:
                            l = id < c.vn.data.size() ? c.vn.data[id].capmo : -1;
                            break;
                        case DataNhaMay::Loai::spnhamay:
                            l = level(n.id, depth + 1);
                            break;
                    }
                    // One ingredient that cannot be had makes the whole product impossible, and
                    // the -1 travels up through every recipe above it.
                    if (l < 0) return -1;
                    need = std::max(need, l);
                }
                return need;
            }
        return -1;
    };
    return level(product, 0);
}

std::vector<std::string> checkExpansionSigns(const FarmLayout& layout, const Catalogues& c) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < layout.expansions.size(); ++k) {
        const LayoutSign& s = layout.expansions[k].sign;
        const std::string who = "expansion " + std::to_string(k) + " sign";
        if (s.idvp < 0 || std::size_t(s.idvp) >= c.vpnm.data.size()) {
            out.push_back(who + ": product " + std::to_string(s.idvp) + " is not in DataVpNhaMay (" +
                          std::to_string(c.vpnm.data.size()) + " products)");
            // The later checks index the product table for the name, so an id outside it must stop
            // here.
            continue;
        }
        const int made = levelToMake(c, s.idvp);
        // A sign gets at most one message. A product first made at level 12 on a sign of level 10
        // is reported; one made at level 10 is fine.
        if (made < 0)
            out.push_back(who + ": no factory makes product " + std::to_string(s.idvp));
        else if (made > s.capmo)
            out.push_back(who + ": product " + std::to_string(s.idvp) + " (" +
                          c.vpnm.data[std::size_t(s.idvp)].name + ") can first be made at level " +
                          std::to_string(made) + ", above the sign's level " + std::to_string(s.capmo));
    }
    return out;
}

} // namespace farm
