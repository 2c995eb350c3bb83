#include "providers/linux/DisplayClients.h"

namespace kelvane::provider {

TDisplayClients::TDisplayClients(std::unique_ptr<IDisplayConnection> connection, TClock clock)
    : connection_(std::move(connection)), clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] { return std::chrono::steady_clock::now(); };
}

TDisplayClients::~TDisplayClients() {
    if (open_)
        connection_->Close();
}

void TDisplayClients::Drop() {
    connection_->Close();
    open_ = false;
    pending_ = false;
    last_.reset();
}

std::optional<TPool> TDisplayClients::Clients() {
    if (!connection_)
        return std::nullopt;
    const auto now = clock_();
    if (last_ && now - lastAt_ < Fresh)
        return last_;
    if (!open_ && !Open(now))
        return std::nullopt;
    std::uint32_t clients = 0;
    // A query asked ahead too long ago does not stand for now: its answer is read off
    // to make way for a new one.
    if (pending_ && now - sentAt_ >= Recent) {
        const TReply old = connection_->Receive(std::chrono::microseconds::zero(), clients);
        if (old != TReply::Ready)
            return Unanswered(old, now);
        pending_ = false;
    }
    if (!pending_) {
        if (!connection_->Send()) {
            Drop();
            return std::nullopt;
        }
        pending_ = true;
        sentAt_ = now;
    }
    const TReply reply = connection_->Receive(Wait, clients);
    if (reply != TReply::Ready)
        return Unanswered(reply, now);
    last_ = TPool{clients, limit_};
    lastAt_ = now;
    // Ask now for the next call's count, so that its answer is waiting by then and a
    // poll tick does not wait for the server. A failed send shows at the next call.
    pending_ = connection_->Send();
    sentAt_ = now;
    return last_;
}

bool TDisplayClients::Open(std::chrono::steady_clock::time_point now) {
    if (tried_ && now - triedAt_ < Retry)
        return false;
    tried_ = true;
    triedAt_ = now;
    if (!connection_->Open())
        return false;
    open_ = true;
    const std::optional<std::uint64_t> limit = ClientLimit(connection_->ResourceIdMask());
    if (!limit) {
        Drop();
        return false;
    }
    limit_ = *limit;
    return true;
}

std::optional<TPool> TDisplayClients::Unanswered(TReply reply, std::chrono::steady_clock::time_point now) {
    if (reply == TReply::Pending && now - sentAt_ < GiveUp)
        return last_; // the count before, while the server is slow to answer
    Drop();
    return std::nullopt;
}

} // namespace kelvane::provider
