// A cheap fingerprint of a few files and folders (existence, inode, size, change time),
// to tell whether anything in them may have changed since it was last taken.
#pragma once

#include <string>
#include <vector>

namespace kelvane {

struct TPathState {
    bool Exists = false;
    unsigned long long Inode = 0, Size = 0;
    long long ModifiedSec = 0, ModifiedNsec = 0, ChangedSec = 0, ChangedNsec = 0;
    friend bool operator==(const TPathState&, const TPathState&) = default;
};

using TPathFingerprint = std::vector<TPathState>;

TPathFingerprint FingerprintOf(const std::vector<std::string>& paths);

} // namespace kelvane
