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
    if (!open_) {
        if (tried_ && now - triedAt_ < Retry)
            return std::nullopt;
        tried_ = true;
        triedAt_ = now;
        if (!connection_->Open())
            return std::nullopt;
        open_ = true;
        const std::optional<std::uint64_t> limit = ClientLimit(connection_->ResourceIdMask());
        if (!limit) {
            Drop();
            return std::nullopt;
        }
        limit_ = *limit;
    }
    if (!pending_) {
        if (!connection_->Send()) {
            Drop();
            return std::nullopt;
        }
        pending_ = true;
        sentAt_ = now;
    }
    std::uint32_t clients = 0;
    switch (connection_->Receive(Wait, clients)) {
    case TReply::Ready:
        pending_ = false;
        last_ = TPool{clients, limit_};
        lastAt_ = clock_();
        return last_;
    case TReply::Pending:
        if (now - sentAt_ >= GiveUp) {
            Drop();
            return std::nullopt;
        }
        return last_; // the count before, while the server is slow to answer
    case TReply::Failed:
        break;
    }
    Drop();
    return std::nullopt;
}

} // namespace kelvane::provider
