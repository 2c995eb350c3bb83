#include "platform/ReadableWatch.h"

#include <algorithm>
#include <vector>

namespace kelvane {

namespace {
// Never destroyed: watches held by objects of static lifetime may end after it would.
std::vector<TReadableWatch*>& LiveWatches() {
    static auto* watches = new std::vector<TReadableWatch*>;
    return *watches;
}
} // namespace

TReadableWatch::TReadableWatch(int fd, std::function<void()> ready)
    : fd_(fd), ready_(std::move(ready)) {
    LiveWatches().push_back(this);
    Start(CurrentEventLoop());
}

TReadableWatch::~TReadableWatch() {
    if (id_ != 0)
        loop_->StopWatching(id_);
    auto& live = LiveWatches();
    live.erase(std::find(live.begin(), live.end(), this));
}

void TReadableWatch::Start(IEventLoop& loop) {
    loop_ = &loop;
    // The handler may destroy this watch: it runs from a copy of the function.
    id_ = loop.WatchReadable(fd_, [this] {
        std::function<void()> ready = ready_;
        ready();
    });
}

void TReadableWatch::MoveAll(IEventLoop& from, IEventLoop& to) {
    if (&from == &to)
        return;
    for (TReadableWatch* watch : LiveWatches()) {
        if (watch->loop_ != &from)
            continue;
        if (watch->id_ != 0)
            from.StopWatching(watch->id_);
        watch->Start(to);
    }
}

} // namespace kelvane
