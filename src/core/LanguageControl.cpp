// The language flag and the translation of fixed interface labels.
#include "core/LanguageControl.h"

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"

namespace farm {

namespace {

// Authored English text -> Vietnamese text. Both sides are exact: several Vietnamese texts end in a
// space because the label is followed by a number or a name on the same line.
constexpr std::array<LanguageControl::Entry, LanguageControl::kEntries> kTable = {{
    {"Product:", "Sản phẩm: "},
    {"Show me", "Gợi ý"},
    {"Food:", "Thức ăn: "},
    {"Level:", "Cấp độ: "},
    {"Today reward:", "Phần thưởng hôm nay: "},
    {"Loading ", "Đang Tải "},
    {"Storage", "Cửa hàng"},
    {"Sell for", "Giá bán"},
    {"Watch the video to complete all products", "Xem video để hoàn thành tất cả sản phẩm"},
    {"Reward Video", "Phần thưởng"},
    {"Settings", "Cài đặt"},
    {"Reward!", "Phần thưởng"},
    {"Music", "Nhạc nền"},
    {"Do you want to quit the game?", "Bạn có muốn thoát trò chơi ?"},
    {"Watch !", "Xem"},
    {"Thank you", "Cảm ơn!!!"},
    {"No", "Không"},
    {"Claim", "Nhận"},
    {"Daily Bonus", "Quà tặng hàng ngày"},
    {"Sell Items", "Bán vật phẩm"},
    {"All", "Tất cả"},
    {"Daily Quest", "Nhiệm vụ hàng ngày"},
    {"New", "Mới"},
    {"Exit Game", "Thoát trò chơi"},
    {"Done", "Xong"},
    {"Requeres:", "Yêu cầu: "},
    {"Day 5", "Ngày 5"},
    {"Day 4", "Ngày 4"},
    {"Day 3", "Ngày 3"},
    {"Day 2", "Ngày 2"},
    {"Day 1", "Ngày 1"},
    {"Yes", "Có"},
    {"Sound", "Âm thanh"},
    {"Level Up", "Lên cấp"},
    {"Land expansion", "Mở rộng đất"},
    {"Sell", "Bán"},
    {"Collect", "Nhận"},
}};

} // namespace

// Only the first three characters decide: "VI_vn" passes, while "vie" fails because its third
// character is neither '-' nor '_'.
bool isVietnameseLanguage(std::string_view code) {
    if (code.size() < 2) return false;
    // Folds ASCII letters only, so the result does not depend on the process locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(code[0]) != 'v' || lower(code[1]) != 'i') return false;
    // The size is tested first, so code[2] is read only when a third character exists.
    return code.size() == 2 || code[2] == '-' || code[2] == '_';
}

bool CheckNgonNgu(Engine& engine) {
    return isVietnameseLanguage(engine.device().language());
}

const std::array<LanguageControl::Entry, LanguageControl::kEntries>& LanguageControl::table() {
    return kTable;
}

// Scans the table in order and returns a view of a string literal, which stays valid for the whole
// run. "Sell" gives "Bán"; "sell" finds nothing.
std::optional<std::string_view> LanguageControl::vietnamese(std::string_view english) {
    for (const auto& [en, vi] : kTable)
        if (en == english) return vi;
    return std::nullopt;
}

LanguageControl& LanguageControl::attach(Engine& engine, Label& label) {
    return label.node().add<LanguageControl>(engine);
}

// With no label on the node yet, applied_ stays false and the attempt is left to start().
void LanguageControl::awake() {
    if (node().get<Label>()) apply();
}

void LanguageControl::start() {
    // A second pass would overwrite txt with the text already translated.
    if (!applied_) apply();
}

void LanguageControl::apply() {
    // Set before the label lookup, so a node without a label also counts as handled.
    applied_ = true;
    VNI = node().get<Label>();
    if (!VNI) return; // nothing to translate: the node carries no text
    // Saved ahead of the language check, so txt is filled on every device; after "Food:" becomes
    // "Thức ăn: ", it still holds "Food:".
    txt = VNI->text;
    if (!checkLanguage(engine_)) return;
    if (auto vi = vietnamese(txt)) VNI->text = std::string(*vi);
}

} // namespace farm
