// TReadableWatch: runs a handler on the user-interface thread whenever a descriptor has
// something to read, through whichever event loop is installed, and follows the loop
// when another one is installed. The handler must read what is there (see EventLoop.h).
#pragma once

#include "platform/EventLoop.h"

#include <functional>

namespace kelvane {

class TReadableWatch {
public:
    TReadableWatch(int fd, std::function<void()> ready);
    ~TReadableWatch();
    TReadableWatch(const TReadableWatch&) = delete;
    TReadableWatch& operator=(const TReadableWatch&) = delete;

    // False when the current loop cannot watch the descriptor.
    bool Active() const { return id_ != 0; }

    // Moves every live watch from one loop to another (SetEventLoop's part).
    static void MoveAll(IEventLoop& from, IEventLoop& to);

private:
    void Start(IEventLoop& loop);

    int fd_;
    std::function<void()> ready_;
    IEventLoop* loop_ = nullptr;
    TWatchId id_ = 0;
};

} // namespace kelvane
