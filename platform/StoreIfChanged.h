// The write-accessor rule of the platform: store a value only when it differs.
#pragma once

namespace kelvane {

// Stores value in field and answers true when it differed; leaves field alone otherwise.
template <typename T, typename V> bool StoreIfChanged(T& field, const V& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace kelvane
