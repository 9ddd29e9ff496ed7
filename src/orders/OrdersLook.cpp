// The sounds and notices of the order panels.
#include "orders/OrdersLook.h"

#include "core/ThongBaoController.h"
#include "shell/btnSetting.h"

namespace farm::orders {

void playClick() {
    if (btnSetting::instance) btnSetting::instance->click();
}

void playHarvest() {
    if (btnSetting::instance) btnSetting::instance->thuHoach();
}

void showNotice(int notice) {
    if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(notice);
}

} // namespace farm::orders
