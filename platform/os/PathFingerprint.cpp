/*
 * Takes one stat per path, in order, so two fingerprints of the same list compare element by
 * element.
 */
#include "platform/os/PathFingerprint.h"

#include <sys/stat.h>

namespace kelvane {

TPathFingerprint FingerprintOf(const std::vector<std::string>& paths) {
    TPathFingerprint states;
    states.reserve(paths.size());
    for (const std::string& path : paths) {
        struct stat st {};
        TPathState s;
        // A path that cannot be stat'ed keeps every field zero, so its vanishing or appearing
        // changes the fingerprint.
        if (::stat(path.c_str(), &st) == 0) {
            s.Exists = true;
            s.Inode = st.st_ino;
            s.Size = static_cast<unsigned long long>(st.st_size);
            s.ModifiedSec = st.st_mtim.tv_sec;
            s.ModifiedNsec = st.st_mtim.tv_nsec;
            s.ChangedSec = st.st_ctim.tv_sec;
            s.ChangedNsec = st.st_ctim.tv_nsec;
        }
        states.push_back(s);
    }
    return states;
}

} // namespace kelvane
