// Font search order and the one error that says which package to install.
#include "platform/backend/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace farm {
namespace {

namespace fs = std::filesystem;

// Scratch font folders; $FARM_FONT_DIR is cleared for the test's duration so the machine's own
// setting can't leak in.
class FontLocatorTest : public ::testing::Test {
protected:
    FontLocatorTest() {
        // Copied into a string before the variable is cleared, because the pointer from getenv may
        // not survive the unsetenv.
        if (const char* env = std::getenv("FARM_FONT_DIR")) savedEnv_ = env;
        ::unsetenv("FARM_FONT_DIR");
        // The process id keeps parallel runs of the binary apart, and the test's name keeps the
        // tests within one run apart. GoogleTest builds the fixture while its test is current, so
        // current_test_info() is not null here.
        root_ = fs::temp_directory_path() / ("farm-fonts-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    ~FontLocatorTest() override {
        fs::remove_all(root_);
        if (!savedEnv_.empty()) ::setenv("FARM_FONT_DIR", savedEnv_.c_str(), 1);
    }
    // Makes a folder under root_ with the given files and returns its path. The files hold plain
    // text, so the tests that use them rest on file names and need no real font.
    std::string folder(const std::string& name, std::initializer_list<const char*> files) {
        const fs::path dir = root_ / name;
        fs::create_directories(dir);
        for (const char* f : files) std::ofstream(dir / f) << "not really a font";
        return dir.string();
    }
    fs::path root_;
    std::string savedEnv_;
};

TEST_F(FontLocatorTest, AMissingFontNamesTheFileTheFoldersAndTheDebianPackage) {
    const std::string empty = folder("empty", {});
    const std::string onlyRegular = folder("regular", {"NotoSans-Regular.ttf"});
    struct Case {
        std::string dir;
        std::vector<std::string> mentioned, notMentioned;
    };
    // An empty folder must yield one message covering all three fonts, not just the first one
    // missed. With the regular font present its name must disappear, yet fonts-noto-core stays
    // because the bold font is still missing.
    const Case cases[] = {
        {empty,
         {"Noto Sans Regular", "Noto Sans Bold", "Noto Color Emoji", "NotoColorEmoji.ttf", "fonts-noto-core",
          "fonts-noto-color-emoji", empty, "FARM_FONT_DIR"},
         {}},
        {onlyRegular,
         {"Noto Sans Bold", "Noto Color Emoji", "fonts-noto-core", "fonts-noto-color-emoji", onlyRegular},
         {"Noto Sans Regular"}},
    };
    for (const Case& c : cases) {
        FontLocator locator("", {c.dir});
        try {
            locator.locate();
            // Reached only when locate() did not throw. FAIL() returns from the whole test, so
            // later cases do not run.
            FAIL() << "fonts found in " << c.dir;
        } catch (const FontNotFoundError& e) {
            const std::string msg = e.what();
            for (const auto& m : c.mentioned)
                EXPECT_NE(msg.find(m), std::string::npos) << m << " missing in: " << msg;
            for (const auto& m : c.notMentioned)
                EXPECT_EQ(msg.find(m), std::string::npos) << m << " in: " << msg;
        }
    }
    // One role alone names only its own package.
    try {
        FontLocator("", {empty}).find(FontRole::Emoji);
        FAIL();
    } catch (const FontNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("apt-get install fonts-noto-color-emoji"), std::string::npos)
            << e.what();
        EXPECT_EQ(std::string(e.what()).find("fonts-noto-core"), std::string::npos) << e.what();
    }
}

// Each font is looked up on its own, so one result can mix folders. Regular exists only in
// platform; bold is in override and platform, and override wins; emoji is in env and platform, and
// env wins.
TEST_F(FontLocatorTest, FoldersAreSearchedOverrideFirstThenTheEnvironmentThenThePlatform) {
    const std::string platform =
        folder("platform", {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoColorEmoji.ttf"});
    const std::string env = folder("env", {"NotoColorEmoji.ttf"});
    const std::string override = folder("override", {"NotoSans-Bold.ttf"});
    ::setenv("FARM_FONT_DIR", env.c_str(), 1);
    FontLocator locator(override, {platform});
    EXPECT_EQ(locator.directories(), (std::vector<std::string>{override, env, platform}));
    const FontFiles files = locator.locate();
    EXPECT_EQ(files.regular, platform + "/NotoSans-Regular.ttf");
    EXPECT_EQ(files.bold, override + "/NotoSans-Bold.ttf");
    EXPECT_EQ(files.emoji, env + "/NotoColorEmoji.ttf");
    EXPECT_FALSE(files.syntheticBold);
}

// Without a bold file the regular path is given for both, and syntheticBold tells a caller that
// bold must be made from it.
TEST_F(FontLocatorTest, AnAndroidStyleFolderWithOnlyRobotoRegularEmboldensIt) {
    const std::string system = folder("system", {"Roboto-Regular.ttf", "NotoColorEmoji.ttf"});
    const FontFiles files = FontLocator("", {system}).locate();
    EXPECT_EQ(files.regular, system + "/Roboto-Regular.ttf");
    EXPECT_EQ(files.bold, system + "/Roboto-Regular.ttf");
    EXPECT_TRUE(files.syntheticBold);
}

// The default locator looks in the machine's real folders. The fixture has cleared FARM_FONT_DIR,
// so fonts reachable only through that variable do not count here.
TEST_F(FontLocatorTest, ThisMachineHasTheGamesFonts) {
    // The rest of the backend tests draw with them; say so plainly when they're missing.
    ASSERT_NO_THROW(FontLocator().locate());
}

} // namespace
} // namespace farm
