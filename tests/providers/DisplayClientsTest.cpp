#include "providers/linux/DisplayClients.h"

#include <gtest/gtest.h>

#include <deque>

namespace kelvane::provider {
namespace {

using namespace std::chrono_literals;

// A scripted server: whether it can be reached, its mask, its clients, and how it
// answers. A query is answered with the count at the time it was asked.
struct TServer {
    bool reachable = true;
    std::uint32_t mask = 0x007fffff; // 64 clients
    std::uint32_t clients = 5;
    std::deque<TReply> replies;      // Ready when empty
    std::deque<std::uint32_t> asked; // the counts of the queries not yet answered
    int opens = 0, sends = 0, closes = 0;
    bool open = false;
};

class TFakeConnection : public IDisplayConnection {
public:
    explicit TFakeConnection(TServer& s) : s_(s) {}
    bool Open() override {
        ++s_.opens;
        s_.open = s_.reachable;
        s_.asked.clear();
        return s_.open;
    }
    void Close() override {
        ++s_.closes;
        s_.open = false;
    }
    std::uint32_t ResourceIdMask() const override { return s_.mask; }
    bool Send() override {
        ++s_.sends;
        s_.asked.push_back(s_.clients);
        return s_.open;
    }
    TReply Receive(std::chrono::microseconds wait, std::uint32_t& clients) override {
        EXPECT_LE(wait, 5ms); // a tick is never held up long
        if (!s_.open || s_.asked.empty())
            return TReply::Failed;
        TReply r = TReply::Ready;
        if (!s_.replies.empty()) {
            r = s_.replies.front();
            s_.replies.pop_front();
        }
        if (r == TReply::Ready) {
            clients = s_.asked.front();
            s_.asked.pop_front();
        }
        return r;
    }

private:
    TServer& s_;
};

struct DisplayClientsTest : ::testing::Test {
    TServer server;
    std::chrono::steady_clock::time_point now{1h};
    TDisplayClients display{std::make_unique<TFakeConnection>(server), [this] { return now; }};
};

TEST_F(DisplayClientsTest, CountsClientsAgainstTheLimitTheMaskGives) {
    ASSERT_EQ(display.Clients()->Used, 5u);
    EXPECT_EQ(display.Clients()->Limit, 64u);
    TServer other;
    other.mask = 0x001fffff;
    TDisplayClients defaults(std::make_unique<TFakeConnection>(other), [this] { return now; });
    EXPECT_EQ(defaults.Clients()->Limit, 256u);
}

TEST_F(DisplayClientsTest, ATickSharesOneQueryAndAsksTheNextTicksAhead) {
    EXPECT_EQ(display.Clients()->Used, 5u);
    EXPECT_EQ(server.sends, 2); // answered, and the next asked ahead
    server.clients = 9;
    now += 99ms;
    EXPECT_EQ(display.Clients()->Used, 5u); // younger than 100 ms: shared
    EXPECT_EQ(server.sends, 2);
    now += 401ms;
    EXPECT_EQ(display.Clients()->Used, 5u); // the answer to the query asked ahead
    now += 500ms;
    EXPECT_EQ(display.Clients()->Used, 9u); // one tick later
    EXPECT_EQ(server.sends, 4);
    EXPECT_EQ(server.opens, 1); // the connection is kept
}

TEST_F(DisplayClientsTest, AQueryAskedAheadLongAgoIsAskedAnew) {
    display.Clients();
    server.clients = 9;
    now += 5s; // the poll timer was stopped
    EXPECT_EQ(display.Clients()->Used, 9u);
    EXPECT_EQ(server.asked.size(), 1u); // only the one asked ahead again is open
}

TEST_F(DisplayClientsTest, ASlowReplyIsCollectedLaterAndALostOneDropsTheConnection) {
    display.Clients();
    server.clients = 7;
    now += 500ms;
    server.replies = {TReply::Pending};
    EXPECT_EQ(display.Clients()->Used, 5u); // the count before, while waiting
    now += 400ms;
    EXPECT_EQ(display.Clients()->Used, 5u); // the late answer
    now += 500ms;
    EXPECT_EQ(display.Clients()->Used, 7u);

    server.replies = {TReply::Pending, TReply::Pending, TReply::Pending, TReply::Pending};
    for (int i = 0; i < 3; ++i) {
        now += 500ms;
        EXPECT_EQ(display.Clients()->Used, 7u) << i;
    }
    now += 500ms;
    EXPECT_FALSE(display.Clients().has_value()); // two seconds without an answer
    EXPECT_EQ(server.closes, 1);
}

TEST_F(DisplayClientsTest, ALostServerIsLookedForAtMostOnceASecond) {
    display.Clients();
    now += 500ms;
    server.replies = {TReply::Failed}; // the server went away
    server.reachable = false;
    EXPECT_FALSE(display.Clients().has_value());
    EXPECT_EQ(server.closes, 1);
    // Looked for again once a second after the last attempt, however often it is asked.
    for (int i = 0; i < 40; ++i, now += 50ms)
        EXPECT_FALSE(display.Clients().has_value());
    EXPECT_EQ(server.opens, 3);

    server.reachable = true;
    server.clients = 3;
    now += 1s;
    EXPECT_EQ(display.Clients()->Used, 3u);
    EXPECT_EQ(server.opens, 4);
}

TEST_F(DisplayClientsTest, NoServerOrNoExtensionOrABadMaskGivesNoFigure) {
    server.reachable = false; // no display, or the server refuses the extension
    EXPECT_FALSE(display.Clients().has_value());
    EXPECT_EQ(server.sends, 0);

    TServer odd;
    odd.mask = 0; // a mask that cannot be
    TDisplayClients display2(std::make_unique<TFakeConnection>(odd), [this] { return now; });
    EXPECT_FALSE(display2.Clients().has_value());
    EXPECT_FALSE(odd.open);

    TDisplayClients withoutX(nullptr); // built without X support
    EXPECT_FALSE(withoutX.Clients().has_value());
}

TEST_F(DisplayClientsTest, ABrokenConnectionIsDropped) {
    display.Clients();
    now += 200ms;
    server.open = false; // the connection broke since the last call
    EXPECT_FALSE(display.Clients().has_value());
    EXPECT_EQ(server.closes, 1);
}

} // namespace
} // namespace kelvane::provider
