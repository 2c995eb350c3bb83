// One connection to the display server that can ask how many clients it serves.
//
// What an implementation must do:
// - Open() connects to the user's display and checks that the server offers the
//   X-Resource extension; false (and nothing left open) when either fails.
// - ResourceIdMask() is the connection's resource-id mask, valid after a successful Open.
// - Send() sends one client-count query and returns at once; false when the connection
//   has failed.
// - Receive(wait, clients) returns the reply to the query sent, waiting no longer than
//   `wait` for it: Ready with `clients` set, Pending when it has not come yet (it may be
//   asked again), Failed when the connection or the request failed.
// - Close() drops the connection; Open may be called again afterwards.
// No call may raise a signal or throw, whatever happens to the server.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace kelvane::provider {

enum class TReply { Ready, Pending, Failed };

class IDisplayConnection {
public:
    virtual ~IDisplayConnection() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual std::uint32_t ResourceIdMask() const = 0;
    virtual bool Send() = 0;
    virtual TReply Receive(std::chrono::microseconds wait, std::uint32_t& clients) = 0;
};

// The X11 connection; null when the provider was built without X support.
std::unique_ptr<IDisplayConnection> MakeDisplayConnection();

} // namespace kelvane::provider
