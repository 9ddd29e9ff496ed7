// The language flag and the component that translates a fixed interface label into Vietnamese.
#pragma once

#include "platform/scene/Component.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace farm {

class Engine;
class Label;

// Whether a device language code means Vietnamese: "vi", also with a region ("vi-VN", "vi_VN").
bool isVietnameseLanguage(std::string_view code);

// The language flag `CheckNgonNgu`: true when the device speaks Vietnamese, false otherwise. Every
// bilingual text is chosen by it at the moment it is written (Vietnamese when true); the game never
// switches language while it runs. The Manager forwards its own CheckNgonNgu() here.
bool CheckNgonNgu(Engine& engine);

// The fixed labels of the interface are authored in English. A LanguageControl on a label's node
// translates the label once, when it is created, on a Vietnamese device: an authored text that
// equals an English entry of the table exactly (spaces and punctuation included) becomes its
// Vietnamese entry; any other text stays as authored. Panel builders attach it with attach().
class LanguageControl : public Component {
public:
    using Entry = std::pair<std::string_view, std::string_view>; // English, Vietnamese
    static constexpr std::size_t kEntries = 37;

    explicit LanguageControl(Engine& engine) : engine_(engine) {}

    // The label's authored English text, as it was when the label was created.
    std::string txt;
    // The label itself.
    Label* VNI = nullptr;

    // Adds a LanguageControl to the label's node, which translates it at once.
    static LanguageControl& attach(Engine& engine, Label& label);

    // A static form of the language flag, for code that holds an engine but no manager.
    static bool checkLanguage(Engine& engine) { return CheckNgonNgu(engine); }
    // The Vietnamese entry for an exact English entry, or nothing.
    static std::optional<std::string_view> vietnamese(std::string_view english);
    static const std::array<Entry, kEntries>& table();

    // Translates when the label is already on the node (a label made by ui::label, then this).
    void awake() override;
    // Otherwise at the latest before the first frame, once the node has its label.
    void start() override;

private:
    void apply();

    Engine& engine_;
    bool applied_ = false;
};

} // namespace farm
