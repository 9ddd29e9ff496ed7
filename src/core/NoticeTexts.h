// The numbered notices: their numbers, their bilingual texts, and the loader of content/texts/notices.json.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

// The notice numbers the game shows, one name per situation. Callers pass these to
// ThongBaoController::ThongBao / ThongBaoCanvas. 15 and 16 are not used by anything.
namespace notice {
inline constexpr int NotEnoughCoins = 0;
inline constexpr int NotEnoughDiamonds = 1;
inline constexpr int FactorySlotsBusy = 2;
inline constexpr int MissingIngredients = 3;
inline constexpr int FactoryHoldsFive = 4;
inline constexpr int PenFull = 5;
inline constexpr int DailyBonusAlreadyCollected = 6;
inline constexpr int FeedQueueFull = 7;
inline constexpr int QuestRewardAlreadyClaimed = 8;
inline constexpr int NoFertiliser = 9;
inline constexpr int VideoNotReady = 10;
inline constexpr int OrderNotComplete = 11;
inline constexpr int LevelTooLow = 12;
inline constexpr int NoEmptyPlot = 13;
// A new structure's name is taken already (kind and count join without a separator).
inline constexpr int NameTaken = 14;
inline constexpr int TutorialComplete = 17;
inline constexpr int NotDuringTutorial = 18;
inline constexpr int MissingPen = 19;
inline constexpr int MissingFruitTree = 20;
inline constexpr int NoFeedInStock = 21;
inline constexpr int MissingFactory = 22;
// Progress cannot be saved (the store's commits fail, a full disk say): shown once per run of
// failures (SaveWatch).
inline constexpr int CannotSave = 23;

// Every number above: the content must give each of them both texts.
inline constexpr std::array<int, 22> kShown = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                               11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23};
} // namespace notice

// One bilingual notice.
struct mangThongBao {
    std::string ENG;
    std::string VNI;
};

// A content file that cannot be used: which file, where in it (a JSON path such as
// "$.notices[3].VNI", "$" for the whole document) and what is wrong.
class NoticeTextsError : public std::runtime_error {
public:
    NoticeTextsError(std::string file, std::string jsonPath, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, jsonPath_, reason_;
};

// The notice table `tb` of the notice service, read once at start and read-only afterwards.
//
// The file is `{"notices": [{"id": 0, "VNI": "...", "ENG": "..."}, ...]}`: every entry an object
// with exactly these three keys, `id` a whole number from 0 to 999 given once, both texts non-empty
// strings. Anything else is a NoticeTextsError. Which numbers must be present is a separate check
// (missingShown) so that `farm --check-content` can report it alongside the other expectations.
class NoticeTexts {
public:
    NoticeTexts() = default;

    // Reads and validates a file; the error names the file as given.
    static NoticeTexts load(const std::filesystem::path& file);
    // Validates JSON text; `fileName` only goes into error messages.
    static NoticeTexts parse(std::string_view json, const std::string& fileName);
    // The game's notice table under a content folder: <contentDir>/texts/notices.json.
    static std::filesystem::path defaultFile(const std::filesystem::path& contentDir);

    // The notice of that number, or nullptr when the table has none.
    const mangThongBao* find(int id) const;
    // Numbers in increasing order.
    std::vector<int> ids() const;
    std::size_t size() const { return tb_.size(); }
    // The numbers of notice::kShown that the table lacks (empty when the content is complete).
    std::vector<int> missingShown() const;

private:
    std::map<int, mangThongBao> tb_;
};

} // namespace farm
