// The synthesised sound bank: every clip present, audible, in range, distinct and identical run to run.
#include "assets/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace farm {
namespace {

double rms(std::span<const float> x) {
    double e = 0;
    for (float s : x) e += static_cast<double>(s) * s;
    return x.empty() ? 0 : std::sqrt(e / static_cast<double>(x.size()));
}

// A rough "how high does it sound": the rms of the slope over the rms of the signal. For a pure tone
// of f Hz this is 2 sin(pi f / rate), so it turns back into a frequency that tracks the spectral
// centroid without needing an FFT.
double brightnessHz(const AudioClip& clip) {
    std::span<const float> x = clip.samples();
    double signal = 0, slope = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        signal += static_cast<double>(x[i]) * x[i];
        slope += static_cast<double>(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    const double ratio = std::min(1.0, std::sqrt(slope / signal) / 2);
    return std::asin(ratio) * AudioClip::kSampleRate / 3.141592653589793;
}

void expectPlayable(const AudioClip& clip, double minSeconds, double maxSeconds) {
    SCOPED_TRACE(clip.name());
    ASSERT_FALSE(clip.empty());
    EXPECT_FALSE(clip.name().empty());
    EXPECT_GE(clip.seconds(), minSeconds);
    EXPECT_LE(clip.seconds(), maxSeconds);
    EXPECT_GT(rms(clip.samples()), 0.02);
    float peak = 0;
    for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);
    // Starts and ends quietly, so a one-shot never pops.
    EXPECT_LT(std::fabs(clip.samples().front()), 0.05f);
    EXPECT_LT(std::fabs(clip.samples().back()), 0.05f);
}

class SoundBankTest : public testing::Test {
protected:
    // Built once: synthesis is quick in a release build but not under the sanitisers.
    static void SetUpTestSuite() { bank_ = new SoundBank(); }
    static void TearDownTestSuite() {
        delete bank_;
        bank_ = nullptr;
    }
    static const SoundBank& bank() { return *bank_; }

private:
    static SoundBank* bank_;
};

SoundBank* SoundBankTest::bank_ = nullptr;

TEST_F(SoundBankTest, EveryEffectIsThereAndPlayable) {
    struct Case {
        int index;
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {0, "bee", 0.3, 2.0},     {1, "chicken", 0.3, 2.0},  {2, "cow", 0.3, 2.0},
        {3, "pig", 0.3, 2.0},     {4, "sheep", 0.3, 2.0},    {5, "goat", 0.3, 2.0},
        {6, "duck", 0.3, 2.0},    {7, "rabbit", 0.2, 2.0},   {8, "horse", 0.3, 2.0},
        {9, "turkey", 0.3, 2.0},  {10, "levelup", 1.2, 1.8}, {11, "harvest", 0.3, 1.2},
        {12, "click", 0.02, 0.2}, {13, "factory", 0.6, 1.0},
    };
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(SoundBank::kEffectCount));
    for (const Case& c : cases) {
        const AudioClip& clip = bank().effect(c.index);
        EXPECT_EQ(clip.name(), c.name) << c.index;
        expectPlayable(clip, c.minSeconds, c.maxSeconds);
    }
    EXPECT_EQ(&bank().levelUp(), &bank().effect(SoundBank::kLevelUp));
    EXPECT_EQ(&bank().harvest(), &bank().effect(SoundBank::kHarvest));
    EXPECT_EQ(&bank().click(), &bank().effect(SoundBank::kClick));
    EXPECT_EQ(&bank().factory(), &bank().effect(SoundBank::kFactory));
    EXPECT_EQ(&bank().animalCall(6), &bank().effect(6));
}

TEST_F(SoundBankTest, BadIndicesSayWhatIsAllowed) {
    for (int bad : {-1, SoundBank::kEffectCount}) {
        try {
            bank().effect(bad);
            FAIL() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("0..13"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(bank().animalCall(SoundBank::kAnimalCount), std::out_of_range);
}

TEST_F(SoundBankTest, TheTenAnimalsSoundDifferent) {
    // Every pair must differ clearly in length or in how high it sounds.
    for (int a = 0; a < SoundBank::kAnimalCount; ++a) {
        for (int b = a + 1; b < SoundBank::kAnimalCount; ++b) {
            const AudioClip& x = bank().animalCall(a);
            const AudioClip& y = bank().animalCall(b);
            const double lengthRatio =
                std::max(x.seconds(), y.seconds()) / std::min(x.seconds(), y.seconds());
            const double brightRatio =
                std::max(brightnessHz(x), brightnessHz(y)) / std::min(brightnessHz(x), brightnessHz(y));
            EXPECT_TRUE(lengthRatio > 1.05 || brightRatio > 1.1)
                << x.name() << " and " << y.name() << ": length x" << lengthRatio << ", brightness x"
                << brightRatio;
        }
    }
    // Broad sanity on the extremes: the cow is the deepest voice and the rabbit the highest.
    for (int a = 0; a < SoundBank::kAnimalCount; ++a) {
        if (a != 2) {
            EXPECT_LT(brightnessHz(bank().animalCall(2)), brightnessHz(bank().animalCall(a))) << a;
        }
        if (a != 7) {
            EXPECT_GT(brightnessHz(bank().animalCall(7)), brightnessHz(bank().animalCall(a))) << a;
        }
    }
}

TEST_F(SoundBankTest, BirdsongHasSeveralDifferentClipsOfAFewSeconds) {
    const std::vector<AudioClip>& birds = bank().ambient();
    ASSERT_GE(birds.size(), 3u);
    for (std::size_t i = 0; i < birds.size(); ++i) {
        expectPlayable(birds[i], 2.0, 8.0);
        // Birds sing high: most of the energy is well above the animal voices.
        EXPECT_GT(brightnessHz(birds[i]), 2000) << birds[i].name();
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(birds[i].name(), birds[j].name());
        if (i > 0) {
            EXPECT_FALSE(
                birds[i].frames() == birds[0].frames() &&
                std::equal(birds[i].samples().begin(), birds[i].samples().end(), birds[0].samples().begin()));
        }
    }
}

TEST_F(SoundBankTest, MusicLoopsSeamlesslyAndNeverGoesQuiet) {
    const AudioClip& music = bank().music();
    ASSERT_GE(music.seconds(), 30.0);
    ASSERT_LE(music.seconds(), 40.0);
    std::span<const float> x = music.samples();
    float peak = 0;
    std::vector<float> steps;
    steps.reserve(x.size());
    for (std::size_t i = 1; i < x.size(); ++i) {
        peak = std::max(peak, std::fabs(x[i]));
        steps.push_back(std::fabs(x[i] - x[i - 1]));
    }
    EXPECT_LE(peak, 1.0f);
    // The jump from the last sample back to the first is an ordinary step, not a click.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    EXPECT_LE(std::fabs(x.front() - x.back()), steps[steps.size() * 99 / 100]);
    // Every two seconds has something playing.
    const std::size_t window = 2 * AudioClip::kSampleRate;
    for (std::size_t from = 0; from + window <= x.size(); from += window) {
        EXPECT_GT(rms(x.subspan(from, window)), 0.03) << "at " << from / AudioClip::kSampleRate << " s";
    }
}

TEST_F(SoundBankTest, ASecondBankIsSampleForSampleTheSame) {
    const SoundBank again;
    auto same = [](const AudioClip& a, const AudioClip& b) {
        return a.name() == b.name() &&
               std::equal(a.samples().begin(), a.samples().end(), b.samples().begin(), b.samples().end());
    };
    for (int i = 0; i < SoundBank::kEffectCount; ++i)
        EXPECT_TRUE(same(bank().effect(i), again.effect(i))) << i;
    ASSERT_EQ(bank().ambient().size(), again.ambient().size());
    for (std::size_t i = 0; i < again.ambient().size(); ++i)
        EXPECT_TRUE(same(bank().ambient()[i], again.ambient()[i]));
    EXPECT_TRUE(same(bank().music(), again.music()));
}

} // namespace
} // namespace farm
