// Timed routines: waits on both clocks, frame steps, order, stopping, nesting.
#include "platform/time/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;

namespace {

// The scheduler is built from the clock, so the clock has to be declared first: members are
// constructed in this order and destroyed in reverse.
struct Loop {
    FrameClock clock;
    Scheduler sched{clock};
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            // Time moves before the tick, so a wait that falls due in this frame is resumed in
            // this same frame.
            clock.advance(dt);
            sched.tick();
        }
    }
};

// The name is taken by value because the coroutine frame must own it: a reference to the caller's
// temporary would dangle after the first wait. The log is a reference, so it has to outlive the
// routine. With step 1.0 and count 3 it logs a0 at the start, a1 and a2 after one and two seconds,
// and aend after three.
Routine ticker(std::vector<std::string>& log, std::string name, double step, int count) {
    for (int i = 0; i < count; ++i) {
        log.push_back(name + std::to_string(i));
        co_await wait(step);
    }
    log.push_back(name + "end");
}

} // namespace

TEST(Routine, RunsAtOnceToFirstWaitThenOnSchedule) {
    Loop l;
    std::vector<std::string> log;
    auto h = l.sched.start(ticker(log, "a", 1.0, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    l.frames(59);
    EXPECT_EQ(log.size(), 1u) << "one second is 60 frames of 1/60";
    l.frames(1);
    EXPECT_EQ(log.back(), "a1");
    // Frames 61 to 180 cover the waits due at two and three seconds, so a2 and then aend are
    // logged and the routine finishes, which ends its handle.
    l.frames(120);
    EXPECT_EQ(log.back(), "aend");
    EXPECT_FALSE(l.sched.running(h));
}

TEST(Routine, SameDueTimeResumesInStartOrderAndEarlierDueFirst) {
    Loop l;
    std::vector<std::string> log;
    l.sched.start(ticker(log, "b", 0.5, 2));
    l.sched.start(ticker(log, "a", 0.5, 2));
    // Started last but due first: c waits 0.25 s and ends around frame 15, while b and a both fall
    // due at 0.5 s. Starting b before a shows that ties follow start order, not names.
    l.sched.start(ticker(log, "c", 0.25, 1));
    log.clear();
    l.frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"cend", "b1", "a1"}));
}

TEST(Routine, GameWaitFollowsTimeScaleRealWaitDoesNot) {
    Loop l;
    l.clock.setTimeScale(0.5f);
    int game = 0, real = 0;
    // The lambda captures nothing and gets the counter as a parameter. Captures would live in the
    // lambda object, not in the coroutine frame, and could be gone when the routine resumes.
    auto g = [](int& n) -> Routine {
        co_await wait(1.0);
        n = 1;
    };
    auto r = [](int& n) -> Routine {
        co_await waitReal(1.0);
        n = 1;
    };
    l.sched.start(g(game));
    l.sched.start(r(real));
    // At half scale 60 frames are one real second but only half a game second, so the game wait
    // needs 60 frames more.
    l.frames(60);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    l.frames(60);
    EXPECT_EQ(game, 1);
}

TEST(Routine, NextFrameAndZeroWaitResumeOncePerFrame) {
    Loop l;
    int n = 0;
    auto body = [](int& c) -> Routine {
        for (;;) {
            ++c;
            // Odd counts wait for the next frame, even ones wait zero seconds. The start gives 1
            // and five frames add one each, making 6. If a zero wait resumed within the same tick,
            // each frame would add two and the count would reach 11.
            co_await (c % 2 ? nextFrame() : wait(0));
        }
    };
    l.sched.start(body(n));
    l.frames(5);
    EXPECT_EQ(n, 6);
}

TEST(Routine, StopFromOutsideAndFromInsideEndsTheFrameAndRunsDestructors) {
    Loop l;
    int destroyed = 0;
    struct Guard {
        int& n;
        ~Guard() { ++n; }
    };
    auto body = [](int& d) -> Routine {
        // The guard lives in the coroutine frame and the loop below never ends, so its destructor
        // can only run when the frame itself is destroyed.
        Guard g{d};
        for (;;) co_await wait(1);
    };
    auto h = l.sched.start(body(destroyed));
    l.sched.stop(h);
    // No frame has passed since the stop, so the frame must be destroyed within the call, not at a
    // later tick.
    EXPECT_EQ(destroyed, 1);
    l.sched.stop(h); // already ended: nothing happens

    // The handle exists only once start() returns, yet the routine needs it. It is passed by
    // reference and read after the first wait, when the assignment has been made.
    RoutineHandle self;
    auto selfStop = [](Scheduler& s, RoutineHandle& me, int& steps) -> Routine {
        ++steps;
        co_await wait(0.1);
        ++steps;
        s.stop(me);
        co_await wait(0.1);
        ++steps; // never reached
    };
    int steps = 0;
    self = l.sched.start(selfStop(l.sched, self, steps));
    // Half a second covers both waits of 0.1, so a third step would show up here if the stopped
    // routine were resumed.
    l.frames(30);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(l.sched.running(self));
}

TEST(Routine, StopOwnerEndsOnlyThatOwnersRoutines) {
    Loop l;
    std::vector<std::string> log;
    // The second argument of start() is the owner number that stopOwner() matches.
    l.sched.start(ticker(log, "a", 1, 5), 7);
    l.sched.start(ticker(log, "b", 1, 5), 8);
    l.sched.stopOwner(7);
    log.clear();
    l.frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
}

TEST(Routine, AwaitingARoutineRunsItInsideTheCaller) {
    Loop l;
    std::vector<std::string> log;
    auto outer = [](std::vector<std::string>& lg) -> Routine {
        lg.push_back("before");
        // The inner routine runs at once up to its first wait, then ends after two waits of 0.5 s.
        // The caller goes on in that same frame, the 60th, so "after" is already logged when the
        // frames run out.
        co_await ticker(lg, "inner", 0.5, 2);
        lg.push_back("after");
    };
    auto h = l.sched.start(outer(log));
    l.frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "inner0", "inner1", "innerend", "after"}));
    EXPECT_FALSE(l.sched.running(h));
}

TEST(Routine, StoppingAParentAlsoEndsTheChildItAwaits) {
    Loop l;
    std::vector<std::string> log;
    auto outer = [](std::vector<std::string>& lg) -> Routine {
        co_await ticker(lg, "inner", 0.5, 10);
        lg.push_back("after");
    };
    auto h = l.sched.start(outer(log));
    // Frame 31 is just past the first inner wait at 0.5 s, so inner1 is logged and the child is
    // suspended in its second wait when only the parent's handle is stopped.
    l.frames(31);
    l.sched.stop(h);
    l.frames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"inner0", "inner1"}));
}

TEST(Routine, ExceptionsReachTheLoop) {
    Loop l;
    auto bad = []() -> Routine {
        co_await wait(0.1);
        throw std::runtime_error("boom");
    };
    l.sched.start(bad());
    // The wait ends around the sixth of the ten frames. The exception leaves through tick() and
    // frames(), and the routine that threw must still be taken off the scheduler's count.
    EXPECT_THROW(l.frames(10), std::runtime_error);
    EXPECT_EQ(l.sched.count(), 0u);
}

TEST(Routine, OwnersStopOnlyTheirOwnEvenAfterStopsAndNewStarts) {
    Loop l;
    std::vector<std::string> log;
    auto a = l.sched.start(ticker(log, "a", 1, 5), 7);
    l.sched.start(ticker(log, "b", 1, 5), 7);
    l.sched.start(ticker(log, "c", 1, 5), 8);
    l.sched.stop(a);
    // This one joins owner 7 after another of its routines has ended, so the owner's record must
    // hold both b and d for the next call to end them.
    l.sched.start(ticker(log, "d", 1, 5), 7);
    l.sched.stopOwner(7);
    l.sched.stopOwner(7); // nothing left of it
    l.sched.stopOwner(9); // never had any
    EXPECT_EQ(l.sched.count(), 1u);
    log.clear();
    l.frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"c1"}));
}

TEST(Routine, ManyWaitsResumeByDueTimeWhateverOrderTheyWereAskedIn) {
    Loop l;
    std::vector<std::string> log;
    auto once = [](std::vector<std::string>& lg, std::string name, double at) -> Routine {
        co_await wait(at);
        lg.push_back(name);
    };
    auto frame = [](std::vector<std::string>& lg, std::string name) -> Routine {
        co_await nextFrame();
        lg.push_back(name);
    };
    l.sched.start(once(log, "late", 0.5));
    l.sched.start(once(log, "early", 0.1));
    auto stopped = l.sched.start(once(log, "stopped", 0.2));
    // Due at the same time as "early" but started later, so it must follow it, even with other
    // waits asked for in between.
    l.sched.start(once(log, "early2", 0.1));
    l.sched.start(frame(log, "frame"));
    // Stopped while its wait is still pending: the entry due at 0.2 s must neither resume nor
    // disturb the order of the rest.
    l.sched.stop(stopped);
    l.frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "early", "early2", "late"}));
    EXPECT_EQ(l.sched.count(), 0u);
}
