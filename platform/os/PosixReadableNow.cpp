/*
 * Answers readability with one poll of timeout zero over all descriptors, so it never blocks.
 */
#include "platform/os/ReadableNow.h"

#include <poll.h>

namespace kelvane {

bool CanWatchDescriptors() {
    return true;
}

std::vector<bool> ReadableNow(const std::vector<int>& fds) {
    std::vector<bool> ready(fds.size(), false);
    std::vector<pollfd> polled;
    polled.reserve(fds.size());
    for (int fd : fds)
        polled.push_back(pollfd{fd, POLLIN, 0});
    // With no descriptors, or on a poll error or timeout, every flag stays false.
    if (polled.empty() || ::poll(polled.data(), polled.size(), 0) <= 0)
        return ready;
    for (std::size_t i = 0; i < polled.size(); ++i)
        ready[i] = (polled[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    return ready;
}

} // namespace kelvane
