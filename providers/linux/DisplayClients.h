// The display server's client slots as a pool: the clients it serves against the most
// it can serve. One query answers all the samples of a poll tick, and the next tick's
// query is asked at once, so its answer is waiting when that tick comes: a tick reads
// the count of the tick before and does not wait for the server. Only when no answer
// is on the way (the first call, a gap of a second) does a call wait, briefly. A lost
// server is looked for again at most once a second.
#pragma once

#include "providers/linux/DisplayConnection.h"
#include "providers/linux/PoolArithmetic.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kelvane::provider {

class TDisplayClients {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    // A count younger than this is reused: the samples of one poll tick share it.
    static constexpr std::chrono::milliseconds Fresh{100};
    // A query asked ahead longer ago than this is not answered for now, but asked anew.
    static constexpr std::chrono::milliseconds Recent{1000};
    // The longest a call waits for the server's reply.
    static constexpr std::chrono::microseconds Wait{3000};
    // A reply may come at a later call; one later than this counts as a lost server,
    // as does a connection that failed. It is then looked for at most once a second.
    static constexpr std::chrono::milliseconds GiveUp{2000};
    static constexpr std::chrono::milliseconds Retry{1000};

    // connection may be null (no X support): there is never a figure. clock defaults to
    // the steady clock.
    explicit TDisplayClients(std::unique_ptr<IDisplayConnection> connection, TClock clock = {});
    ~TDisplayClients();

    // The client slots now, or nothing while there is no server to ask.
    std::optional<TPool> Clients();

private:
    using TTime = std::chrono::steady_clock::time_point;
    bool Open(TTime now);
    // A reply that did not come: the count before while the server is slow, nothing
    // (and the connection dropped) once it failed or took too long.
    std::optional<TPool> Unanswered(TReply reply, TTime now);
    void Drop();

    std::unique_ptr<IDisplayConnection> connection_;
    TClock clock_;
    bool open_ = false;
    bool tried_ = false;
    std::chrono::steady_clock::time_point triedAt_{};
    std::uint64_t limit_ = 0;
    bool pending_ = false;
    std::chrono::steady_clock::time_point sentAt_{};
    std::optional<TPool> last_;
    std::chrono::steady_clock::time_point lastAt_{};
};

} // namespace kelvane::provider
