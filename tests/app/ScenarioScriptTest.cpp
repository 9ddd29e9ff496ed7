// Scenario parsing: every command's shape, comments, and the messages for malformed lines.
#include "app/ScenarioScript.h"

#include <gtest/gtest.h>

using namespace farm;
using Op = ScenarioCommand::Op;

// The expectations below find commands by position, and blank or comment lines produce none, so a
// line inserted mid-script shifts every later index. Add new commands at the end and raise the
// count of 26.
TEST(ScenarioScript, ParsesEveryCommand) {
    auto s = ScenarioScript::parse(R"(# a comment
start
clock 2026-12-31T23:59:00
lang vi
wait 1.5   # trailing comment
frames 3
tap odat0
drag btnSeed odat0 @1.5,-2 screen:640,360
set coin int 2000
set name string hello  world # kept
expect coin >= 100
expect-text Title Nông trại cần đạt cấp 5
expect-notice 7
dump sl
shot out/a.png
expect-picture odat0/hinh/cay svg:crop_sprout
expect-picture odat1/hinh/cay none
expect-absent keoliem
start loading
expect-camera moved
video fail-first 2   # the stand-in's network
video order closed-rewarded
expect-over banTay odat0/0
wheel screen:900,200 -2.5
expect-size DialogTimeNS 540x150
expect-on-screen DialogMove/0
expect-apart iconFly/0 animtrucoin
)");
    // The checks after this index into the list, so a parse error or a wrong count has to stop the
    // test here. The message reads the error only when the assertion fails, that is, when there is
    // one.
    ASSERT_FALSE(s.error) << s.error->message;
    ASSERT_EQ(s.commands.size(), 26u);
    EXPECT_EQ(s.commands[0].op, Op::Start);
    EXPECT_EQ(s.commands[0].line, 2);
    // Exactly 1.5 also shows that the trailing comment on that line was dropped before the number
    // was read.
    EXPECT_EQ(s.commands[3].number, 1.5);
    const auto& drag = s.commands[6];
    // A drag takes a whole path of points, not just two ends. The four here mix the target forms:
    // a bare object path, a world point after @ and a screen point after its prefix.
    ASSERT_EQ(drag.targets.size(), 4u);
    EXPECT_EQ(drag.targets[1].path, "odat0");
    EXPECT_EQ(drag.targets[2].kind, ScenarioTarget::Kind::World);
    EXPECT_FLOAT_EQ(drag.targets[2].y, -2);
    EXPECT_EQ(drag.targets[3].kind, ScenarioTarget::Kind::Screen);
    // A string value is the rest of the line as written: the double space stays, and so does the #
    // that would begin a comment after a wait.
    EXPECT_EQ(s.commands[8].value, "hello  world # kept");
    EXPECT_EQ(s.commands[9].compare, ">=");
    // Only the first word after the command is the target; the remaining words, spaces included,
    // form the expected text.
    EXPECT_EQ(s.commands[10].value, "Nông trại cần đạt cấp 5");
    EXPECT_EQ(s.commands[11].number, 7);
    EXPECT_EQ(s.commands[12].key, "sl");
    EXPECT_EQ(s.commands[14].value, "svg:crop_sprout");
    EXPECT_EQ(s.commands[15].value, "") << "none is the empty picture";
    EXPECT_EQ(s.commands[16].op, Op::ExpectAbsent);
    EXPECT_EQ(s.commands[0].key, "") << "a plain start runs until the player can act";
    EXPECT_EQ(s.commands[17].key, "loading");
    EXPECT_EQ(s.commands[18].op, Op::ExpectCamera);
    EXPECT_EQ(s.commands[18].value, "moved");
    EXPECT_EQ(s.commands[19].op, Op::Video);
    // The mode and its count stay together as one text in value, while the comment and the blanks
    // before it are cut off.
    EXPECT_EQ(s.commands[19].value, "fail-first 2");
    EXPECT_EQ(s.commands[20].value, "order closed-rewarded");
    EXPECT_EQ(s.commands[21].op, Op::ExpectOver);
    ASSERT_EQ(s.commands[21].targets.size(), 2u);
    EXPECT_EQ(s.commands[21].targets[1].path, "odat0/0");
    EXPECT_EQ(s.commands[22].op, Op::Wheel);
    EXPECT_EQ(s.commands[22].number, -2.5);
    EXPECT_EQ(s.commands[22].targets[0].kind, ScenarioTarget::Kind::Screen);
    EXPECT_EQ(s.commands[23].op, Op::ExpectSize);
    EXPECT_EQ(s.commands[23].width, 540);
    EXPECT_EQ(s.commands[23].height, 150);
    EXPECT_EQ(s.commands[24].op, Op::ExpectOnScreen);
    EXPECT_EQ(s.commands[25].op, Op::ExpectApart);
    EXPECT_EQ(s.commands[25].targets[1].path, "animtrucoin");
}

TEST(ScenarioScript, MalformedLinesNameTheLineAndTheReason) {
    struct Case {
        // One malformed line, without its line break, which the loop adds.
        const char* line;
        // A fragment the message must contain, so a case may quote just the telling part of a
        // longer message.
        const char* reason;
    } cases[] = {
        {"jump odat0", "unknown command 'jump'"},
        {"wait soon", "usage: wait SECONDS"},
        {"wait -1", "usage: wait SECONDS"},
        {"wait nan", "usage: wait SECONDS"},
        {"wait inf", "usage: wait SECONDS"},
        {"wait 1e300", "usage: wait SECONDS"},
        {"frames 1.5", "usage: frames N"},
        {"clock 2026-02-30T00:00:00", "not a valid"},
        {"lang fr", "usage: lang vi|en"},
        {"screen 1280", "usage: screen WxH"},
        {"tap", "usage: tap TARGET"},
        {"tap @1", "a world point is written @X,Y"},
        {"tap @1e300,0", "a world point is written @X,Y"},
        {"press screen:nan,1", "a screen point is written screen:X,Y"},
        {"drag odat0", "usage: drag TARGET TARGET"},
        {"set coin int many", "'many' is not a 32-bit integer"},
        {"set coin int 3000000000", "not a 32-bit integer"},
        {"set coin double 1", "the type must be int, float or string"},
        {"set x float 1e300", "'1e300' is not a number"},
        {"expect coin ~ 1", "is not one of"},
        {"expect-shown @1,2", "needs an object"},
        {"expect-picture odat0", "usage: expect-picture TARGET PICTURE"},
        {"start now", "usage: start [loading]"},
        {"quit now", "takes no arguments"},
        {"expect-camera left", "usage: expect-camera moved|still"},
        {"expect-camera", "usage: expect-camera moved|still"},
        {"expect-over banTay", "usage: expect-over TARGET TARGET"},
        {"expect-over banTay @1,2", "needs two objects"},
        {"wheel odat0", "usage: wheel TARGET NOTCHES"},
        {"wheel odat0 0", "usage: wheel TARGET NOTCHES"},
        {"wheel odat0 nan", "usage: wheel TARGET NOTCHES"},
        {"wheel odat0 1e300", "usage: wheel TARGET NOTCHES"},
        {"expect-size odat0 540", "usage: expect-size TARGET WxH"},
        {"expect-size @1,2 10x10", "needs an object"},
        {"expect-on-screen screen:1,2", "needs an object"},
        {"expect-apart odat0", "usage: expect-apart TARGET TARGET"},
        {"video", "usage: video fill [SECONDS]"},
        {"video fill soon", "usage: video fill [SECONDS]"},
        {"video order sideways", "usage: video fill [SECONDS]"},
    };
    for (auto& c : cases) {
        auto s = ScenarioScript::parse(std::string("start\n") + c.line + "\n");
        // The checks below dereference the error, so a line wrongly accepted ends the test at once
        // and the cases after it do not run.
        ASSERT_TRUE(s.error) << c.line;
        EXPECT_EQ(s.error->line, 2) << c.line;
        EXPECT_NE(s.error->message.find(c.reason), std::string::npos) << c.line << " -> " << s.error->message;
    }
}

// The text holds five lines: start, three of nothing but whitespace, and the tap. Treating any of
// the middle three as a command would give an error or a third entry.
TEST(ScenarioScript, BlankLinesOfAnyWhitespaceAreSkipped) {
    // Form feeds, vertical tabs and carriage returns alone make a blank line, not a command.
    auto s = ScenarioScript::parse("start\r\n\f\n \v \n\t\f\r\ntap odat0\f\n");
    ASSERT_FALSE(s.error) << s.error->message;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].op, Op::Tap);
    // The form feed after the name counts as whitespace as well and must not end up in the path.
    EXPECT_EQ(s.commands[1].targets[0].path, "odat0");
}
