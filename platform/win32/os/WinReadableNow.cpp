#include "platform/os/ReadableNow.h"

namespace kelvane {

// Nothing in the Windows program watches descriptors: its loop waits on messages.
bool CanWatchDescriptors() {
    return false;
}

std::vector<bool> ReadableNow(const std::vector<int>& fds) {
    return std::vector<bool>(fds.size(), false);
}

} // namespace kelvane
