// A virtual clock, a scripted operating system, an error recorder and a host window
// for gauge tests.
#pragma once

#include "gauges/BlinkingControlsList.h"
#include "gauges/PollingList.h"
#include "gauges/ResourceStatus.h"
#include "platform/Control.h"

#include "support/ErrorRecorder.h"
#include "support/FakeSystem.h"
#include "support/VirtualClockScope.h"

#include <gtest/gtest.h>

namespace kelvane::test {

// Records which of its controls were painted.
class TPaintLogHost : public TWinControl {
public:
    TPaintLogHost() : TWinControl(nullptr) { SetBounds(0, 0, 400, 100); }
    std::vector<TControl*> painted;
    void RepaintControl(TControl& c) override {
        painted.push_back(&c);
        TWinControl::RepaintControl(c);
    }
};

struct GaugeFixture : ::testing::Test {
    TVirtualClockScope scope;
    TVirtualClock& clock = scope.clock;
    TFakeSystem os;
    TErrorRecorder errors;
    TPaintLogHost host;

    GaugeFixture() { SetSystemOperations(&os); }
    ~GaugeFixture() override { SetSystemOperations(nullptr); }

    TResourceStatus* NewGauge(TResourceType type = rtSystem) {
        auto* g = new TResourceStatus(&host);
        g->SetParent(&host);
        g->SetBounds(0, 0, 100, 20);
        g->SetResourceType(type);
        host.ProcessPaints();
        return g;
    }
    void SetMemoryPercent(std::uint64_t percent) { os.memory = {100 * 1024, percent * 1024}; }
};

} // namespace kelvane::test
