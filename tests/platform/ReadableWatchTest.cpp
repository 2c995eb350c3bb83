/*
 * Tests TReadableWatch on a pipe's read end. The watch registers with whichever loop SetEventLoop
 * installed, moves to a new loop when the installed one changes, and is no longer called once
 * destroyed. The virtual clock reports the descriptor as readable during Advance or
 * DeliverReadable. A loop that offers only timers leaves the watch inactive until a loop that can
 * watch descriptors is installed.
 */
#include "platform/ReadableWatch.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kelvane;

namespace {

// Owns both ends of a pipe and closes them on destruction; Put makes the read end readable by one
// byte, Drain consumes it.
struct Pipe {
    int fd[2];
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void Put() { EXPECT_EQ(::write(fd[1], "x", 1), 1); }
    void Drain() {
        char c;
        EXPECT_EQ(::read(fd[0], &c, 1), 1);
    }
};

TEST(ReadableWatchTest, RunsWhenDataArrivesAndFollowsTheInstalledLoop) {
    TVirtualClock first, second;
    SetEventLoop(&first);
    Pipe p;
    int calls = 0;
    {
        // The handler drains the byte, so the descriptor is no longer readable and later
        // deliveries do not call it again.
        TReadableWatch watch(p.fd[0], [&] { ++calls, p.Drain(); });
        ASSERT_TRUE(watch.Active());
        first.Advance(100);
        EXPECT_EQ(calls, 0); // nothing to read
        p.Put();
        first.Advance(1);
        EXPECT_EQ(calls, 1);
        first.DeliverReadable(); // drained: not called again
        EXPECT_EQ(calls, 1);

        // After the switch, only the second loop may call the handler.
        SetEventLoop(&second); // the watch moves along
        p.Put();
        first.DeliverReadable();
        EXPECT_EQ(calls, 1);
        second.DeliverReadable();
        EXPECT_EQ(calls, 2);
    }
    p.Put(); // the watch is gone: nobody is called
    second.DeliverReadable();
    EXPECT_EQ(calls, 2);
    // first and second are locals, so no loop is left installed once they are gone.
    SetEventLoop(nullptr);
}

TEST(ReadableWatchTest, ALoopWithoutDescriptorWatchesRefuses) {
    // This loop implements only the timer calls, so it offers nothing for watching descriptors.
    struct TimersOnly : IEventLoop {
        TTimerId StartTimer(std::uint32_t, std::function<void()>) override { return 1; }
        void StopTimer(TTimerId) override {}
    } loop;
    SetEventLoop(&loop);
    Pipe p;
    TReadableWatch watch(p.fd[0], [] {});
    EXPECT_FALSE(watch.Active());
    SetEventLoop(nullptr); // moved to the virtual clock, which watches
    EXPECT_TRUE(watch.Active());
}

} // namespace
