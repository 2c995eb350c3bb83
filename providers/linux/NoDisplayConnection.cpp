// Built when the X libraries are missing: there is no display connection, so the
// provider leaves the display server's pool out.
#include "providers/linux/DisplayConnection.h"

namespace kelvane::provider {

std::unique_ptr<IDisplayConnection> MakeDisplayConnection() { return nullptr; }

} // namespace kelvane::provider
