// Installs a fresh virtual clock as the event loop for one test.
#pragma once

#include "platform/VirtualClock.h"

namespace kelvane::test {

class TVirtualClockScope {
public:
    TVirtualClockScope() { SetEventLoop(&clock); }
    ~TVirtualClockScope() { SetEventLoop(nullptr); }
    TVirtualClock clock;
};

} // namespace kelvane::test
